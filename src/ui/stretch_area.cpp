/*
 * Keeps a window area at least its laid-out size and, when it grows, moves or widens each
 * registered child by how far the area exceeds that size. follow and followByPlace record each
 * child's geometry with a Growth. resizeEvent recomputes every follower from that recorded
 * rectangle, so repeated resizes never accumulate. Nothing is placed while the laid-out size is
 * empty.
 */
#include "ui/stretch_area.hpp"

#include <QResizeEvent>
#include <algorithm>

namespace quarlo::ui {

StretchArea::StretchArea(QWidget* parent) : QWidget(parent) {}

void StretchArea::setLaidOutSize(QSize size) {
    laidOut_ = size;
    setMinimumSize(size);
    // A larger current size is kept instead of shrinking the area to the new minimum.
    resize(size.expandedTo(this->size()));
}

void StretchArea::follow(QWidget* widget, Growth growth) {
    // A widget already following keeps the rectangle first recorded for it and only takes the new
    // growth.
    for (Follower& f : followers_)
        if (f.widget == widget) {
            f.growth = growth;
            return;
        }
    followers_.push_back({widget, widget->geometry(), growth});
}

void StretchArea::followByPlace() {
    if (growing_.isNull()) return;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool known = std::any_of(followers_.begin(), followers_.end(),
                                       [child](const Follower& f) { return f.widget == child; });
        if (known) continue;
        const QRect r = child->geometry();
        Growth growth;
        // With the growing part at left 0 and width 600, a child at left 600 moves and one at left
        // 599 stays.
        growth.moveX = r.left() >= growing_.left() + growing_.width();
        growth.moveY = r.top() >= growing_.top() + growing_.height();
        // Only a child placed exactly on the growing part takes the new room.
        if (r == growing_) growth.growX = growth.growY = true;
        followers_.push_back({child, r, growth});
    }
}

void StretchArea::place(const Follower& f) const {
    if (!f.widget) return;
    // With an area 700 wide and a laid-out width of 600, dw is 100, so a moving child laid out at
    // x 620 goes to 720.
    const int dw = std::max(0, width() - laidOut_.width());
    const int dh = std::max(0, height() - laidOut_.height());
    QRect r = f.laidOut;
    r.translate(f.growth.moveX ? dw : 0, f.growth.moveY ? dh : 0);
    r.setSize(r.size() + QSize(f.growth.growX ? dw : 0, f.growth.growY ? dh : 0));
    if (f.widget->geometry() != r) f.widget->setGeometry(r);
}

void StretchArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (laidOut_.isEmpty()) return;
    for (const Follower& f : followers_) place(f);
}

}  // namespace quarlo::ui
