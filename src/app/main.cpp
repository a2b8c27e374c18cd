// quarlo: the Qt program. Builds the application model and its windows and
// runs the event loop.

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "common/version.hpp"
#include "forms/application.hpp"
#include "forms/main_window.hpp"
#include "ui/preferences.hpp"
#include "ui/qt_dialogs.hpp"
#include "ui/qt_image_files.hpp"
#include "ui/qt_picture_files.hpp"
#include "ui/thread_job_runner.hpp"
#include "ui/views.hpp"

namespace {

// Qt ends the program with a fatal message, and a core dump, when no
// platform plugin can open a display: no X server or Wayland compositor to
// reach. While the Qt application is being made, such a message is replaced
// by one that says what to do, and the program ends with status 1.
QtMessageHandler qtMessageHandler = nullptr;
const char* programPath = "quarlo";

void reportMissingDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        qtMessageHandler(type, context, text);  // Qt's reasons, as Qt prints them
        return;
    }
    std::fprintf(stderr,
                 "quarlo: no display could be opened.\n"
                 "Start it in a desktop session, or under a virtual display with:  "
                 "xvfb-run -a %s\n",
                 programPath);
    std::fflush(stderr);
    // The Qt application is half made: end without running any destructor.
    std::_Exit(1);
}

std::filesystem::path parameterFilePath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    return std::filesystem::path(folder.toStdString()) / "Parameter_for_Quarlo";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("quarlo %s\n", QUARLO_VERSION);
        return 0;
    }
    if (argc > 0) programPath = argv[0];
    qtMessageHandler = qInstallMessageHandler(reportMissingDisplay);
    QApplication qtApp(argc, argv);
    qInstallMessageHandler(qtMessageHandler);
    // Without an organization name the configuration folder is ~/.config/Quarlo.
    QApplication::setApplicationName("Quarlo");

    // Window positions and the last folders, beside the parameter file but
    // never in it.
    const std::filesystem::path parameterFile = parameterFilePath();
    quarlo::ui::Preferences preferences(
        QString::fromStdString((parameterFile.parent_path() / "preferences.ini").string()));
    quarlo::ui::QtDialogs dialogs(&preferences);
    quarlo::ui::QtPictureFiles pictureFiles;
    quarlo::ui::QtImageFiles imageFiles;
    // Long computations run on worker threads; made before the application
    // so that it outlives the windows that use it.
    quarlo::ui::ThreadJobRunner jobRunner;
    quarlo::Application app({parameterFile, &dialogs, [] { QApplication::quit(); }, &pictureFiles,
                             &imageFiles, &jobRunner});
    quarlo::ui::Views views(app, &preferences);
    app.startUp();
    app.mainWindow().show();
    return QApplication::exec();
}
