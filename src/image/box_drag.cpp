/*
 * Tracks a mouse drag from press to release, XOR-drawing the box outline on the view so that each
 * redraw erases the previous one.
 */
#include "image/box_drag.hpp"

#include <algorithm>

#include "image/raster_drawing.hpp"

namespace quarlo {

void BoxDrag::mouseDown(int x, int y) {
    dragging_ = true;
    startX_ = endX_ = x;
    startY_ = endY_ = y;
}

void BoxDrag::mouseMove(Raster& view, int x, int y) {
    if (!dragging_) return;
    xorBoxOutline(view, startX_, startY_, endX_, endY_, kWhitePixel);
    xorBoxOutline(view, startX_, startY_, x, y, kWhitePixel);
    endX_ = x;
    endY_ = y;
}

std::optional<ViewBox> BoxDrag::mouseUp(Raster& view, int x, int y) {
    if (!dragging_) return std::nullopt;
    xorBoxOutline(view, startX_, startY_, x, y, kWhitePixel);
    dragging_ = false;
    const ViewBox box{startX_, startY_, x, y};
    // The start becomes the top-left corner, while endX_ and endY_ still hold the last moved
    // point.
    startX_ = std::min(box.x0, box.x1);
    startY_ = std::min(box.y0, box.y1);
    return box;
}

}  // namespace quarlo
