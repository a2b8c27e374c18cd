#pragma once

#include <QPointer>
#include <QSignalBlocker>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QObject;
class QRadioButton;
class QWidget;

namespace quarlo {

class CheckBox;
class ComboBox;
class CommandButton;
class Control;
class FormWindow;
class Label;
class ListBox;
class MenuAction;
class OptionGroup;
class TextBox;

namespace ui {

// Every model-to-widget write goes through here: the widget's own signals are
// blocked while it is written, so a program write never comes back to the
// model as if the user had made it.
template <typename Widget, typename Write>
void writeQuietly(Widget* widget, Write&& write) {
    const QSignalBlocker blocker(widget);
    write(widget);
}

// Ties one window model to its Qt window and each model control to its Qt
// widget: model changes are shown in the widget, user edits go to the model.
// The window follows the model's visibility, focus requests and busy pointer;
// closing it from its title bar runs `onClose`.
//
// The model must outlive the widgets. The model keeps the slots connected
// here for its whole life, so they hold only guarded widget pointers and
// shared state: destroying the Qt window first is safe.
class WindowBinding {
  public:
    WindowBinding(FormWindow& model, QWidget& window, std::function<void()> onClose);
    WindowBinding(const WindowBinding&) = delete;
    WindowBinding& operator=(const WindowBinding&) = delete;

    void bind(TextBox& box, QLineEdit* edit);
    void bind(Label& label, QLabel* widget);
    void bind(ListBox& list, QListWidget* widget);
    void bind(ComboBox& combo, QComboBox* widget);
    void bind(CheckBox& check, QCheckBox* widget);
    void bind(OptionGroup& group, QWidget* frame, const std::vector<QRadioButton*>& options);
    void bind(CommandButton& button, QAbstractButton* widget);
    void bind(MenuAction& action, QAction* widget);

    // Brings the window to the model's current visibility and focus, for
    // models that were already running before their window was built.
    void sync();

  private:
    void remember(Control& control, QWidget* widget);

    FormWindow& model_;
    QPointer<QWidget> window_;
    // Which widget takes the focus for a control; shared with the model's
    // focus slot so that it stays valid after this object is gone.
    using FocusTargets = std::unordered_map<const Control*, QPointer<QWidget>>;
    std::shared_ptr<FocusTargets> focusTargets_ = std::make_shared<FocusTargets>();
};

}  // namespace ui
}  // namespace quarlo
