#pragma once

#include <QImage>
#include <QWidget>

namespace quarlo {

class PixelPicture;
class Raster;

namespace ui {

// The raster as a picture: each pixel value R + 256 G + 65536 B as its colour.
QImage rasterImage(const Raster& raster);

// Shows a picture area in pixel coordinates: at least a square of the
// area's size (twips / 15 pixels), with a sunken border, inside which the
// raster is painted one pixel for one pixel; a larger widget asks the
// picture for a raster of its size. The pointer over it is a cross-hair; a
// press, the moves while it is held and its release go to the picture in
// the raster's pixels, also beyond its edge. Further buttons pressed during
// a drag are not reported, so one gesture is one box. Each notch of the
// wheel goes to the picture with the pixel under the pointer.
//
// The picture must outlive the widget's connection: the slot it keeps holds
// only a guarded pointer to the widget.
class RasterView : public QWidget {
  public:
    RasterView(PixelPicture& picture, QWidget* parent);

    // Pixels of the border on each side.
    static constexpr int kBorder = 2;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The raster pixel under a position of the widget.
    QPoint pixelAt(QPointF position) const;

    PixelPicture& picture_;
    QImage shown_;
    // Eighths of a degree the wheel turned short of a whole notch.
    int wheelRest_ = 0;
};

}  // namespace ui
}  // namespace quarlo
