/*
 * Lays out the utility window's two calculators with FormBuilder, positions in twips: four
 * phi/theta boxes with one result label for the angle between polar directions, then a voltage box
 * and a wavelength box, each beside a grey label that shows the value converted from it. Of all
 * these controls, only the angle result and the separator line follow a wider window.
 */
#include "ui/utility_window_view.hpp"

#include <QLabel>

#include "forms/utility_window.hpp"
#include "ui/form_builder.hpp"
#include "ui/stretch_area.hpp"

namespace quarlo::ui {
namespace {

// A computed value stands on a grey field.
void showAsValue(QLabel* label) {
    // The palette's Window colour shows only when the label fills its background; without this,
    // the grey set below stays invisible.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(224, 224, 224));
    label->setPalette(palette);
    label->setIndent(3);
}

}  // namespace

void layOutUtilityWindow(UtilityWindow& model, FormBuilder& form) {
    form.caption("Angle between two directions expressed by polar coodinates",
                 {120, 120, 6720, 270});
    form.labelledBox(model.Text1, "phi1=", {960, 480, 615, 270}, kOutputCaptionColor);
    form.labelledBox(model.Text2, "theta1=", {2280, 480, 615, 270}, kOutputCaptionColor);
    form.labelledBox(model.Text3, "phi2=", {960, 840, 615, 270}, kOutputCaptionColor);
    form.labelledBox(model.Text4, "theta2=", {2280, 840, 615, 270}, kOutputCaptionColor);
    // The result is wider than its place once it holds a number.
    QLabel* angle = form.label(model.Label6, {3360, 600, 4000, 375});
    // QLabel::font returns a copy, so the size is changed on it and set back.
    QFont angleFont = angle->font();
    angleFont.setPointSize(12);
    angle->setFont(angleFont);

    // A wider window widens the separator and the result; nothing else
    // needs the room.
    form.follow(angle, Growth{false, false, true, false});
    form.follow(form.line({120, 1320}, {6840, 1320}), Growth{false, false, true, false});

    form.caption("Acceleration voltage vs. Wave length for electron ", {120, 1560, 6720, 270});
    form.labelledBox(model.Text5, "Vacc(V)=", {1080, 2040, 1335, 375}, kOutputCaptionColor);
    // The wavelength computed from the voltage box sits on that box's row; the next row pairs the
    // two the other way round.
    const QRect wavelength(3720, 2040, 1335, 375);
    form.captionBefore("lambda(A)=", wavelength);
    showAsValue(form.label(model.Label10, wavelength));
    form.labelledBox(model.Text6, "lambda(A)=", {1080, 2520, 1335, 375}, kOutputCaptionColor);
    const QRect voltage(3720, 2520, 1335, 375);
    form.captionBefore("Vacc(V)=", voltage);
    showAsValue(form.label(model.Label11, voltage));
}

}  // namespace quarlo::ui
