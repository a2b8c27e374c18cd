// Saves a picture of the main window with a crystal entered, for the README:
//   QT_QPA_PLATFORM=offscreen build/tests/ui/quarlo-screenshot docs/main-window.png

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>

#include "forms/application.hpp"
#include "forms/main_window.hpp"
#include "ui/form_view.hpp"
#include "ui/qt_dialogs.hpp"
#include "ui/views.hpp"

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    if (argc != 2) {
        std::fputs("usage: quarlo-screenshot FILE.png\n", stderr);
        return 2;
    }
    QTemporaryDir folder;
    quarlo::ui::QtDialogs dialogs;
    quarlo::Application app({folder.filePath("Parameter_for_Quarlo").toStdString(), &dialogs, {}});
    quarlo::ui::Views views(app);
    app.startUp();
    quarlo::MainWindow& main = app.mainWindow();
    main.show();

    // Silicon, and its 111 reflection in the d-value calculator.
    main.List5.click(226);
    main.Text1.setText("5.431");
    main.Text21.setText("1");
    main.Text22.setText("1");
    main.Text23.setText("1");
    main.Command1.click();  // its reflection list
    // A pattern with the 111 and 220 spots, indexed.
    main.Text17.setText("6.51");
    main.Text18.setText("10.62");
    main.Text19.setText("12.46");
    main.Text20.setText("0.1");
    main.Calcstart.click();
    main.Text1.setFocus();
    QApplication::processEvents();

    if (!views.view("Main")->grab().save(argv[1])) {
        std::fprintf(stderr, "quarlo-screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
