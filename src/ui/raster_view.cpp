/*
 * Shows a PixelPicture's raster inside a sunken frame, kBorder pixels wide. The constructor
 * converts the raster to a QImage, and the picture's displayChanged signal refreshes that copy and
 * repaints. paintEvent draws the copy, then the picture's overlay over the raster's rectangle,
 * then the frame. pixelAt turns widget positions into raster pixels, which go to the picture's
 * mouseDown, mouseMove, mouseUp and wheel; a resize asks the picture for a raster the size of the
 * inner area.
 */
#include "ui/raster_view.hpp"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

#include "forms/pixel_picture.hpp"
#include "image/raster.hpp"
#include "render/paint_display_list.hpp"
#include "ui/form_builder.hpp"

namespace quarlo::ui {

QImage rasterImage(const Raster& raster) {
    QImage image(raster.width(), raster.height(), QImage::Format_RGB32);
    for (int y = 0; y < raster.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < raster.width(); ++x) {
            const PixelValue v = raster.at(x, y);
            // The low byte is red, the next green, the third blue: the value 65536*3 + 256*2 + 1
            // gives qRgb(1, 2, 3).
            line[x] = qRgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
        }
    }
    return image;
}

RasterView::RasterView(PixelPicture& picture, QWidget* parent)
    : QWidget(parent), picture_(picture), shown_(rasterImage(picture.raster())) {
    setObjectName(QString::fromStdString(picture.name()));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    const int side = fromTwips(picture.sizeTwips());
    setMinimumSize(side, side);
    resize(side, side);
    // The guarded pointer turns the slot into a no-op once the widget has been destroyed.
    picture.displayChanged.connect([view = QPointer<RasterView>(this)] {
        if (!view) return;
        view->shown_ = rasterImage(view->picture_.raster());
        view->update();
    });
}

void RasterView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Beyond the raster (a view larger than it) the area shows its background.
    painter.fillRect(rect(), palette().window());
    // Raster pixel (0, 0) sits at widget pixel (kBorder, kBorder), inside the frame.
    painter.drawImage(QPoint(kBorder, kBorder), shown_);
    const Raster& raster = picture_.raster();
    if (!picture_.overlay().commands.empty())
        paintDisplayList(painter, picture_.overlay(),
                         QRectF(kBorder, kBorder, raster.width(), raster.height()), font());
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.state |= QStyle::State_Sunken;
    frame.lineWidth = kBorder;
    frame.midLineWidth = 0;
    // The frame is drawn last, so it covers any overlay that reaches into the border.
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}

QPoint RasterView::pixelAt(QPointF position) const {
    // Flooring keeps positions left of or above the raster negative: widget x 1.7 gives 1 - 2 =
    // -1, and x -0.5 gives -3, where truncation would give -2.
    return {static_cast<int>(std::floor(position.x())) - kBorder,
            static_cast<int>(std::floor(position.y())) - kBorder};
}

void RasterView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // buttons() already includes the button just pressed, so equality means it is the only one
    // down.
    if (event->buttons() != event->button()) return;  // another button is already down
    const QPoint at = pixelAt(event->position());
    picture_.mouseDown(at.x(), at.y());
}

void RasterView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (event->buttons() == Qt::NoButton) return;
    const QPoint at = pixelAt(event->position());
    picture_.mouseMove(at.x(), at.y());
}

void RasterView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // buttons() no longer includes the released button, so the drag ends only when none remains.
    if (event->buttons() != Qt::NoButton) return;  // the drag goes on until the last button
    const QPoint at = pixelAt(event->position());
    picture_.mouseUp(at.x(), at.y());
}

void RasterView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The raster fills the widget less the border on both sides: a view 204 pixels wide asks for a
    // raster 200 pixels wide.
    picture_.resize(width() - 2 * kBorder, height() - 2 * kBorder);
}

void RasterView::wheelEvent(QWheelEvent* event) {
    event->accept();
    // A notch is 120 eighths of a degree; fine-grained wheels add up to one.
    constexpr int kNotch = 120;
    wheelRest_ += event->angleDelta().y();
    // Division truncates toward zero, so three turns of 40 add up to one step, while a rest of -60
    // gives no step yet.
    const int steps = wheelRest_ / kNotch;
    if (steps == 0) return;
    wheelRest_ -= steps * kNotch;
    const QPoint at = pixelAt(event->position());
    picture_.wheel(at.x(), at.y(), steps);
}

}  // namespace quarlo::ui
