#pragma once

#include <cstdint>

#include "image/raster.hpp"
#include "image/view_mapping.hpp"

namespace quarlo {

// The pan buttons, by their place in the cross.
enum class PanButton { Left, Right, Up, Down };

// The observed image: the stored image at full size, and the view that shows
// a stretched part of it (and the marks of the measurement) starting at
// stored pixel (PanX, PanY), Zoom stored pixels to a view pixel.
class ImageView {
  public:
    // A view of `width` x `height` pixels showing only its background.
    ImageView(int width, int height);

    const Raster& stored() const { return stored_; }
    const Raster& view() const { return view_; }
    Raster& view() { return view_; }
    // The view as last redrawn, without the marks drawn on it since: what
    // the recording itself shows at the current zoom and pan.
    const Raster& cleanView() const { return clean_; }

    float Zoom() const { return mapping_.zoom; }
    int16_t PanX() const { return mapping_.panX; }
    int16_t PanY() const { return mapping_.panY; }
    const ViewMapping& mapping() const { return mapping_; }

    // Zoom 1, pan 0; the view is not redrawn.
    void resetZoomAndPan();
    // "ZOOM UP" shows fewer stored pixels, "ZOOM DWN" more; the stored pixel
    // at the view's top-left corner stays there.
    void zoomUp();
    void zoomDown();
    // The whole stored image in the view, centred; nothing changes without
    // a stored image.
    void zoomToFit();
    // Zoom 1 and pan 0: one stored pixel to a view pixel from the corner.
    void actualSize();
    // `steps` zoom steps in (positive) or out about the view position `at`
    // (continuous), which keeps showing the same stored place. The zoom
    // stops at 64 view pixels to a stored one and at the whole image 64
    // times smaller than the view; false when nothing changed.
    bool zoomAbout(Point at, int steps);
    // Moves the picture by a sixteenth of the stored image's size in the
    // button's direction. A step that would take the offset beyond the
    // 16-bit range is not taken; the view is redrawn all the same.
    void pan(PanButton button);

    // A loaded image becomes the stored image and is shown from its top-left
    // corner at the current zoom and pan; earlier marks are gone.
    void show(Raster image);
    // Another picture of the same recording (the same size) becomes the
    // stored image, shown at the current zoom and pan; the marks drawn on the
    // view stay.
    void restyle(Raster image);
    // The stored image and the view become empty; zoom and pan stay.
    void clear();
    // A view of `width` x `height` pixels (at least 1 each), redrawn at the
    // same zoom and pan: the top-left corner keeps showing the same stored
    // pixel, so points measured in view pixels keep their place. Marks drawn
    // on the view are gone.
    void resizeView(int width, int height);

    // Empties the view and copies the source rectangle of the stored image
    // onto it; where the rectangle lies beyond the stored image the view
    // shows its background.
    void RefreshView();

  private:
    Raster stored_;
    Raster view_;
    Raster clean_;
    ViewMapping mapping_;
};

}  // namespace quarlo
