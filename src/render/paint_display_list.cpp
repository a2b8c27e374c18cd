#include "render/paint_display_list.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/current_point.hpp"

namespace quarlo {
namespace {

// Circles larger than this (pixels) are left out: within any picture they
// would look straight, and the painter's curve flattening grows with size.
constexpr double kMaxCircleRadius = 1e6;

QColor toQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

bool finite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Clips the segment a-b to `box` (Liang-Barsky); nothing when it misses.
// Keeps the painter away from lines with far-off ends, which it would dash
// or rasterise along their whole length.
std::optional<QLineF> clipped(QPointF a, QPointF b, const QRectF& box) {
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(),
                        box.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    return QLineF(a.x() + t0 * dx, a.y() + t0 * dy, a.x() + t1 * dx, a.y() + t1 * dy);
}

// A picture area while its commands run: the mapping of user coordinates to
// the target, the drawing state the commands set, and the current point.
class Replay {
  public:
    Replay(QPainter& painter, const DisplayList& picture, const QRectF& target, const QFont& font)
        : painter_(painter),
          origin_(picture.topLeft),
          target_(target),
          bounds_(target.adjusted(-4, -4, 4, 4)),
          font_(font),
          current_(picture) {
        scaleX_ = target.width() / (picture.bottomRight.x - picture.topLeft.x);
        scaleY_ = target.height() / (picture.bottomRight.y - picture.topLeft.y);
        mappable_ = std::isfinite(scaleX_) && std::isfinite(scaleY_) && scaleX_ != 0 &&
                    scaleY_ != 0 && std::isfinite(origin_.x) && std::isfinite(origin_.y);
    }

    void step(const DrawCommand& command) {
        double lineHeight = 0;
        std::visit([&](const auto& c) { run(c, lineHeight); }, command);
        current_.advance(command, lineHeight);
    }

  private:
    void run(const draw::Clear& c, double&) { painter_.fillRect(target_, toQColor(c.colour)); }
    void run(const draw::FillMode& c, double&) { filled_ = c.solid; }
    void run(const draw::FillColour& c, double&) { fill_ = toQColor(c.colour); }
    void run(const draw::ForeColour& c, double&) { fore_ = toQColor(c.colour); }
    void run(const draw::LineStyle& c, double&) { dash_ = c.dash; }
    void run(const draw::MoveTo&, double&) {}
    void run(const draw::Circle& c, double&);
    void run(const draw::Line& c, double&);
    void run(const draw::TextLine& c, double& lineHeight);

    QPointF toDevice(Point p) const {
        return {target_.left() + (p.x - origin_.x) * scaleX_,
                target_.top() + (p.y - origin_.y) * scaleY_};
    }
    // Width 0: a cosmetic pen, one pixel wide at any scale.
    void usePen(const QColor& colour, Qt::PenStyle style) {
        painter_.setPen(QPen(colour, 0, style));
    }

    QPainter& painter_;
    Point origin_;
    QRectF target_;
    QRectF bounds_;  // the target with a margin that keeps clipped ends out of sight
    QFont font_;
    CurrentPoint current_;
    double scaleX_ = 1, scaleY_ = 1;
    bool mappable_ = false;
    QColor fill_{Qt::black};
    QColor fore_{Qt::black};
    bool filled_ = false;
    draw::Dash dash_ = draw::Dash::Solid;
};

void Replay::run(const draw::Circle& c, double&) {
    if (!mappable_) return;
    const QPointF centre = toDevice(c.centre);
    const double radius = std::fabs(c.radius * scaleX_);
    if (!finite(centre) || !std::isfinite(radius) || radius > kMaxCircleRadius) return;
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    if (!box.adjusted(-1, -1, 1, 1).intersects(bounds_)) return;
    usePen(toQColor(c.outline), Qt::SolidLine);
    if (radius < 0.5) {
        painter_.drawPoint(centre);
        return;
    }
    painter_.setBrush(filled_ ? QBrush(fill_) : QBrush(Qt::NoBrush));
    // Whole pixels, as a picture area draws a circle; the painter also takes
    // its fast path for an aliased ellipse on an integer rectangle.
    const double r = std::round(radius);
    painter_.drawEllipse(
        QRectF(std::round(centre.x()) - r, std::round(centre.y()) - r, 2 * r, 2 * r));
}

void Replay::run(const draw::Line& c, double&) {
    if (!mappable_) return;
    const QPointF from = toDevice(c.from), to = toDevice(c.to);
    if (!finite(from) || !finite(to)) return;
    const std::optional<QLineF> visible = clipped(from, to, bounds_);
    if (!visible) return;
    usePen(toQColor(c.colour), dash_ == draw::Dash::Dotted ? Qt::DotLine : Qt::SolidLine);
    painter_.drawLine(*visible);
}

void Replay::run(const draw::TextLine& c, double& lineHeight) {
    QFont font = font_;
    if (c.pointSize && *c.pointSize > 0) font.setPointSizeF(*c.pointSize);
    const QFontMetricsF metrics(font, painter_.device());
    if (!mappable_) return;
    lineHeight = textLineHeight(font, painter_.device()) / std::fabs(scaleY_);

    // Text is written in device coordinates, so that it stays upright; a
    // line that cannot reach the picture is skipped (the point still moves).
    const QPointF corner = toDevice(current_.at());
    if (!finite(corner) || corner.x() > bounds_.right() || corner.y() > bounds_.bottom() ||
        corner.y() + metrics.height() < bounds_.top())
        return;
    const QString text = QString::fromStdString(c.text);
    if (corner.x() < bounds_.left() &&
        corner.x() + metrics.horizontalAdvance(text) < bounds_.left())
        return;
    // A label that starts on the picture but would run over its right or
    // bottom edge is moved in, so that it is read whole ("4 0 0", not "4 0").
    QPointF at = corner;
    if (target_.contains(corner)) {
        const double width = metrics.horizontalAdvance(text);
        if (at.x() + width > target_.right()) at.setX(std::max(target_.left(), target_.right() - width));
        if (at.y() + metrics.height() > target_.bottom())
            at.setY(std::max(target_.top(), target_.bottom() - metrics.height()));
    }
    painter_.setFont(font);
    usePen(fore_, Qt::SolidLine);
    painter_.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
}

}  // namespace

double textLineHeight(const QFont& font, const QPaintDevice* device) {
    return QFontMetricsF(font, device).height();
}

void paintDisplayList(QPainter& painter, const DisplayList& picture, const QRectF& target,
                      const QFont& font) {
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    Replay replay(painter, picture, target, font);
    for (const DrawCommand& command : picture.commands) replay.step(command);
    painter.restore();
}

}  // namespace quarlo
