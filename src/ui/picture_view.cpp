#include "ui/picture_view.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "forms/picture.hpp"
#include "render/paint_display_list.hpp"
#include "ui/form_builder.hpp"

namespace quarlo::ui {

// Points are taken at 96 pixels an inch, the resolution of the picture
// files, so that a file's text has the size the screen shows.
QFont pictureFont(const Picture& picture) {
    QFont font;
    const double points = picture.fontPoints();
    if (points >= 1 && points <= 720) font.setPixelSize(qRound(points * 96 / 72));
    return font;
}

Point userPoint(const DisplayList& drawing, QSizeF size, QPointF at) {
    const Point& a = drawing.topLeft;
    const Point& b = drawing.bottomRight;
    return {a.x + at.x() / size.width() * (b.x - a.x), a.y + at.y() / size.height() * (b.y - a.y)};
}

PictureView::PictureView(Picture& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    setObjectName(QString::fromStdString(picture.name()));
    setAttribute(Qt::WA_OpaquePaintEvent);
    takeSize();
    picture.displayChanged.connect([view = QPointer<PictureView>(this)] {
        if (!view) return;
        view->takeSize();
        view->update();
    });
}

void PictureView::takeSize() {
    const int side = fromTwips(picture_.sizeTwips());
    if (size() != QSize(side, side)) setFixedSize(side, side);
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF target(rect());
    painter.fillRect(target, Qt::white);
    paintDisplayList(painter, picture_.drawing(), target, pictureFont(picture_));
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    picture_.press(userPoint(picture_.drawing(), QSizeF(size()), event->position()));
    event->accept();
}

}  // namespace quarlo::ui
