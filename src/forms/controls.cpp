/*
 * Implements the control models the window layer draws: each control registers with its window on
 * construction and reports changes through signals. Setters compare with the current value and
 * return silently when nothing changed. When a value does change, displayChanged fires before
 * changed or clicked, so the redraw request precedes any handler that writes further controls.
 * Indexed choose and click calls ignore indices outside the item list.
 */
#include "forms/controls.hpp"

#include "forms/form_window.hpp"

namespace quarlo {

Control::Control(FormWindow& window, std::string name) : window_(window), name_(std::move(name)) {
    window_.registerControl(*this);
}

void Control::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    displayChanged.emit();
}

void Control::setFocus() {
    window_.focus(*this);
}

// This order keeps mirrors finite: a "200" written into one box makes its changed handler write
// "200" into the mirrored box, whose handler writes it back here, where the equal text returns at
// once.
void TextBox::setText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    displayChanged.emit();
    changed.emit();
}

// With no handler connected it returns false, so the key goes on to the box; connecting any
// handler makes Enter consumed.
bool TextBox::pressEnter() {
    if (enterPressed.empty()) return false;
    enterPressed.emit();
    return true;
}

Label::Label(FormWindow& window, std::string name, std::string caption)
    : Control(window, std::move(name)), caption_(std::move(caption)) {}

void Label::setCaption(std::string_view caption) {
    if (caption == caption_) return;
    caption_ = caption;
    displayChanged.emit();
}

void ListBox::clear() {
    items_.clear();
    listIndex_ = -1;
    displayChanged.emit();
}

void ListBox::addItem(std::string item) {
    items_.push_back(std::move(item));
    displayChanged.emit();
}

void ListBox::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    listIndex_ = -1;
    displayChanged.emit();
}

// Unlike setText there is no equality check: clicking the line already selected emits clicked
// again.
void ListBox::click(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    listIndex_ = index;
    displayChanged.emit();
    clicked.emit();
}

ComboBox::ComboBox(FormWindow& window, std::string name, bool editable)
    : Control(window, std::move(name)), editable_(editable) {}

void ComboBox::addItem(std::string item) {
    items_.push_back(std::move(item));
    displayChanged.emit();
}

// The item's text is copied in without emitting changed; clicked fires even when the index is
// already chosen.
void ComboBox::choose(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    listIndex_ = index;
    text_ = items_[static_cast<size_t>(index)];
    displayChanged.emit();
    clicked.emit();
}

// A non-editable list hands a matching text to choose, so clicked fires even for the current item;
// for an editable one, listIndex ends on the last matching item, or -1.
void ComboBox::setText(std::string_view text) {
    if (!editable_) {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == text) return choose(static_cast<int>(i));
        return;
    }
    if (text == text_) return;
    text_ = text;
    listIndex_ = -1;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == text) listIndex_ = static_cast<int>(i);
    displayChanged.emit();
    changed.emit();
}

CheckBox::CheckBox(FormWindow& window, std::string name, std::string caption)
    : Control(window, std::move(name)), caption_(std::move(caption)) {}

void CheckBox::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    displayChanged.emit();
    clicked.emit();
}

OptionGroup::OptionGroup(FormWindow& window, std::string name, std::vector<std::string> captions)
    : Control(window, std::move(name)), captions_(std::move(captions)) {}

void OptionGroup::choose(int index) {
    if (index < 0 || index >= static_cast<int>(captions_.size())) return;
    selected_ = index;
    displayChanged.emit();
    clicked.emit();
}

CommandButton::CommandButton(FormWindow& window, std::string name, std::string caption)
    : Control(window, std::move(name)), caption_(std::move(caption)) {}

void CommandButton::click() {
    clicked.emit();
}

MenuAction::MenuAction(FormWindow& window, std::string name, std::string caption)
    : Control(window, std::move(name)), caption_(std::move(caption)) {}

void MenuAction::trigger() {
    triggered.emit();
}

}  // namespace quarlo
