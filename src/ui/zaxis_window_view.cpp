#include "ui/zaxis_window_view.hpp"

#include <QLabel>
#include <cstddef>

#include "forms/zaxis_window.hpp"
#include "ui/form_builder.hpp"
#include "ui/picture_view.hpp"
#include "ui/stretch_area.hpp"

namespace quarlo::ui {
namespace {

// The caption of an input: red, and wrapped when it is longer than its place.
void inputCaption(FormBuilder& form, Label& model, QRect rect) {
    form.label(model, rect, kInputCaptionColor)->setWordWrap(true);
}

}  // namespace

void layOutZaxisWindow(ZaxisWindow& model, FormBuilder& form) {
    // The map takes the room of a larger window; the controls right of it
    // move with its right edge.
    form.grows(form.picture(model.Picture1, {120, 120}));

    // As wide as the window allows, so that the captions fit in any font.
    form.check(model.Check1, {6240, 0, 3600, 255});
    form.check(model.Check2, {6240, 360, 3600, 255});

    // The maxima; the boxes are wider than drawn, to hold five digits.
    inputCaption(form, model.Label1, {6240, 840, 720, 270});
    form.box(model.Text1, {6960, 840, 690, 270});
    inputCaption(form, model.Label2, {6240, 1200, 720, 270});
    form.box(model.Text2, {6960, 1200, 690, 270});
    inputCaption(form, model.Label3, {6240, 1560, 720, 270});
    form.box(model.Text3, {6960, 1560, 690, 270});

    // The tilts; their captions end where the boxes begin.
    inputCaption(form, model.Label13, {7680, 840, 1320, 375});
    form.box(model.Text7, {9000, 840, 735, 375});
    inputCaption(form, model.Label14, {7680, 1320, 1320, 375});
    form.box(model.Text8, {9000, 1320, 735, 375});
    inputCaption(form, model.Label15, {7680, 1800, 1320, 375});
    form.box(model.Text9, {9000, 1800, 735, 375});

    form.button(model.Command1, {9000, 2280, 735, 255});

    // The table: heads, one line per direction, the typed direction last.
    form.label(model.Label4, {6360, 2880, 735, 255});
    form.label(model.Label5, {7320, 2880, 600, 255});
    form.label(model.Label6, {8040, 2880, 735, 255});
    Label* captions[] = {&model.Label7,  &model.Label8,  &model.Label9,
                         &model.Label10, &model.Label11, &model.Label12};
    for (std::size_t row = 0; row < 7; ++row) {
        const int top = row < 6 ? 3240 + 360 * static_cast<int>(row) : 5760;
        if (row < 6) form.label(*captions[row], {6360, top, 735, 255});
        form.label(model.Label_phi[row], {7200, top, 720, 255});
        form.label(model.Label_theta[row], {7920, top, 720, 255});
    }
    form.box(model.Text4, {6360, 5400, 375, 270});
    form.box(model.Text5, {6720, 5400, 375, 270});
    form.box(model.Text6, {7080, 5400, 375, 270});
    // The holder tilts to the typed direction, beside its boxes and its row.
    form.label(model.LabelTilt, {7560, 5400, 2280, 255});
    form.label(model.LabelReach, {8700, 5760, 1140, 255});

    // Why a map has no points, in the free strip under the picture.
    form.follow(form.label(model.Notice, {120, 6120, 9720, 255}, kInputCaptionColor),
                Growth{false, true, true, false});

    form.menuItem(model.SaveMap);
    form.menuItem(model.Utilityshow);
}

}  // namespace quarlo::ui
