#include "ui/image_window_view.hpp"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>

#include "forms/image_window.hpp"
#include "ui/binding.hpp"
#include "ui/form_builder.hpp"

namespace quarlo::ui {
namespace {

// The client area, 12315 x 10230 twips.
constexpr QSize kAreaSize(fromTwips(12315), fromTwips(10230));
constexpr int kFontPixels = 10;

QRect twipsRect(int left, int top, int width, int height) {
    return {fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height)};
}

}  // namespace

ImageWindowView::ImageWindowView(ImageWindow& model) : model_(model) {
    binding_ = std::make_unique<WindowBinding>(model, *this, [&model] { model.hide(); });

    auto* area = new QWidget(this);
    prepareFormSurface(*area, kAreaSize, kFontPixels);
    setCentralWidget(area);

    FormBuilder form(*area, *binding_);
    buildConstants(form);
    buildMenus();

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    binding_->sync();
}

ImageWindowView::~ImageWindowView() = default;

void ImageWindowView::buildConstants(FormBuilder& form) {
    // Two-word captions stand in two lines left of their boxes; the boxes
    // sit a little right of their drawn place to make room for them.
    const auto wrapped = [&form](const QString& text, int top) {
        QLabel* label = form.caption(text, twipsRect(0, top, 630, 420), kInputCaptionColor,
                                     Qt::AlignRight | Qt::AlignVCenter);
        label->setWordWrap(true);
    };
    wrapped("wave length=", 4365);
    form.box(model_.Text15, twipsRect(660, 4440, 735, 270));
    form.caption("A", twipsRect(1440, 4440, 300, 270), kInputCaptionColor);
    wrapped("camera length=", 4845);
    form.box(model_.Text16, twipsRect(660, 4920, 735, 270));
    form.caption("mm", twipsRect(1440, 4920, 450, 270), kInputCaptionColor);
    form.labelledBox(model_.Text36, "C.C=", twipsRect(660, 5280, 735, 270), kInputCaptionColor);
    form.labelledBox(model_.Text30, "Image_Mag=", twipsRect(1080, 5640, 855, 270),
                     kInputCaptionColor);
    form.caption("ENT->SAVE", twipsRect(1080, 5940, 900, 240), kInputCaptionColor);
}

void ImageWindowView::buildMenus() {
    auto* close = new QAction(this);
    binding_->bind(model_.Close, close);
    menuBar()->addAction(close);
}

}  // namespace quarlo::ui
