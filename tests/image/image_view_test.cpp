/*
 * Tests ImageView, which keeps a stored raster and a square view raster and redraws the view from
 * the stored image under a zoom and a pan. Zoom counts stored pixels per view pixel, starting at
 * 1. zoomUp divides it by the square root of 2 and zoomDown multiplies it. A pan press moves by a
 * sixteenth of the stored image's width in stored pixels. View pixels that map outside the stored
 * image show kViewBackground.
 */
#include "image/image_view.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace quarlo {
namespace {

constexpr int kSide = 662;

// A stored image whose pixel values say where they are.
Raster positions(int width, int height) {
    Raster raster(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) raster.set(x, y, 1 + x + 4096 * y);
    return raster;
}

class ImageViewTest : public ::testing::Test {
  protected:
    ImageView image{kSide, kSide};
};

TEST_F(ImageViewTest, StartsEmptyAtZoomOneAndPanZero) {
    EXPECT_EQ(image.Zoom(), 1.0f);
    EXPECT_EQ(image.PanX(), 0);
    EXPECT_EQ(image.PanY(), 0);
    EXPECT_TRUE(image.stored().empty());
    EXPECT_EQ(image.view(), Raster(kSide, kSide, kViewBackground));
}

TEST_F(ImageViewTest, ShowsTheImageFromItsTopLeftCornerWithBackgroundBeyond) {
    // show redraws the whole view, so this mark is overwritten.
    image.view().set(5, 5, 123);  // a mark
    image.show(positions(300, 200));
    EXPECT_EQ(image.view().at(0, 0), 1);
    EXPECT_EQ(image.view().at(5, 5), 1 + 5 + 4096 * 5);
    EXPECT_EQ(image.view().at(299, 199), 1 + 299 + 4096 * 199);
    EXPECT_EQ(image.view().at(300, 10), kViewBackground);
    EXPECT_EQ(image.view().at(10, 200), kViewBackground);
}

TEST_F(ImageViewTest, EachPanButtonMovesASixteenthOfTheStoredImage) {
    // A 1024-wide image gives a step of 1024 / 16 = 64; Left and Up add it, Right and Down
    // subtract it.
    image.show(positions(1024, 1024));
    struct Case {
        PanButton button;
        int panX;
        int panY;
    };
    for (const Case c :
         {Case{PanButton::Left, 64, 0}, Case{PanButton::Up, 64, 64}, Case{PanButton::Right, 0, 64},
          Case{PanButton::Down, 0, 0}, Case{PanButton::Down, 0, -64}}) {
        image.pan(c.button);
        EXPECT_EQ(image.PanX(), c.panX);
        EXPECT_EQ(image.PanY(), c.panY);
    }
    // Panned above the image: its top rows are shown 64 pixels down.
    EXPECT_EQ(image.view().at(0, 63), kViewBackground);
    // A pan Y of -64 places stored row 0 at view row 64.
    EXPECT_EQ(image.view().at(0, 64), 1);
    image.pan(PanButton::Up);
    image.pan(PanButton::Left);
    // Pan is now (64, 0), so view (0, 0) shows stored (64, 0), whose value is 65.
    EXPECT_EQ(image.view().at(0, 0), 1 + 64) << "the left button shows pixels further right";
}

TEST_F(ImageViewTest, ZoomUpTwiceShowsAbout330PixelsEachTwiceAsLarge) {
    image.show(positions(1024, 1024));
    image.zoomUp();
    image.zoomUp();
    EXPECT_NEAR(image.Zoom(), 0.5, 1e-4);
    // Two zoomUps give 0.5, so 662 * 0.5 = 331 stored pixels span the view.
    const int shown = static_cast<int>(std::lround(kSide * image.Zoom()));
    EXPECT_EQ(shown, 331);
    // Pixel x of the view shows stored pixel x * shown / side.
    for (const int x : {0, 1, 2, 3, 100, 331, 660, 661}) {
        // Each view pixel's centre is scaled: x = 661 gives 661.5 * 331 / 662 = 330.75, which
        // floors to stored 330.
        const int stored = static_cast<int>(std::floor((x + 0.5) * shown / kSide));
        EXPECT_EQ(image.view().at(x, 0), 1 + stored) << x;
        EXPECT_EQ(image.view().at(0, x), 1 + 4096 * stored) << x;
    }
    EXPECT_EQ(image.view().at(661, 661), 1 + 330 + 4096 * 330);
}

TEST_F(ImageViewTest, ZoomKeepsTheTopLeftStoredPixel) {
    image.show(positions(1024, 1024));
    image.pan(PanButton::Left);
    image.pan(PanButton::Up);
    for (int i = 0; i < 3; ++i) {
        image.zoomUp();
        // The pan is held in stored pixels, so the top-left view pixel keeps showing stored (64,
        // 64) at every zoom.
        EXPECT_EQ(image.view().at(0, 0), 1 + 64 + 4096 * 64);
    }
    image.zoomDown();
    EXPECT_EQ(image.view().at(0, 0), 1 + 64 + 4096 * 64);
}

TEST_F(ImageViewTest, ZoomDownShrinksAndShowsBackgroundBeyondTheImage) {
    ImageView small(100, 100);
    small.show(positions(100, 100));
    small.zoomDown();
    // 100 * 1.4142 gives 141 stored pixels across. View x = 99 maps to 99.5 * 1.41, about 140,
    // which lies beyond the 100-wide image. View x = 50 maps to stored 71.
    EXPECT_NEAR(small.Zoom(), 1.4142, 1e-6);
    EXPECT_EQ(small.view().at(0, 0), 1);
    // 141 stored pixels across 100: the last view pixel lies beyond the image.
    EXPECT_EQ(small.view().at(99, 0), kViewBackground);
    EXPECT_EQ(small.view().at(50, 0), 1 + static_cast<int>(std::floor(50.5 * 141 / 100)));
}

TEST(ImageView, ExtremeZoomsShowOnlyBackground) {
    ImageView small(16, 16);
    small.show(positions(64, 64));
    for (int i = 0; i < 400; ++i) small.zoomDown();
    // 400 multiplications by the square root of 2 make 2^200, which overflows a float to infinity.
    EXPECT_TRUE(std::isinf(small.Zoom()));
    EXPECT_EQ(small.view(), Raster(16, 16, kViewBackground));
    small.resetZoomAndPan();
    // Zooming up ends at the smallest float, which shows nothing.
    for (int i = 0; i < 400; ++i) small.zoomUp();
    EXPECT_LT(small.Zoom(), 1e-44f);
    EXPECT_EQ(small.view(), Raster(16, 16, kViewBackground));
}

TEST_F(ImageViewTest, ClearEmptiesBothPicturesAndKeepsZoomAndPan) {
    image.show(positions(1024, 1024));
    image.pan(PanButton::Left);
    image.zoomUp();
    const float zoom = image.Zoom();
    image.clear();
    EXPECT_TRUE(image.stored().empty());
    EXPECT_EQ(image.view(), Raster(kSide, kSide, kViewBackground));
    // clear empties both rasters but keeps the zoom and the pan.
    EXPECT_EQ(image.Zoom(), zoom);
    EXPECT_EQ(image.PanX(), 64);
    // Without a stored image a pan has no step and redraws an empty view.
    image.pan(PanButton::Left);
    // With nothing stored, the step is zero and PanX stays 64.
    EXPECT_EQ(image.PanX(), 64);
    EXPECT_EQ(image.view(), Raster(kSide, kSide, kViewBackground));
}

TEST_F(ImageViewTest, APanBeyondTheSixteenBitRangeIsNotTaken) {
    image.show(positions(kMaxRasterSide, 1));
    const int step = kMaxRasterSide / 16;
    for (int i = 0; i < 20; ++i) image.pan(PanButton::Left);
    // Only 16 of the 20 presses are taken: a press whose result would leave the 16-bit range is
    // refused.
    EXPECT_EQ(image.PanX(), 16 * step);
    for (int i = 0; i < 40; ++i) image.pan(PanButton::Right);
    // Going back, 32 of the 40 presses are taken, from +16 steps to -16 steps.
    EXPECT_EQ(image.PanX(), 16 * step - 32 * step);
}

TEST_F(ImageViewTest, ResetLeavesTheViewAsItIs) {
    image.show(positions(1024, 1024));
    image.pan(PanButton::Left);
    const Raster shown = image.view();
    // resetZoomAndPan resets the numbers without redrawing the view.
    image.resetZoomAndPan();
    EXPECT_EQ(image.PanX(), 0);
    EXPECT_EQ(image.view(), shown);
}

}  // namespace
}  // namespace quarlo
