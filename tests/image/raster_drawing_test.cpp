/*
 * Tests Raster's size limits and the drawing helpers that write into a raster. It checks that the
 * XOR box outline undoes itself and touches each border pixel once, that nearest-pixel writes
 * round halves to even and skip points off the raster, that circle outlines stay on the curve
 * without gaps, and that stretched copies pick nearest pixels and leave target pixels beyond the
 * source as they were.
 */
#include "image/raster_drawing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "image/box_drag.hpp"

namespace quarlo {
namespace {

// A raster whose every pixel differs, so that a misplaced write shows.
Raster numbered(int width, int height) {
    Raster raster(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) raster.set(x, y, 1000 * y + x);
    return raster;
}

int countChanged(const Raster& before, const Raster& after) {
    int changed = 0;
    // Compares pixel by pixel; both rasters must have the same size.
    for (std::size_t i = 0; i < before.pixels().size(); ++i)
        changed += before.pixels()[i] != after.pixels()[i] ? 1 : 0;
    return changed;
}

TEST(Raster, SizesBeyondTheLimitsGiveTheEmptyRaster) {
    EXPECT_TRUE(Raster(0, 10, 0).empty());
    EXPECT_TRUE(Raster(-1, 10, 0).empty());
    EXPECT_TRUE(Raster(kMaxRasterSide + 1, 1, 0).empty());
    EXPECT_TRUE(Raster(10000, 10000, 0).empty());  // beyond the pixel count
    EXPECT_EQ(Raster(3, 2, 7).pixels().size(), 6u);
}

TEST(XorBoxOutline, DrawnTwiceRestoresThePicture) {
    const Raster original = numbered(20, 20);
    // The cases include reversed corners, a vertical line and a box running off the raster.
    // Clipping must keep the two draws over the same pixels for them to cancel.
    for (const ViewBox c : {ViewBox{2, 3, 12, 9}, ViewBox{12, 9, 2, 3}, ViewBox{5, 5, 5, 15},
                            ViewBox{-5, -5, 30, 8}}) {
        Raster raster = original;
        xorBoxOutline(raster, c.x0, c.y0, c.x1, c.y1, kWhitePixel);
        EXPECT_NE(raster, original);
        xorBoxOutline(raster, c.x0, c.y0, c.x1, c.y1, kWhitePixel);
        EXPECT_EQ(raster, original);
    }
}

TEST(XorBoxOutline, EveryBorderPixelOnceCornersIncluded) {
    const Raster original(20, 20, 0);
    Raster raster = original;
    xorBoxOutline(raster, 2, 3, 12, 9, kWhitePixel);
    // 11 x 7 box: 2 * 11 + 2 * 5 border pixels.
    EXPECT_EQ(countChanged(original, raster), 32);
    // A corner drawn twice would XOR back to 0, so white corners show each corner was drawn once.
    for (const auto& [x, y] :
         {std::pair{2, 3}, std::pair{12, 3}, std::pair{2, 9}, std::pair{12, 9}})
        EXPECT_EQ(raster.at(x, y), kWhitePixel) << x << "," << y;
    EXPECT_EQ(raster.at(7, 6), 0);  // inside stays
}

TEST(XorBoxOutline, LinesAndPointsOfBoxes) {
    Raster raster(20, 20, 0);
    xorBoxOutline(raster, 4, 4, 4, 4, kWhitePixel);
    EXPECT_EQ(countChanged(Raster(20, 20, 0), raster), 0) << "a point has no outline";
    xorBoxOutline(raster, 4, 2, 4, 8, kWhitePixel);
    EXPECT_EQ(countChanged(Raster(20, 20, 0), raster), 7) << "a line once per pixel";
}

TEST(XorBoxOutline, FarCornersAreClipped) {
    Raster raster(10, 10, 0);
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    // Corners at the int limits must not overflow. The big box's edges all fall outside the
    // raster, and the line at x = 3 is clipped to rows 0 to 9.
    xorBoxOutline(raster, small, small, big, big, kWhitePixel);
    xorBoxOutline(raster, 3, small, 3, big, kWhitePixel);
    EXPECT_EQ(raster.at(3, 5), kWhitePixel);
}

TEST(SetNearestPixel, HalvesGoToTheEvenPixel) {
    Raster raster(10, 10, 0);
    // 2.5 rounds to 2 and 3.5 to 4; 4.4 and 4.6 go to 4 and 5.
    setNearestPixel(raster, 2.5, 3.5, 9);
    EXPECT_EQ(raster.at(2, 4), 9);
    setNearestPixel(raster, 4.4, 4.6, 8);
    EXPECT_EQ(raster.at(4, 5), 8);
    // -0.6 rounds to -1, 1e30 is beyond the raster and NaN has no pixel, so only the first two
    // writes count.
    setNearestPixel(raster, -0.6, 1, 7);
    setNearestPixel(raster, 1e30, 1, 7);
    setNearestPixel(raster, std::nan(""), 1, 7);
    EXPECT_EQ(countChanged(Raster(10, 10, 0), raster), 2);
}

TEST(DrawCircleOutline, PixelsLieOnTheCircleWithoutGaps) {
    Raster raster(100, 100, 0);
    const double cx = 50.3;
    const double cy = 40.7;
    const double r = 20.2;
    drawCircleOutline(raster, cx, cy, r, kWhitePixel);
    int drawn = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            if (raster.at(x, y) != kWhitePixel) continue;
            ++drawn;
            // 0.71 is about half a pixel's diagonal.
            EXPECT_NEAR(std::hypot(x - cx, y - cy), r, 0.71) << x << "," << y;
            // Each drawn pixel has a drawn neighbour on either side of the curve.
            int neighbours = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    neighbours += (dx || dy) && raster.at(x + dx, y + dy) == kWhitePixel ? 1 : 0;
            EXPECT_GE(neighbours, 2) << x << "," << y;
        }
    // An outline without gaps or doubled pixels: about 4 sqrt(2) r pixels.
    EXPECT_NEAR(drawn, 4 * std::sqrt(2.0) * r, 8);
}

TEST(DrawCircleOutline, ClippedAndOrderlyForOddRadii) {
    Raster raster(30, 30, 0);
    // Huge, infinite and negative radii draw nothing; a radius of 0 draws the single nearest pixel
    // (5, 5).
    drawCircleOutline(raster, 0, 0, 1e30, kWhitePixel);
    drawCircleOutline(raster, 5, 5, std::numeric_limits<double>::infinity(), kWhitePixel);
    drawCircleOutline(raster, 5, 5, -1, kWhitePixel);
    EXPECT_EQ(countChanged(Raster(30, 30, 0), raster), 0);
    drawCircleOutline(raster, 5.2, 5.2, 0, kWhitePixel);
    EXPECT_EQ(raster.at(5, 5), kWhitePixel);
    // Only the part of this circle inside the raster is drawn, such as its leftmost point (19,
    // 29).
    drawCircleOutline(raster, 29, 29, 10, kWhitePixel);
    EXPECT_EQ(raster.at(19, 29), kWhitePixel);
}

TEST(StretchCopy, NearestPixelWithoutBlending) {
    const Raster source = numbered(4, 4);
    Raster target(8, 8, -1);
    // The source rectangle is x, y, width, height. 4 source pixels over 8 target pixels make each
    // source pixel a 2x2 block. In the 2x2 shrink, target pixel 1 maps to source 3.
    stretchCopy(source, {0, 0, 4, 4}, target);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(target.at(x, y), source.at(x / 2, y / 2));
    Raster shrunk(2, 2, -1);
    stretchCopy(source, {0, 0, 4, 4}, shrunk);
    EXPECT_EQ(shrunk.at(1, 1), source.at(3, 3));
}

TEST(StretchCopy, OutsideTheSourceKeepsTheTarget) {
    const Raster source = numbered(4, 4);
    Raster target(8, 8, -1);
    // The rectangle is 8 wide over 8 target pixels, so the mapping is 1:1. Target (0, 2) shows
    // source (2, 0), and target (2, 5) maps to source x = 4, beyond the 4-wide source, so it keeps
    // -1.
    stretchCopy(source, {2, -2, 8, 8}, target);
    EXPECT_EQ(target.at(0, 0), -1);
    EXPECT_EQ(target.at(0, 2), source.at(2, 0));
    EXPECT_EQ(target.at(2, 5), -1);
    Raster untouched(8, 8, -1);
    stretchCopy(source, {0, 0, 0, 8}, untouched);
    // A zero-width rectangle and one of 1e300 both leave the target untouched.
    stretchCopy(source, {0, 0, 1e300, 1e300}, untouched);
    EXPECT_EQ(untouched, Raster(8, 8, -1));
}

}  // namespace
}  // namespace quarlo
