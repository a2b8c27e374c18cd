// quarlo: the Qt program. Builds the application model and its windows and
// runs the event loop.

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

#include "forms/application.hpp"
#include "forms/main_window.hpp"
#include "ui/qt_dialogs.hpp"
#include "ui/qt_picture_files.hpp"
#include "ui/views.hpp"

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt aborts when it cannot reach a display; say what to do instead.
bool hasDisplay() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM");
}

std::filesystem::path parameterFilePath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    return std::filesystem::path(folder.toStdString()) / "Parameter_for_Quarlo";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!hasDisplay()) {
        std::fputs(
            "quarlo: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
            "Start it under a virtual display with:  xvfb-run -a build/src/app/quarlo\n",
            stderr);
        return 1;
    }

    QApplication qtApp(argc, argv);
    // Without an organization name the configuration folder is ~/.config/Quarlo.
    QApplication::setApplicationName("Quarlo");

    quarlo::ui::QtDialogs dialogs;
    quarlo::ui::QtPictureFiles pictureFiles;
    quarlo::Application app(
        {parameterFilePath(), &dialogs, [] { QApplication::quit(); }, &pictureFiles});
    quarlo::ui::Views views(app);
    app.startUp();
    app.mainWindow().show();
    return QApplication::exec();
}
