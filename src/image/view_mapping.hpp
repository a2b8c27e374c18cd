#pragma once

#include <cstdint>
#include <optional>

#include "common/display_list.hpp"

namespace quarlo {

// How the view shows the stored image: view pixel (0, 0) starts at stored
// pixel (PanX, PanY), and one view pixel spans Zoom stored pixels. The one
// mapping between the two: marks, automatic boxes, the calculated pattern
// and the distances of points measured at different zooms all go through it.
//
// Positions here are continuous: pixel i spans [i, i + 1), so the centre of
// pixel (X, Y) lies at (X + 0.5, Y + 0.5) in either raster.
struct ViewMapping {
    float zoom = 1;
    int16_t panX = 0;
    int16_t panY = 0;

    Point toStored(Point view) const {
        return {panX + view.x * zoom, panY + view.y * zoom};
    }
    Point toView(Point stored) const {
        return {(stored.x - panX) / zoom, (stored.y - panY) / zoom};
    }
    // A measured point (a pixel position to a tenth, as the read-outs show
    // it) as the same place of the stored image would measure under `other`.
    Point pixelIn(const ViewMapping& other, Point pixel) const {
        const Point at = other.toView(toStored({pixel.x + 0.5, pixel.y + 0.5}));
        return {at.x - 0.5, at.y - 0.5};
    }

    friend bool operator==(const ViewMapping&, const ViewMapping&) = default;
};

// The whole stored image of `width` x `height` pixels in a view of
// `viewWidth` x `viewHeight`, centred; nothing when there is nothing to show.
std::optional<ViewMapping> fitMapping(int width, int height, int viewWidth, int viewHeight);

// The mapping `zoom` gives when the stored place under view position `at`
// (continuous) stays under it; the pan is rounded to whole stored pixels.
// Nothing when the pan would leave the 16-bit range or the zoom is no
// positive finite number.
std::optional<ViewMapping> zoomedAbout(const ViewMapping& mapping, Point at, float zoom);

}  // namespace quarlo
