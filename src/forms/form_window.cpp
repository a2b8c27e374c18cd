/*
 * Keeps a window's shown, focus, busy and working state, emitting a signal whenever the window
 * layer must follow a change; background work is tracked as shared Progress records whose slowest
 * fraction is the window's progress.
 */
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

// No running work gives 1; fractions 0.4 and 0.7 give 0.4; any negative fraction gives -1 at once.
double FormWindow::progress() const {
    double least = 1;
    for (const auto& work : works_) {
        const double done = work->fraction();
        if (done < 0) return -1;
        if (done < least) least = done;
    }
    return least;
}

void FormWindow::workStarted(std::shared_ptr<const Progress> work) {
    works_.push_back(std::move(work));
    // Only the first work started turns working on.
    if (works_.size() == 1) workingChanged.emit(true);
}

void FormWindow::workEnded(const Progress* work) {
    const std::size_t before = works_.size();
    std::erase_if(works_, [work](const auto& w) { return w.get() == work; });
    // An unknown pointer changes nothing, and working turns off only when the last work ends.
    if (before > 0 && works_.empty()) workingChanged.emit(false);
}

Control* FormWindow::control(std::string_view name) const {
    // With duplicate names the first registered control wins.
    for (Control* c : controls_)
        if (c->name() == name) return c;
    return nullptr;
}

void FormWindow::registerControl(Control& control) {
    controls_.push_back(&control);
}

}  // namespace quarlo
