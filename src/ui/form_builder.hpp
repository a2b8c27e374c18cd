#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

namespace quarlo {

class CheckBox;
class CommandButton;
class ComboBox;
class Label;
class ListBox;
class MenuAction;
class OptionGroup;
class Picture;
class TextBox;

namespace ui {

class PictureView;
struct Growth;
class WindowBinding;

// The windows are drawn in twips; 15 twips make one pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int fromTwips(int twips) {
    return twips / kTwipsPerPixel;
}

inline const QColor kInputCaptionColor = Qt::red;
inline const QColor kOutputCaptionColor = Qt::black;

// Fixed-pitch font of the given pixel size, for lists whose columns are
// aligned with blanks.
QFont fixedPitchFont(int pixelSize);

// One option button of a group: its object name and its place inside the
// group's frame, in twips.
struct OptionPlace {
    QString name;
    QRect rect;
};

// Places widgets on a window's client area and binds each to its model
// control. Every position and size is in twips, relative to the current
// origin (the top-left corner of the block being laid out); the builder
// alone turns them into pixels.
class FormBuilder {
  public:
    FormBuilder(QMainWindow& window, QWidget& area, WindowBinding& binding, QSize areaTwips)
        : window_(window), area_(area), binding_(binding), areaTwips_(areaTwips) {}

    void setOrigin(QPoint origin) { origin_ = origin; }
    // The client area's size in twips.
    QSize areaSize() const { return areaTwips_; }

    // A caption of its own (not a model control).
    QLabel* caption(const QString& text, QRect rect, QColor color = kOutputCaptionColor,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // A caption just left of a control, as wide as its text.
    QLabel* captionBefore(const QString& text, QRect control, QColor color = kOutputCaptionColor);
    // A box with its caption just before it.
    QLineEdit* labelledBox(TextBox& model, const QString& text, QRect boxRect, QColor color);

    QLineEdit* box(TextBox& model, QRect rect);
    QLabel* label(Label& model, QRect rect, QColor color = kOutputCaptionColor,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    QListWidget* list(ListBox& model, QRect rect);
    QComboBox* combo(ComboBox& model, QRect rect);
    QPushButton* button(CommandButton& model, QRect rect);
    QCheckBox* check(CheckBox& model, QRect rect);
    // A framed group of option buttons, each placed inside the frame.
    QFrame* options(OptionGroup& model, QRect frame, const std::vector<OptionPlace>& options);
    // A thin horizontal or vertical separator from `from` to `to`, both ends
    // included.
    QFrame* line(QPoint from, QPoint to);
    // A picture area with its top-left corner at `topLeft`; it takes the
    // picture's own size.
    PictureView* picture(Picture& model, QPoint topLeft);

    // The part of the window that takes the new room when the window grows
    // (a picture, a list): controls right of it and below it move with it.
    void grows(QWidget* widget);
    // A control that follows the growing window its own way.
    void follow(QWidget* widget, Growth growth);

    // A menu on the window's menu bar, and an item of it; an item without a
    // menu stands on the menu bar and acts by itself.
    QMenu* menu(const QString& title);
    QAction* menuItem(MenuAction& model, QMenu* menu = nullptr);

    QWidget& area() const { return area_; }
    WindowBinding& binding() const { return binding_; }
    // A rectangle or point in twips from the origin, in pixels on the
    // client area.
    QRect place(QRect rect) const;
    QPoint place(QPoint point) const;

  private:
    QLabel* captionAt(const QString& text, QRect pixels, QColor color, Qt::Alignment alignment);

    QMainWindow& window_;
    QWidget& area_;
    WindowBinding& binding_;
    QSize areaTwips_;
    QPoint origin_;
};

}  // namespace ui
}  // namespace quarlo
