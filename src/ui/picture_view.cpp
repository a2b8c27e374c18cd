#include "ui/picture_view.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "forms/picture.hpp"
#include "render/paint_display_list.hpp"
#include "ui/form_builder.hpp"

namespace quarlo::ui {

// Points are taken at 96 pixels an inch, the resolution of the picture
// files, so that a file's text has the size the screen shows.
QFont pictureFont(const Picture& picture) {
    QFont font;
    const double points = picture.fontPoints();
    if (fontPointsAllowed(points)) font.setPixelSize(qRound(points * 96 / 72));
    return font;
}

Point userPoint(const DisplayList& drawing, QSizeF size, QPointF at) {
    const Point& a = drawing.topLeft;
    const Point& b = drawing.bottomRight;
    return {a.x + at.x() / size.width() * (b.x - a.x), a.y + at.y() / size.height() * (b.y - a.y)};
}

PictureView::PictureView(Picture& picture, QWidget* parent)
    : QWidget(parent), picture_(picture), laidOutSide_(fromTwips(picture.sizeTwips())) {
    setObjectName(QString::fromStdString(picture.name()));
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(laidOutSide_, laidOutSide_);
    picture.displayChanged.connect([view = QPointer<PictureView>(this)] {
        if (view) view->update();
    });
}

QRectF PictureView::drawingRect() const {
    // The picture keeps its side in proportion to the widget's smaller side:
    // the laid-out side fills the widget's square; another image size is
    // that much larger or smaller. Always square and centred.
    const double scale = laidOutSide_ > 0 ? std::min(width(), height()) / static_cast<double>(laidOutSide_) : 1;
    const double side = fromTwips(picture_.sizeTwips()) * scale;
    return {(width() - side) / 2, (height() - side) / 2, side, side};
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Nothing is painted outside the picture's square, nor outside the
    // widget, however large the picture is.
    const QRectF square = drawingRect();
    painter.setClipRect(square.intersected(QRectF(rect())));
    paintDisplayList(painter, picture_.drawing(), square, pictureFont(picture_));
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    const QRectF target = drawingRect();
    picture_.press(
        userPoint(picture_.drawing(), target.size(), event->position() - target.topLeft()));
    event->accept();
}

}  // namespace quarlo::ui
