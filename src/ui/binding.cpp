#include "ui/binding.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "forms/controls.hpp"
#include "forms/form_window.hpp"

namespace quarlo::ui {
namespace {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

void showVisibility(QWidget* widget, const Control& control) {
    if (widget->isHidden() == control.visible()) widget->setVisible(control.visible());
}

// Reports every key that types a character (Enter and Backspace too, not
// the cursor keys or a modifier alone) to the box before it takes effect,
// then hands Return and Enter to the box's Enter handling; a handled key
// never reaches the line edit.
class KeyFilter : public QObject {
  public:
    KeyFilter(TextBox& box, QObject* parent) : QObject(parent), box_(box) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* press = static_cast<QKeyEvent*>(event);
            if (!press->text().isEmpty()) box_.pressKey();
            const int key = press->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return box_.pressEnter();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    TextBox& box_;
};

// Tells a list binding whether the mouse button is down on the list, so that
// a selection change made by the mouse waits for the click instead of being
// reported twice.
class MouseDownFilter : public QObject {
  public:
    MouseDownFilter(std::shared_ptr<bool> down, QObject* parent)
        : QObject(parent), down_(std::move(down)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) *down_ = true;
        if (event->type() == QEvent::MouseButtonRelease) *down_ = false;
        return QObject::eventFilter(watched, event);
    }

  private:
    std::shared_ptr<bool> down_;
};

// Tells a list binding that a key press is being handled by the list: only
// then is a move of its current line the user's choice. The list moves its
// current line by itself too (to the first line when it takes the focus
// without one), which chooses nothing.
class KeyDownFilter : public QObject {
  public:
    KeyDownFilter(std::shared_ptr<bool> down, QObject* parent)
        : QObject(parent), down_(std::move(down)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || *down_) return QObject::eventFilter(watched, event);
        // The list handles the key here, with the flag up, and nobody else.
        *down_ = true;
        watched->event(event);
        *down_ = false;
        return true;
    }

  private:
    std::shared_ptr<bool> down_;
};

// Runs an action when the user closes the window from its title bar.
class CloseFilter : public QObject {
  public:
    CloseFilter(std::function<void()> onClose, QObject* parent)
        : QObject(parent), onClose_(std::move(onClose)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && onClose_) onClose_();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> onClose_;
};

// Moves the keyboard focus to a control's widget. A box's text is selected,
// as the Tab key does, so that typing replaces the value instead of adding
// to it.
void giveFocus(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
}

void removeLastRow(QListWidget* list) {
    delete list->takeItem(list->count() - 1);
}
void removeLastRow(QComboBox* combo) {
    combo->removeItem(combo->count() - 1);
}

// Brings the widget's rows from `shown` to `items`, touching only the rows
// after the unchanged beginning: lists grow one line at a time while they
// are built.
template <typename Widget>
void showRows(Widget* widget, std::vector<std::string>& shown,
              const std::vector<std::string>& items) {
    size_t same = 0;
    while (same < shown.size() && same < items.size() && shown[same] == items[same]) ++same;
    if (same == 0)
        widget->clear();
    else
        while (static_cast<size_t>(widget->count()) > same) removeLastRow(widget);
    for (size_t i = same; i < items.size(); ++i) widget->addItem(qText(items[i]));
    shown = items;
}

}  // namespace

WindowBinding::WindowBinding(FormWindow& model, QWidget& window, std::function<void()> onClose)
    : model_(model), window_(&window) {
    window.setObjectName(qText(model.name()));
    window.setWindowTitle(qText(model.caption()));
    window.installEventFilter(new CloseFilter(std::move(onClose), &window));

    model.visibilityChanged.connect([&model, window = window_] {
        if (!window) return;
        if (model.visible()) {
            window->show();
            window->raise();
            window->activateWindow();
        } else {
            window->hide();
        }
    });
    model.focusRequested.connect([targets = focusTargets_](Control& control) {
        const auto found = targets->find(&control);
        if (found != targets->end() && found->second) giveFocus(found->second);
    });
    model.busyChanged.connect([window = window_](bool busy) {
        if (!window) return;
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

void WindowBinding::remember(Control& control, QWidget* widget) {
    if (widget->objectName().isEmpty()) widget->setObjectName(qText(control.name()));
    (*focusTargets_)[&control] = widget;
}

void WindowBinding::sync() {
    if (!window_) return;
    window_->setVisible(model_.visible());
    if (Control* focused = model_.focused()) {
        const auto found = focusTargets_->find(focused);
        if (found != focusTargets_->end() && found->second) giveFocus(found->second);
    }
}

void WindowBinding::bind(TextBox& box, QLineEdit* edit) {
    const auto show = [&box, edit = QPointer<QLineEdit>(edit)] {
        if (!edit) return;
        writeQuietly(edit.data(), [&box](QLineEdit* e) {
            // Only a different text is written: rewriting the text the user
            // is typing would move the cursor to the end.
            const QString text = qText(box.text());
            if (e->text() != text) e->setText(text);
            showVisibility(e, box);
        });
    };
    box.displayChanged.connect(show);
    show();
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [&box](const QString& text) { box.setText(text.toStdString()); });
    edit->installEventFilter(new KeyFilter(box, edit));
    remember(box, edit);
}

void WindowBinding::bind(Label& label, QLabel* widget) {
    widget->setTextFormat(Qt::PlainText);
    const auto show = [&label, widget = QPointer<QLabel>(widget)] {
        if (!widget) return;
        writeQuietly(widget.data(), [&label](QLabel* w) {
            w->setText(qText(label.caption()));
            showVisibility(w, label);
        });
    };
    label.displayChanged.connect(show);
    show();
    remember(label, widget);
}

void WindowBinding::bind(ListBox& list, QListWidget* widget) {
    auto shown = std::make_shared<std::vector<std::string>>();
    const auto show = [&list, shown, widget = QPointer<QListWidget>(widget)] {
        if (!widget) return;
        writeQuietly(widget.data(), [&list, &shown](QListWidget* w) {
            showRows(w, *shown, list.items());
            if (w->currentRow() != list.listIndex()) w->setCurrentRow(list.listIndex());
            showVisibility(w, list);
        });
    };
    list.displayChanged.connect(show);
    show();

    // A mouse click always counts, also on the line already chosen; the arrow
    // keys count when they move to another line. Nothing else does: neither
    // the focus arriving nor a refill.
    auto mouseDown = std::make_shared<bool>(false);
    auto keyDown = std::make_shared<bool>(false);
    widget->viewport()->installEventFilter(new MouseDownFilter(mouseDown, widget));
    widget->installEventFilter(new KeyDownFilter(keyDown, widget));
    QObject::connect(widget, &QListWidget::itemClicked, widget,
                     [&list, widget](QListWidgetItem* item) { list.click(widget->row(item)); });
    QObject::connect(widget, &QListWidget::currentRowChanged, widget,
                     [&list, mouseDown, keyDown](int row) {
                         if (*keyDown && !*mouseDown && row >= 0 && row != list.listIndex())
                             list.click(row);
                     });
    remember(list, widget);
}

void WindowBinding::bind(ComboBox& combo, QComboBox* widget) {
    widget->setEditable(combo.editable());
    widget->setInsertPolicy(QComboBox::NoInsert);
    auto shown = std::make_shared<std::vector<std::string>>();
    const auto show = [&combo, shown, widget = QPointer<QComboBox>(widget)] {
        if (!widget) return;
        writeQuietly(widget.data(), [&combo, &shown](QComboBox* w) {
            showRows(w, *shown, combo.items());
            if (w->currentIndex() != combo.listIndex()) w->setCurrentIndex(combo.listIndex());
            const QString text = qText(combo.text());
            if (combo.editable() && w->currentText() != text) w->setEditText(text);
            showVisibility(w, combo);
        });
    };
    combo.displayChanged.connect(show);
    show();
    QObject::connect(widget, &QComboBox::activated, widget,
                     [&combo](int index) { combo.choose(index); });
    if (QLineEdit* edit = widget->lineEdit())
        QObject::connect(edit, &QLineEdit::textEdited, widget,
                         [&combo](const QString& text) { combo.setText(text.toStdString()); });
    remember(combo, widget);
}

void WindowBinding::bind(CheckBox& check, QCheckBox* widget) {
    widget->setText(qText(check.caption()));
    const auto show = [&check, widget = QPointer<QCheckBox>(widget)] {
        if (!widget) return;
        writeQuietly(widget.data(), [&check](QCheckBox* w) {
            w->setChecked(check.checked());
            showVisibility(w, check);
        });
    };
    check.displayChanged.connect(show);
    show();
    QObject::connect(widget, &QCheckBox::clicked, widget,
                     [&check](bool checked) { check.setChecked(checked); });
    remember(check, widget);
}

void WindowBinding::bind(OptionGroup& group, QWidget* frame,
                         const std::vector<QRadioButton*>& options) {
    std::vector<QPointer<QRadioButton>> guarded;
    for (size_t i = 0; i < options.size(); ++i) {
        QRadioButton* option = options[i];
        if (i < group.captions().size()) option->setText(qText(group.captions()[i]));
        guarded.emplace_back(option);
        QObject::connect(option, &QRadioButton::clicked, option,
                         [&group, index = static_cast<int>(i)] { group.choose(index); });
    }
    const auto show = [&group, guarded, frame = QPointer<QWidget>(frame)] {
        for (size_t i = 0; i < guarded.size(); ++i) {
            if (!guarded[i]) continue;
            writeQuietly(guarded[i].data(),
                         [checked = group.selected() == static_cast<int>(i)](QRadioButton* option) {
                             // Exclusive buttons cannot all be cleared; "none chosen" is a
                             // state of the group.
                             option->setAutoExclusive(false);
                             option->setChecked(checked);
                             option->setAutoExclusive(true);
                         });
        }
        if (frame) showVisibility(frame, group);
    };
    group.displayChanged.connect(show);
    show();
    remember(group, frame);
}

void WindowBinding::bind(CommandButton& button, QAbstractButton* widget) {
    widget->setText(qText(button.caption()));
    const auto show = [&button, widget = QPointer<QAbstractButton>(widget)] {
        if (widget)
            writeQuietly(widget.data(),
                         [&button](QAbstractButton* w) { showVisibility(w, button); });
    };
    button.displayChanged.connect(show);
    show();
    QObject::connect(widget, &QAbstractButton::clicked, widget, [&button] { button.click(); });
    remember(button, widget);
}

void WindowBinding::bind(MenuAction& action, QAction* widget) {
    widget->setText(qText(action.caption()));
    widget->setObjectName(qText(action.name()));
    const auto show = [&action, widget = QPointer<QAction>(widget)] {
        if (widget)
            writeQuietly(widget.data(), [&action](QAction* w) { w->setVisible(action.visible()); });
    };
    action.displayChanged.connect(show);
    show();
    QObject::connect(widget, &QAction::triggered, widget, [&action] { action.trigger(); });
}

}  // namespace quarlo::ui
