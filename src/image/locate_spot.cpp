#include "image/locate_spot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/rounding.hpp"

namespace quarlo {
namespace {

// The sums, the smoothing, the averaged position and its cut to tenths are
// 32-bit real operations, as the finder has always done them.

// Each entry takes the mean of itself and its two neighbours, from left to
// right in place: the left neighbour is the value already smoothed.
void smooth(std::vector<float>& profile, int from, int to) {
    if (to - from <= 2) return;
    for (int i = from + 1; i <= to - 1; ++i)
        profile[static_cast<std::size_t>(i)] =
            (profile[static_cast<std::size_t>(i - 1)] + profile[static_cast<std::size_t>(i)] +
             profile[static_cast<std::size_t>(i + 1)]) /
            3.0f;
}

// The position of the largest entry. Every entry equal to the running best
// (the rounded value of the best so far) counts as a tie and is averaged in,
// the new maximum itself included; the count runs from the start of the
// scan and is never reset. The best is kept in 64 bits, so a bright column
// of a tall box never overflows it.
float peak(const std::vector<float>& profile, int from, int to) {
    int64_t best = 0;
    float n = 0;
    float p = 0;
    for (int i = from; i <= to; ++i) {
        const float value = profile[static_cast<std::size_t>(i)];
        const float position = static_cast<float>(i);
        if (static_cast<double>(best) < value) {
            best = static_cast<int64_t>(roundHalfEven(value));
            p = position;
        }
        if (static_cast<double>(best) == value) {
            n = n + 1;
            p = (p * n + position) / (n + 1);
        }
    }
    return p;
}

float cutToTenths(float position) {
    return std::floor(position * 10.0f) / 10.0f;
}

}  // namespace

std::optional<LocatedSpot> LocateSpot(const Raster& view, const ViewBox& box) {
    // Ordered first, then clipped to the view.
    const int x0 = std::max(std::min(box.x0, box.x1), 0);
    const int x1 = std::min(std::max(box.x0, box.x1), view.width() - 1);
    const int y0 = std::max(std::min(box.y0, box.y1), 0);
    const int y1 = std::min(std::max(box.y0, box.y1), view.height() - 1);
    if (x0 > x1 || y0 > y1) return std::nullopt;

    // One sum per view column, then one per view row, indexed by position.
    std::vector<float> profile(static_cast<std::size_t>(std::max(view.width(), view.height())));
    for (int x = x0; x <= x1; ++x) {
        float sum = 0;
        for (int y = y0; y <= y1; ++y) sum += static_cast<float>(view.at(x, y));
        profile[static_cast<std::size_t>(x)] = sum;
    }
    smooth(profile, x0, x1);
    const float px = peak(profile, x0, x1);

    for (int y = y0; y <= y1; ++y) {
        float sum = 0;
        for (int x = x0; x <= x1; ++x) sum += static_cast<float>(view.at(x, y));
        profile[static_cast<std::size_t>(y)] = sum;
    }
    smooth(profile, y0, y1);
    const float py = peak(profile, y0, y1);

    return LocatedSpot{cutToTenths(px), cutToTenths(py)};
}

}  // namespace quarlo
