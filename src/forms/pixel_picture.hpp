#pragma once

#include <string>
#include <utility>

#include "common/display_list.hpp"

#include "forms/controls.hpp"
#include "forms/signal.hpp"
#include "image/raster.hpp"

namespace quarlo {

// A picture area in pixel coordinates: the window layer shows `raster` one
// pixel for one pixel and reports the mouse in its pixels (origin top-left,
// y downward), also beyond its edge while a button is held.
class PixelPicture : public Control {
  public:
    // `raster` is what the area shows; it must outlive the control.
    PixelPicture(FormWindow& window, std::string name, const Raster& raster, int sizeTwips);

    const Raster& raster() const { return raster_; }
    int sizeTwips() const { return sizeTwips_; }

    // The raster was drawn on: the window layer shows it again.
    void refresh() { displayChanged.emit(); }

    // Marks drawn over the raster by the window layer, in the raster's
    // pixels (origin top-left, y downward), never into the raster itself:
    // no measurement ever reads them.
    const DisplayList& overlay() const { return overlay_; }
    void setOverlay(DisplayList overlay) {
        overlay_ = std::move(overlay);
        displayChanged.emit();
    }

    void mouseDown(int x, int y) { pressed.emit(x, y); }
    void mouseMove(int x, int y) { moved.emit(x, y); }
    void mouseUp(int x, int y) { released.emit(x, y); }
    // The wheel turned `steps` notches away from the user (negative: towards)
    // with the pointer over pixel (x, y).
    void wheel(int x, int y, int steps) { wheeled.emit(x, y, steps); }

    Signal<int, int> pressed;
    Signal<int, int> moved;
    Signal<int, int> released;
    Signal<int, int, int> wheeled;

    // The window layer gives the area `width` x `height` pixels inside its
    // border (a window grown or shrunk back): the window model sizes the
    // raster to it.
    void resize(int width, int height) { resized.emit(width, height); }
    Signal<int, int> resized;

  private:
    const Raster& raster_;
    int sizeTwips_;
    DisplayList overlay_;
};

}  // namespace quarlo
