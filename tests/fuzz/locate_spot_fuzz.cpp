// The spot finder over random views and boxes. The input gives the view's
// size (1 to 64 pixels a side) and its pixels (three bytes each, with runs
// of white to reach the large sums), then boxes as mouse gestures: a press,
// moves and a release, each corner anywhere from 100 pixels before the view
// to 100 beyond it.
//
// Checked for every box: a release where the mouse last moved leaves the
// view as it was apart from the measurement's own marks; the point lies
// within the clipped box (or, for a box without any bright pixel, between 0
// and its far edge, where the tie with the empty start pulls it), on tenths;
// a box wholly outside measures nothing; the distances are finite.

#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "fuzz_input.hpp"
#include "image/box_drag.hpp"
#include "image/raster_drawing.hpp"
#include "image/spot_measurement.hpp"

namespace {

using namespace quarlo;

constexpr int kMostBoxes = 8;
constexpr int kMostMoves = 6;

int coordinate(quarlo::fuzz::FuzzInput& input, int side) {
    return static_cast<int>(input.pick(static_cast<std::size_t>(side) + 200)) - 100;
}

Raster view(quarlo::fuzz::FuzzInput& input) {
    const int width = 1 + static_cast<int>(input.byte() % 64);
    const int height = 1 + static_cast<int>(input.byte() % 64);
    Raster raster(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t kind = input.byte();
            PixelValue v = kind % 4 == 0 ? kWhitePixel : 0;
            if (kind % 4 == 1) v = input.byte() | input.byte() << 8 | input.byte() << 16;
            raster.set(x, y, v);
        }
    return raster;
}

bool onTenths(float value) {
    const double tenths = static_cast<double>(value) * 10;
    return std::fabs(tenths - std::round(tenths)) < 1e-3 * std::max(1.0, std::fabs(tenths));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quarlo::fuzz;
    FuzzInput input(data, size);
    Raster shown = view(input);
    MeasuredPoints points;
    MeasureTarget target = MeasureTarget::Center;
    BoxDrag drag;
    for (int box = 0; box < kMostBoxes && !input.empty(); ++box) {
        const Raster before = shown;
        const int x0 = coordinate(input, shown.width());
        const int y0 = coordinate(input, shown.height());
        drag.mouseDown(x0, y0);
        int x = x0, y = y0;
        const int moves = input.byte() % (kMostMoves + 1);
        for (int i = 0; i < moves; ++i) {
            x = coordinate(input, shown.width());
            y = coordinate(input, shown.height());
            drag.mouseMove(shown, x, y);
        }
        const std::optional<ViewBox> dragged = drag.mouseUp(shown, x, y);
        FUZZ_CHECK(dragged && *dragged == (ViewBox{x0, y0, x, y}), "the box of the drag");
        FUZZ_CHECK(shown == before, "the outlines did not cancel");

        const int left = std::max(std::min(x0, x), 0);
        const int right = std::min(std::max(x0, x), shown.width() - 1);
        const int top = std::max(std::min(y0, y), 0);
        const int bottom = std::min(std::max(y0, y), shown.height() - 1);
        const std::optional<BoxMeasurement> measured =
            measureBox(shown, points, target, *dragged, input.flag());
        FUZZ_CHECK(measured.has_value() == (left <= right && top <= bottom),
                   "measured " + std::to_string(measured.has_value()));
        if (!measured) continue;
        const LocatedSpot& spot = measured->spot;
        FUZZ_CHECK(spot.X >= 0 && spot.X <= static_cast<float>(right) + 0.01f,
                   std::to_string(spot.X) + " beyond " + std::to_string(right));
        FUZZ_CHECK(spot.Y >= 0 && spot.Y <= static_cast<float>(bottom) + 0.01f,
                   std::to_string(spot.Y) + " beyond " + std::to_string(bottom));
        FUZZ_CHECK(onTenths(spot.X) && onTenths(spot.Y),
                   std::to_string(spot.X) + ", " + std::to_string(spot.Y));
        const SpotDistances d = spotDistances(points, {0.01643f, 1, 1, 1});
        FUZZ_CHECK(std::isfinite(d.D1) && std::isfinite(d.D2) && std::isfinite(d.D1D2) &&
                       std::isfinite(d.Derror),
                   "distances not finite");
        if (measured->angleObserved)
            FUZZ_CHECK(*measured->angleObserved >= -1.5708f && *measured->angleObserved <= 4.7124f,
                       std::to_string(*measured->angleObserved));
        target = nextTarget(target);
    }
    return 0;
}
