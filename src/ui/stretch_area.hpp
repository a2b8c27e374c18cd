#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace quarlo::ui {

// How a control follows a window that grows beyond its laid-out size: it
// moves right or down with the new room, or takes the new width or height.
struct Growth {
    bool moveX = false, moveY = false;
    bool growX = false, growY = false;
};

// A window's client area whose laid-out size is its minimum and which may
// grow. One rectangle of the layout, the growing part (a picture or a list),
// takes all the new room; controls to its right move right with its right
// edge, controls below it move down with its bottom edge, the others stay.
// Controls may be given their own growth instead.
class StretchArea : public QWidget {
  public:
    explicit StretchArea(QWidget* parent = nullptr);

    // The laid-out size, which becomes the minimum size.
    void setLaidOutSize(QSize size);
    // The growing part, in pixels of the laid-out area.
    void setGrowing(QRect rect) { growing_ = rect; }
    // `widget` follows the area as `growth` says, from its current geometry.
    void follow(QWidget* widget, Growth growth);
    // Every child not yet following takes the growth its place gives it
    // relative to the growing part. Call once the layout is done.
    void followByPlace();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Follower {
        QPointer<QWidget> widget;
        QRect laidOut;
        Growth growth;
    };
    void place(const Follower& f) const;

    QSize laidOut_;
    QRect growing_;
    std::vector<Follower> followers_;
};

}  // namespace quarlo::ui
