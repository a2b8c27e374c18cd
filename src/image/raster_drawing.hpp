#pragma once

#include "image/raster.hpp"

namespace quarlo {

// The drawing operations of the view. Everything is clipped to the raster.

// XORs every pixel of the outline of the box with corners (x0, y0) and
// (x1, y1), given in any order, with `colour`: each pixel once, so that
// drawing the same outline again restores the picture. Two equal corners
// make no box and draw nothing.
void xorBoxOutline(Raster& raster, int x0, int y0, int x1, int y1, PixelValue colour);

// Sets the pixel nearest to (x, y), halves to the even pixel.
void setNearestPixel(Raster& raster, double x, double y, PixelValue colour);

// The outline of the circle of `radius` around (cx, cy): in every column and
// every row it crosses, the pixel nearest to the curve, so that the outline
// has no gaps. A radius that is not finite or below 0 draws nothing.
void drawCircleOutline(Raster& raster, double cx, double cy, double radius, PixelValue colour);

// The rectangle of a stretch copy's source, in source pixels.
struct SourceRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Stretches `rect` of `source` over the whole of `target`, pixel for pixel
// without blending: each target pixel takes the source pixel under its
// centre. Target pixels whose source lies outside `source` keep what they
// show; a rectangle without extent copies nothing.
void stretchCopy(const Raster& source, const SourceRect& rect, Raster& target);

}  // namespace quarlo
