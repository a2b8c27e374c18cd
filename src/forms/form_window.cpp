#include "forms/form_window.hpp"

#include "forms/controls.hpp"

namespace quarlo {

FormWindow::FormWindow(std::string name, std::string caption)
    : name_(std::move(name)), caption_(std::move(caption)) {}

void FormWindow::show() {
    // Also when already shown: the window layer then brings it to the front.
    visible_ = true;
    visibilityChanged.emit();
}

void FormWindow::hide() {
    if (!visible_) return;
    visible_ = false;
    visibilityChanged.emit();
}

void FormWindow::focus(Control& control) {
    focused_ = &control;
    focusRequested.emit(control);
}

void FormWindow::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    busyChanged.emit(busy);
}

Control* FormWindow::control(std::string_view name) const {
    for (Control* c : controls_)
        if (c->name() == name) return c;
    return nullptr;
}

void FormWindow::registerControl(Control& control) {
    controls_.push_back(&control);
}

}  // namespace quarlo
