#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/signal.hpp"

namespace quarlo {

class FormWindow;

// What every control has: its name, its window, and whether it is shown.
class Control {
  public:
    Control(FormWindow& window, std::string name);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    const std::string& name() const { return name_; }
    FormWindow& window() const { return window_; }

    bool visible() const { return visible_; }
    void setVisible(bool visible);

    // Asks the window to move the keyboard focus here.
    void setFocus();

    // Anything shown by the control changed; the window layer redraws it.
    Signal<> displayChanged;

  private:
    FormWindow& window_;
    std::string name_;
    bool visible_ = true;
};

// A single-line text box. Setting a text that differs from the current one
// runs the change handler at once, before the writer goes on; setting the
// same text does nothing, which ends the mirrors between windows after one
// echo.
class TextBox : public Control {
  public:
    using Control::Control;

    const std::string& text() const { return text_; }
    void setText(std::string_view text);

    // The Enter key: runs the Enter handlers when there are any and reports
    // whether the key was consumed (never inserted into the box).
    bool pressEnter();

    // Any key pressed in the box, before the key has its effect on the text
    // (and before the Enter handling of an Enter key).
    void pressKey() { keyPressed.emit(); }

    Signal<> changed;       // the text changed
    Signal<> enterPressed;  // Enter was pressed; connecting makes the box consume it
    Signal<> keyPressed;    // a key arrives; emitted by pressKey

  private:
    std::string text_;
};

// A label whose caption the program sets.
class Label : public Control {
  public:
    Label(FormWindow& window, std::string name, std::string caption = {});
    const std::string& caption() const { return caption_; }
    void setCaption(std::string_view caption);

  private:
    std::string caption_;
};

// A list box of text lines; a click selects a line and runs the handler.
class ListBox : public Control {
  public:
    using Control::Control;

    const std::vector<std::string>& items() const { return items_; }
    void clear();
    void addItem(std::string item);
    void setItems(std::vector<std::string> items);
    int listIndex() const { return listIndex_; }  // -1 when nothing is selected
    void click(int index);

    Signal<> clicked;

  private:
    std::vector<std::string> items_;
    int listIndex_ = -1;
};

// A drop-down list. An editable one keeps any typed text; a non-editable one
// only takes the text of one of its items, which selects that item.
class ComboBox : public Control {
  public:
    ComboBox(FormWindow& window, std::string name, bool editable);

    bool editable() const { return editable_; }
    const std::vector<std::string>& items() const { return items_; }
    void addItem(std::string item);
    const std::string& text() const { return text_; }
    int listIndex() const { return listIndex_; }

    // The user (or the program) chooses item `index`: emits clicked.
    void choose(int index);
    // Sets the text: in a non-editable list, chooses the item with that text
    // (other texts are ignored); in an editable one, emits changed.
    void setText(std::string_view text);

    Signal<> clicked;
    Signal<> changed;

  private:
    bool editable_;
    std::vector<std::string> items_;
    std::string text_;
    int listIndex_ = -1;
};

class CheckBox : public Control {
  public:
    CheckBox(FormWindow& window, std::string name, std::string caption);
    const std::string& caption() const { return caption_; }
    bool checked() const { return checked_; }
    // A click or a program write: emits clicked when the value changes.
    void setChecked(bool checked);

    Signal<> clicked;

  private:
    std::string caption_;
    bool checked_ = false;
};

// A group of option buttons of which at most one is chosen.
class OptionGroup : public Control {
  public:
    OptionGroup(FormWindow& window, std::string name, std::vector<std::string> captions);
    const std::vector<std::string>& captions() const { return captions_; }
    int selected() const { return selected_; }  // -1 when none is chosen
    // Choosing an option emits clicked, also when it was already chosen.
    void choose(int index);

    Signal<> clicked;

  private:
    std::vector<std::string> captions_;
    int selected_ = -1;
};

class CommandButton : public Control {
  public:
    CommandButton(FormWindow& window, std::string name, std::string caption);
    const std::string& caption() const { return caption_; }
    void click();

    Signal<> clicked;

  private:
    std::string caption_;
};

// A menu item; a top-level item may act by itself.
class MenuAction : public Control {
  public:
    MenuAction(FormWindow& window, std::string name, std::string caption);
    const std::string& caption() const { return caption_; }
    void trigger();

    Signal<> triggered;

  private:
    std::string caption_;
};

}  // namespace quarlo
