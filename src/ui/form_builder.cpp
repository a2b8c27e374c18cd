#include "ui/form_builder.hpp"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>

#include "ui/binding.hpp"

namespace quarlo::ui {
namespace {

void setTextColor(QWidget* widget, QColor color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

}  // namespace

QFont fixedPitchFont(int pixelSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelSize);
    return font;
}

void prepareFormSurface(QWidget& surface, QSize size, int fontPixels) {
    surface.setFixedSize(size);
    surface.setAutoFillBackground(true);
    QPalette palette = surface.palette();
    palette.setColor(QPalette::Window, Qt::white);
    surface.setPalette(palette);
    QFont font = surface.font();
    font.setPixelSize(fontPixels);
    surface.setFont(font);
}

QLabel* FormBuilder::caption(const QString& text, QRect rect, QColor color,
                             Qt::Alignment alignment) {
    auto* label = new QLabel(text, &area_);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setGeometry(place(rect));
    setTextColor(label, color);
    return label;
}

QLabel* FormBuilder::captionBefore(const QString& text, QRect control, QColor color) {
    const int width = QFontMetrics(area_.font()).horizontalAdvance(text) + 1;
    return caption(text, {control.left() - width - 2, control.top(), width, control.height()},
                   color, Qt::AlignRight | Qt::AlignVCenter);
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

QLabel* FormBuilder::label(Label& model, QRect rect, Qt::Alignment alignment) {
    QLabel* widget = caption({}, rect, kOutputCaptionColor, alignment);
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
    widget->setAutoDefault(false);
    binding_.bind(model, widget);
    return widget;
}

QFrame* FormBuilder::line(QPoint from, QPoint to) {
    auto* frame = new QFrame(&area_);
    const bool horizontal = from.y() == to.y();
    frame->setFrameShape(horizontal ? QFrame::HLine : QFrame::VLine);
    frame->setFrameShadow(QFrame::Plain);
    setTextColor(frame, QColor(160, 160, 160));
    frame->setGeometry(place(horizontal ? QRect(from.x(), from.y(), to.x() - from.x() + 1, 1)
                                        : QRect(from.x(), from.y(), 1, to.y() - from.y() + 1)));
    return frame;
}

}  // namespace quarlo::ui
