#pragma once

#include <QFont>
#include <QRectF>

#include "common/display_list.hpp"

class QPainter;
class QPaintDevice;

namespace quarlo {

// Height of one text line of `font` on `device`, in device pixels: the step
// by which a text line moves the current point down.
double textLineHeight(const QFont& font, const QPaintDevice* device);

// Paints `picture` into `target` (device coordinates) of the painter's
// device: the picture's user window is mapped onto `target` (y up when the
// top-left corner has the larger y), circles stay round with the radius
// measured in x units, lines are one pixel wide at any scale, and text is
// written upright in `font` with its top-left corner at the current point.
// A circle below half a pixel is drawn as a point. Nothing is drawn outside
// `target`. Painting text needs a QGuiApplication.
void paintDisplayList(QPainter& painter, const DisplayList& picture, const QRectF& target,
                      const QFont& font);

}  // namespace quarlo
