#pragma once

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include <memory>

#include "common/display_list.hpp"

namespace quarlo {

class Picture;

namespace ui {

// The font a picture's text lines are written in, on the screen and in its
// files alike: the system's face at the picture's size.
QFont pictureFont(const Picture& picture);

// The user coordinates of position `at` on a picture area of `size` pixels
// showing `drawing`.
Point userPoint(const DisplayList& drawing, QSizeF size, QPointF at);

// Shows a picture area: laid out as a square of the picture's size (twips /
// 15 pixels), it may then be given any size; the picture is painted as a
// square centred in it, scaled with its smaller side (clipped to it when
// the picture is made larger than its place). It repaints when the picture
// changes and hands presses of any mouse button to the picture in its user
// coordinates.
//
// The picture must outlive the widget's connection: the slot it keeps holds
// only a guarded pointer to the widget.
class PictureView : public QWidget {
  public:
    PictureView(Picture& picture, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  public:
    // Where the picture is painted, in the widget's pixels.
    QRectF drawingRect() const;

  private:
    Picture& picture_;
    int laidOutSide_;
};

}  // namespace ui
}  // namespace quarlo
