#pragma once

#include <optional>

#include "image/raster.hpp"

namespace quarlo {

// A box on the view by two corners, in view pixels, in any order.
struct ViewBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    friend bool operator==(const ViewBox&, const ViewBox&) = default;
};

// A selection box dragged with the mouse. Its outline is XORed onto the view
// in white, so that drawing it a second time restores the pixels: each move
// erases the outline drawn last and draws the new one, and the release
// erases it once more (wholly so when the mouse is released where it last
// moved).
class BoxDrag {
  public:
    bool Dragging() const { return dragging_; }
    int BoxStartX() const { return startX_; }
    int BoxStartY() const { return startY_; }
    int BoxEndX() const { return endX_; }
    int BoxEndY() const { return endY_; }

    void mouseDown(int x, int y);
    // Redraws the outline while dragging; otherwise nothing.
    void mouseMove(Raster& view, int x, int y);
    // Ends the drag and gives the box from the start to (x, y); nothing when
    // no drag was under way. The start becomes the box's top-left corner.
    std::optional<ViewBox> mouseUp(Raster& view, int x, int y);

  private:
    bool dragging_ = false;
    int startX_ = 0;
    int startY_ = 0;
    int endX_ = 0;
    int endY_ = 0;
};

}  // namespace quarlo
