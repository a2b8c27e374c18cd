#include "ui/utility_window_view.hpp"

#include <QLabel>

#include "forms/utility_window.hpp"
#include "ui/binding.hpp"
#include "ui/form_builder.hpp"

namespace quarlo::ui {
namespace {

// The client area, 7545 x 3120 twips.
constexpr QSize kAreaSize(fromTwips(7545), fromTwips(3120));
constexpr int kFontPixels = 10;
const QColor kValueBackground(224, 224, 224);

QRect twipsRect(int left, int top, int width, int height) {
    return {fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height)};
}

void showAsValue(QLabel* label) {
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, kValueBackground);
    label->setPalette(palette);
    label->setIndent(3);
}

}  // namespace

UtilityWindowView::UtilityWindowView(UtilityWindow& model) {
    binding_ = std::make_unique<WindowBinding>(model, *this, [&model] { model.hide(); });
    prepareFormSurface(*this, kAreaSize, kFontPixels);

    FormBuilder form(*this, *binding_);
    form.caption("Angle between two directions expressed by polar coodinates",
                 twipsRect(120, 120, 6720, 270));
    form.labelledBox(model.Text1, "phi1=", twipsRect(960, 480, 615, 270), kOutputCaptionColor);
    form.labelledBox(model.Text2, "theta1=", twipsRect(2280, 480, 615, 270), kOutputCaptionColor);
    form.labelledBox(model.Text3, "phi2=", twipsRect(960, 840, 615, 270), kOutputCaptionColor);
    form.labelledBox(model.Text4, "theta2=", twipsRect(2280, 840, 615, 270), kOutputCaptionColor);
    // The result is wider than its place once it holds a number.
    QLabel* angle = form.label(model.Label6, twipsRect(3360, 600, 4000, 375));
    QFont angleFont = angle->font();
    angleFont.setPointSize(12);
    angle->setFont(angleFont);

    form.line(fromTwips(120, 1320), fromTwips(6840, 1320));

    form.caption("Acceleration voltage vs. Wave length for electron ",
                 twipsRect(120, 1560, 6720, 270));
    form.labelledBox(model.Text5, "Vacc(V)=", twipsRect(1080, 2040, 1335, 375),
                     kOutputCaptionColor);
    const QRect wavelength = twipsRect(3720, 2040, 1335, 375);
    form.captionBefore("lambda(A)=", wavelength);
    showAsValue(form.label(model.Label10, wavelength));
    form.labelledBox(model.Text6, "lambda(A)=", twipsRect(1080, 2520, 1335, 375),
                     kOutputCaptionColor);
    const QRect voltage = twipsRect(3720, 2520, 1335, 375);
    form.captionBefore("Vacc(V)=", voltage);
    showAsValue(form.label(model.Label11, voltage));

    binding_->sync();
}

UtilityWindowView::~UtilityWindowView() = default;

}  // namespace quarlo::ui
