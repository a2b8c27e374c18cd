/*
 * Tests for BoxDrag, which tracks a box dragged with the mouse over a view raster. mouseDown
 * starts a drag. Each mouseMove XORs away the last outline and XORs in a new one from the start
 * point. mouseUp ends the drag, XORs an outline at the release point and returns the box. Because
 * drawing an outline twice cancels it, the view's final state depends on whether the release
 * matches the last move.
 */
#include "image/box_drag.hpp"

#include <gtest/gtest.h>

#include "image/raster_drawing.hpp"
#include "synthetic_recording.hpp"

namespace quarlo {
namespace {

class BoxDragTest : public ::testing::Test {
  protected:
    // One synthetic spot on an 80x60 picture; the view starts as a copy, so each test can compare
    // the view with the untouched picture.
    const Raster picture = syntheticRecording(80, 60, {{30, 20, 3, 200}}, 5);
    Raster view = picture;
    BoxDrag drag;
};

TEST_F(BoxDragTest, ReleasedWhereItLastMovedTheViewIsAsBefore) {
    drag.mouseDown(10, 12);
    EXPECT_TRUE(drag.Dragging());
    for (const auto& [x, y] : {std::pair{11, 12}, std::pair{20, 30}, std::pair{40, 25}}) {
        drag.mouseMove(view, x, y);
        // Only the newest outline shows.
        Raster expected = picture;
        xorBoxOutline(expected, 10, 12, x, y, kWhitePixel);
        EXPECT_EQ(view, expected) << x << "," << y;
    }
    // The release outline is the same one the last move drew, so the two XORs cancel and the view
    // returns to the picture.
    EXPECT_EQ(drag.mouseUp(view, 40, 25), (ViewBox{10, 12, 40, 25}));
    EXPECT_FALSE(drag.Dragging());
    EXPECT_EQ(view, picture);
}

TEST_F(BoxDragTest, AClickLeavesTheViewAsItWas) {
    drag.mouseDown(30, 20);
    // A one-point box has no outline, so a click draws nothing.
    EXPECT_EQ(drag.mouseUp(view, 30, 20), (ViewBox{30, 20, 30, 20}));
    EXPECT_EQ(view, picture);
}

TEST_F(BoxDragTest, ReleasedElsewhereBothOutlinesStay) {
    drag.mouseDown(10, 10);
    drag.mouseMove(view, 20, 20);
    drag.mouseUp(view, 25, 22);
    Raster expected = picture;
    // The move's outline and the release's outline differ, so neither cancels and both remain
    // XORed into the picture.
    xorBoxOutline(expected, 10, 10, 20, 20, kWhitePixel);
    xorBoxOutline(expected, 10, 10, 25, 22, kWhitePixel);
    EXPECT_EQ(view, expected);
}

TEST_F(BoxDragTest, WithoutAMouseDownMovesAndReleasesDoNothing) {
    drag.mouseMove(view, 20, 20);
    EXPECT_FALSE(drag.mouseUp(view, 25, 22));
    EXPECT_EQ(view, picture);
    drag.mouseDown(5, 5);
    drag.mouseUp(view, 6, 6);
    EXPECT_FALSE(drag.mouseUp(view, 6, 6)) << "one release per drag";
}

TEST_F(BoxDragTest, TheStartBecomesTheTopLeftCorner) {
    drag.mouseDown(40, 30);
    drag.mouseMove(view, 10, 35);
    drag.mouseUp(view, 10, 35);
    EXPECT_EQ(drag.BoxStartX(), 10);
    EXPECT_EQ(drag.BoxStartY(), 30);
    EXPECT_EQ(drag.BoxEndX(), 10);
    EXPECT_EQ(drag.BoxEndY(), 35);
}

TEST_F(BoxDragTest, OutlinesBeyondTheViewAreClipped) {
    drag.mouseDown(70, 50);
    // The far move draws only its clipped part, the next move XORs exactly those pixels away, and
    // the release cancels the last outline.
    drag.mouseMove(view, 500, -300);
    drag.mouseMove(view, 75, 55);
    drag.mouseUp(view, 75, 55);
    EXPECT_EQ(view, picture);
}

}  // namespace
}  // namespace quarlo
