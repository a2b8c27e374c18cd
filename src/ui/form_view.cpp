#include "ui/form_view.hpp"

#include <QLayout>
#include <QPalette>

#include "ui/binding.hpp"
#include "ui/form_builder.hpp"

namespace quarlo::ui {

FormView::FormView(FormWindow& model, const FormLook& look, std::function<void()> onClose,
                   const std::function<void(FormBuilder&)>& layOut)
    : binding_(std::make_unique<WindowBinding>(model, *this, std::move(onClose))) {
    auto* area = new QWidget(this);
    area->setFixedSize(fromTwips(look.size.width()), fromTwips(look.size.height()));
    area->setAutoFillBackground(true);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, look.background);
    area->setPalette(palette);
    QFont font = area->font();
    font.setPixelSize(look.fontPixels);
    area->setFont(font);
    setCentralWidget(area);

    FormBuilder form(*this, *area, *binding_, look.size);
    layOut(form);

    // The window is as large as its client area and menu bar, no larger.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    binding_->sync();
}

FormView::~FormView() = default;

}  // namespace quarlo::ui
