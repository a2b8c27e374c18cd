#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <deque>
#include <string>
#include <vector>

#include "forms/application.hpp"
#include "forms/dialogs.hpp"
#include "forms/main_window.hpp"
#include "scripted_dialogs.hpp"
#include "ui/form_view.hpp"
#include "ui/views.hpp"

namespace quarlo::test {

using quarlo::ScriptedDialogs;

// The program as it starts: the application model with its Qt windows, the
// parameter file in a fresh temporary folder, the main window shown.
class GuiFixture {
  public:
    GuiFixture()
        : app_({folder_.filePath("Parameter_for_Quarlo").toStdString(), &dialogs_,
                [this] { ++quitCount_; }}),
          views_(app_) {
        app_.startUp();
        app_.mainWindow().show();
    }

    Application& app() { return app_; }
    ui::Views& views() { return views_; }
    // The window of a model, or null while the model does not exist yet.
    ui::FormView* view(const char* name) { return views_.view(name); }
    ScriptedDialogs& dialogs() { return dialogs_; }
    int quitCount() const { return quitCount_; }

  private:
    QTemporaryDir folder_;
    ScriptedDialogs dialogs_;
    int quitCount_ = 0;
    Application app_;
    ui::Views views_;  // destroyed before the models it shows
};

// The child of `window` named after a model control.
template <typename Widget>
Widget* child(QWidget* window, const char* name) {
    auto* widget = window->findChild<Widget*>(name);
    if (!widget) qFatal("no widget named %s", name);
    return widget;
}

// Makes `window` the active window so that it takes the keyboard focus.
inline bool activate(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Types into a line edit as the user would: focus, then key by key.
inline void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

}  // namespace quarlo::test
