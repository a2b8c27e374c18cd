#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace quarlo {

class CommandButton;
class ComboBox;
class Label;
class ListBox;
class TextBox;

namespace ui {

class WindowBinding;

// The windows are laid out in twips; 15 twips make one pixel.
constexpr int fromTwips(int twips) {
    return twips / 15;
}
constexpr QPoint fromTwips(int x, int y) {
    return {fromTwips(x), fromTwips(y)};
}

inline const QColor kInputCaptionColor = Qt::red;
inline const QColor kOutputCaptionColor = Qt::black;

// Fixed-pitch font of the given pixel size, for lists whose columns are
// aligned with blanks.
QFont fixedPitchFont(int pixelSize);

// Makes `surface` a window's white client area of a fixed size whose
// controls use a font of the given pixel size.
void prepareFormSurface(QWidget& surface, QSize size, int fontPixels);

// Places widgets at fixed positions on a window's client area and binds each
// to its model control. Positions are in pixels relative to the current
// origin, the top-left corner of the block being laid out.
class FormBuilder {
  public:
    FormBuilder(QWidget& area, WindowBinding& binding) : area_(area), binding_(binding) {}

    void setOrigin(QPoint origin) { origin_ = origin; }

    // A caption of its own (not a model control).
    QLabel* caption(const QString& text, QRect rect, QColor color = kOutputCaptionColor,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // A caption just left of a control, as wide as its text.
    QLabel* captionBefore(const QString& text, QRect control, QColor color = kOutputCaptionColor);
    // A box with its caption just before it.
    QLineEdit* labelledBox(TextBox& model, const QString& text, QRect boxRect, QColor color);

    QLineEdit* box(TextBox& model, QRect rect);
    QLabel* label(Label& model, QRect rect,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    QListWidget* list(ListBox& model, QRect rect);
    QComboBox* combo(ComboBox& model, QRect rect);
    QPushButton* button(CommandButton& model, QRect rect);
    // A thin horizontal or vertical separator from `from` to `to`.
    QFrame* line(QPoint from, QPoint to);

    QWidget& area() const { return area_; }
    WindowBinding& binding() const { return binding_; }
    QRect place(QRect rect) const { return rect.translated(origin_); }

  private:
    QWidget& area_;
    WindowBinding& binding_;
    QPoint origin_;
};

}  // namespace ui
}  // namespace quarlo
