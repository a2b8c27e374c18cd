#include "image/locate_spot.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "synthetic_recording.hpp"

namespace quarlo {
namespace {

// A view whose row `y` holds `columns` from column `x0` on, zero elsewhere:
// a box one row high then sees these values as its column sums.
Raster rowOfColumns(int x0, int y, const std::vector<PixelValue>& columns) {
    Raster view(64, 64, 0);
    for (std::size_t i = 0; i < columns.size(); ++i)
        view.set(x0 + static_cast<int>(i), y, columns[i]);
    return view;
}

float columnPeak(const std::vector<PixelValue>& columns, int x0 = 10) {
    const Raster view = rowOfColumns(x0, 5, columns);
    const ViewBox box{x0, 5, x0 + static_cast<int>(columns.size()) - 1, 5};
    return LocateSpot(view, box).value().X;
}

TEST(LocateSpot, AOnePixelClickMeasuresThatPixel) {
    Raster view(64, 64, 0);
    view.set(17, 42, 5);
    EXPECT_EQ(LocateSpot(view, {17, 42, 17, 42}), (LocatedSpot{17, 42}));
}

TEST(LocateSpot, CornersInAnyOrder) {
    Raster view(64, 64, 1);
    view.set(30, 20, 1000);
    for (const ViewBox box : {ViewBox{25, 15, 35, 25}, ViewBox{35, 25, 25, 15},
                              ViewBox{35, 15, 25, 25}, ViewBox{25, 25, 35, 15}})
        EXPECT_EQ(LocateSpot(view, box), (LocatedSpot{30, 20}));
}

// Rows of named cases: the column values of a one-row box starting at x 10
// and the column position found.
struct PeakCase {
    const char* name;
    std::vector<PixelValue> columns;
    float x;
};

class PeakTest : public ::testing::TestWithParam<PeakCase> {};

TEST_P(PeakTest, FindsTheColumn) {
    EXPECT_FLOAT_EQ(columnPeak(GetParam().columns), GetParam().x);
}

INSTANTIATE_TEST_SUITE_P(
    LocateSpot, PeakTest,
    ::testing::Values(
        // 3 wide: not smoothed, the raw maximum wins (smoothed, 12 would).
        PeakCase{"ThreeWideIsNotSmoothed", {10, 20, 19}, 11},
        // 4 wide: the inner columns become 110 and 111.33, so 124 at the end wins.
        PeakCase{"FourWideSmoothsItsInnerColumns", {100, 130, 100, 124}, 13},
        // In place: column 12 takes the smoothed column 11 (120) as its left
        // neighbour and becomes 115; from the raw values it would be 128.33
        // and win.
        PeakCase{"SmoothingUsesTheSmoothedLeftNeighbour", {100, 160, 100, 125, 100}, 11},
        // A tied pair starting the box: the new maximum counts as a tie too.
        PeakCase{"TiedPairGivesAThird", {50, 50, 10}, 10.3f},
        // The tie count runs from the start of the scan: 10, then 50 twice.
        PeakCase{"EarlierColumnsCountInTheTie", {10, 50, 50}, 11.2f},
        PeakCase{"LaterSmallerColumnsDoNotCount", {50, 10, 10}, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocateSpot, SumsAre32BitReals) {
    // 16777215 + 1 and 16777215 + 2 are both 16777216 as 32-bit reals: the
    // two columns tie, and the tie puts the peak a third of the way.
    Raster view(64, 64, 0);
    view.set(20, 7, 16777215);
    view.set(20, 8, 1);
    view.set(21, 7, 16777215);
    view.set(21, 8, 2);
    EXPECT_EQ(LocateSpot(view, {20, 7, 21, 8}), (LocatedSpot{20.3f, 7}));
}

TEST(LocateSpot, BrightColumnsBeyondThe32BitIntegerRange) {
    // 200 white pixels sum to more than 2^31.
    Raster view(16, 300, kWhitePixel);
    view.set(3, 100, 0);
    EXPECT_EQ(LocateSpot(view, {3, 0, 4, 199}).value().X, 4.0f);
}

TEST(LocateSpot, TheBoxIsClippedToTheViewBeforeTheSmoothingTest) {
    // Clipped, the box is 3 wide and unsmoothed: the raw maximum at 1 wins.
    Raster view = rowOfColumns(0, 2, {10, 20, 19});
    view.set(1, 63, 1);
    EXPECT_EQ(LocateSpot(view, {-10, 2, 2, 2}).value().X, 1.0f);
    EXPECT_EQ(LocateSpot(view, {2, -10, -10, 2}).value().X, 1.0f);
    EXPECT_EQ(LocateSpot(view, {1, 60, 1, 1000}), (LocatedSpot{1, 63}));
}

TEST(LocateSpot, ABoxWhollyOutsideTheViewMeasuresNothing) {
    const Raster view(64, 64, 1);
    EXPECT_FALSE(LocateSpot(view, {64, 0, 100, 10}));
    EXPECT_FALSE(LocateSpot(view, {-20, -20, -1, 10}));
    EXPECT_FALSE(LocateSpot(Raster(), {0, 0, 0, 0}));
}

TEST(LocateSpot, GaussianSpotsWithinHalfAPixel) {
    for (const auto& [x, y] : {std::pair{200.3, 150.7}, std::pair{40.0, 41.2},
                               std::pair{100.8, 60.6}, std::pair{77.35, 120.15}}) {
        const Raster view = syntheticRecording(260, 200, {{x, y, 2.5, 180}}, 4);
        const int cx = static_cast<int>(std::lround(x));
        const int cy = static_cast<int>(std::lround(y));
        // An off-centre box, as a hand drags it.
        const LocatedSpot spot = LocateSpot(view, {cx - 6, cy - 9, cx + 9, cy + 7}).value();
        EXPECT_NEAR(spot.X, x, 0.5) << x << "," << y;
        EXPECT_NEAR(spot.Y, y, 0.5) << x << "," << y;
    }
}

}  // namespace
}  // namespace quarlo
