#include "ui/image_window_view.hpp"

#include <QLabel>

#include "forms/image_window.hpp"
#include "ui/form_builder.hpp"

namespace quarlo::ui {

void layOutImageWindow(ImageWindow& model, FormBuilder& form) {
    const QColor input = kInputCaptionColor;
    // Two-word captions stand in two lines left of their boxes; the boxes
    // sit a little right of their drawn place to make room for them.
    const auto wrapped = [&form, input](const QString& text, int top) {
        QLabel* label =
            form.caption(text, {0, top, 630, 420}, input, Qt::AlignRight | Qt::AlignVCenter);
        label->setWordWrap(true);
    };
    wrapped("wave length=", 4365);
    form.box(model.Text15, {660, 4440, 735, 270});
    form.caption("A", {1440, 4440, 300, 270}, input);
    wrapped("camera length=", 4845);
    form.box(model.Text16, {660, 4920, 735, 270});
    form.caption("mm", {1440, 4920, 450, 270}, input);
    form.labelledBox(model.Text36, "C.C=", {660, 5280, 735, 270}, input);
    form.labelledBox(model.Text30, "Image_Mag=", {1080, 5640, 855, 270}, input);
    form.caption("ENT->SAVE", {1080, 5940, 900, 240}, input);

    form.menuItem(model.Close);
}

}  // namespace quarlo::ui
