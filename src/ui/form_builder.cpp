/*
 * Creates Qt widgets on a form area for model controls and hands each one to the WindowBinding,
 * which keeps it in step with its model. Rectangles arrive in twips relative to the builder's
 * origin and are converted to pixels. captionBefore sizes its label from the area's font and
 * places it right-aligned just left of its control. Option groups get a boxed frame holding one
 * radio button per place. grows and follow only act when the area is a StretchArea. Menus and menu
 * items go on the main window's menu bar.
 */
#include "ui/form_builder.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "ui/binding.hpp"
#include "ui/picture_view.hpp"
#include "ui/stretch_area.hpp"

namespace quarlo::ui {
namespace {

// The WindowText role colours a label's text and a plain frame's line.
void setTextColor(QWidget* widget, QColor color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QPoint pixels(QPoint twips) {
    return {fromTwips(twips.x()), fromTwips(twips.y())};
}

QRect pixels(QRect twips) {
    return {fromTwips(twips.left()), fromTwips(twips.top()), fromTwips(twips.width()),
            fromTwips(twips.height())};
}

}  // namespace

QFont fixedPitchFont(int pixelSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelSize);
    return font;
}

// The origin is added in twips, before the conversion to pixels.
QRect FormBuilder::place(QRect rect) const {
    return pixels(rect.translated(origin_));
}

QPoint FormBuilder::place(QPoint point) const {
    return pixels(point + origin_);
}

// The geometry is already in pixels and is not offset by the origin.
QLabel* FormBuilder::captionAt(const QString& text, QRect pixels, QColor color,
                               Qt::Alignment alignment) {
    auto* label = new QLabel(text, &area_);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setGeometry(pixels);
    setTextColor(label, color);
    return label;
}

QLabel* FormBuilder::caption(const QString& text, QRect rect, QColor color,
                             Qt::Alignment alignment) {
    return captionAt(text, place(rect), color, alignment);
}

QLabel* FormBuilder::captionBefore(const QString& text, QRect control, QColor color) {
    // The width follows the text in the window's font, so it is worked out
    // in pixels.
    const QRect box = place(control);
    // The label is one pixel wider than its text and ends 2 pixels before the control. It shares
    // the control's top and height and centres the text vertically.
    const int width = QFontMetrics(area_.font()).horizontalAdvance(text) + 1;
    return captionAt(text, {box.left() - width - 2, box.top(), width, box.height()}, color,
                     Qt::AlignRight | Qt::AlignVCenter);
}

QLineEdit* FormBuilder::labelledBox(TextBox& model, const QString& text, QRect boxRect,
                                    QColor color) {
    captionBefore(text, boxRect, color);
    return box(model, boxRect);
}

QLineEdit* FormBuilder::box(TextBox& model, QRect rect) {
    auto* edit = new QLineEdit(&area_);
    edit->setGeometry(place(rect));
    edit->setTextMargins(1, 0, 1, 0);
    binding_.bind(model, edit);
    return edit;
}

QLabel* FormBuilder::label(Label& model, QRect rect, QColor color, Qt::Alignment alignment) {
    // The label starts empty; the binding writes the model's caption.
    QLabel* widget = caption({}, rect, color, alignment);
    binding_.bind(model, widget);
    return widget;
}

QListWidget* FormBuilder::list(ListBox& model, QRect rect) {
    auto* widget = new QListWidget(&area_);
    widget->setGeometry(place(rect));
    widget->setUniformItemSizes(true);
    binding_.bind(model, widget);
    return widget;
}

QComboBox* FormBuilder::combo(ComboBox& model, QRect rect) {
    auto* widget = new QComboBox(&area_);
    widget->setGeometry(place(rect));
    binding_.bind(model, widget);
    return widget;
}

QPushButton* FormBuilder::button(CommandButton& model, QRect rect) {
    auto* widget = new QPushButton(&area_);
    widget->setGeometry(place(rect));
    // Keeps the button from becoming a default button that Return would press.
    widget->setAutoDefault(false);
    binding_.bind(model, widget);
    return widget;
}

QCheckBox* FormBuilder::check(CheckBox& model, QRect rect) {
    auto* widget = new QCheckBox(&area_);
    widget->setGeometry(place(rect));
    binding_.bind(model, widget);
    return widget;
}

QFrame* FormBuilder::options(OptionGroup& model, QRect frame,
                             const std::vector<OptionPlace>& options) {
    auto* widget = new QFrame(&area_);
    widget->setFrameShape(QFrame::Box);
    widget->setFrameShadow(QFrame::Plain);
    widget->setGeometry(place(frame));
    std::vector<QRadioButton*> buttons;
    for (const OptionPlace& option : options) {
        auto* button = new QRadioButton(widget);
        button->setObjectName(option.name);
        // Option rectangles are converted without the origin: the buttons are children of the
        // frame, so their geometry is relative to it.
        button->setGeometry(pixels(option.rect));
        buttons.push_back(button);
    }
    binding_.bind(model, widget, buttons);
    return widget;
}

QFrame* FormBuilder::line(QPoint from, QPoint to) {
    const QPoint start = place(from);
    const QPoint end = place(to);
    auto* frame = new QFrame(&area_);
    // The line is horizontal when the endpoints share a y; otherwise it is vertical at the start's
    // x. The +1 includes both ends, so x from 10 to 20 gives width 11.
    const bool horizontal = start.y() == end.y();
    frame->setFrameShape(horizontal ? QFrame::HLine : QFrame::VLine);
    frame->setFrameShadow(QFrame::Plain);
    setTextColor(frame, QColor(160, 160, 160));
    frame->setGeometry(horizontal ? QRect(start.x(), start.y(), end.x() - start.x() + 1, 1)
                                  : QRect(start.x(), start.y(), 1, end.y() - start.y() + 1));
    return frame;
}

PictureView* FormBuilder::picture(Picture& model, QPoint topLeft) {
    auto* widget = new PictureView(model, &area_);
    // Only the top-left corner is placed; the view sizes itself.
    widget->move(place(topLeft));
    return widget;
}

void FormBuilder::grows(QWidget* widget) {
    if (auto* stretch = dynamic_cast<StretchArea*>(&area_)) {
        // Records the widget's geometry at the time of the call, so call this after the widget is
        // placed.
        stretch->setGrowing(widget->geometry());
        stretch->follow(widget, Growth{false, false, true, true});
    }
}

void FormBuilder::follow(QWidget* widget, Growth growth) {
    if (auto* stretch = dynamic_cast<StretchArea*>(&area_)) stretch->follow(widget, growth);
}

QMenu* FormBuilder::menu(const QString& title) {
    return window_.menuBar()->addMenu(title);
}

QAction* FormBuilder::menuItem(MenuAction& model, QMenu* menu) {
    // The window owns the action. Without a menu, the action goes straight onto the menu bar.
    auto* action = new QAction(&window_);
    binding_.bind(model, action);
    if (menu)
        menu->addAction(action);
    else
        window_.menuBar()->addAction(action);
    return action;
}

}  // namespace quarlo::ui
