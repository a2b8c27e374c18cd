// The calculated-pattern window on screen: opened by the main window's
// "Pattern" button and by a click on a solution, its captionless buttons
// found by their names, presses read out in film millimetres, rings drawn
// on top, and the picture saved as a BMP file.

#include "ui/pattern_window_view.hpp"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "crystal/main_state.hpp"
#include "forms/application.hpp"
#include "forms/main_window.hpp"
#include "forms/pattern_window.hpp"
#include "gui_fixture.hpp"
#include "pattern/pattern_readout.hpp"
#include "scripted_dialogs.hpp"
#include "ui/form_view.hpp"
#include "ui/picture_view.hpp"
#include "ui/qt_picture_files.hpp"
#include "ui/views.hpp"

namespace quarlo::test {
namespace {

// The program with pictures written by the Qt writer and silicon typed
// into the main window, looking down [1 1 1].
class PatternProgram {
  public:
    // Members are built in declaration order, not in initializer-list order. folder_, dialogs_ and
    // pictureFiles_ come before app_, whose settings use the folder's path and both addresses;
    // views_ comes after and is built on app_.
    PatternProgram()
        : app_({folder_.filePath("Parameter_for_Quarlo").toStdString(), &dialogs_, [] {},
                &pictureFiles_}),
          views_(app_) {
        // startUp runs before any control is written, and the main window is shown before the
        // tests press its buttons.
        app_.startUp();
        MainWindow& main = app_.mainWindow();
        main.show();
        // Group 227 with a = 5.43, and u, v, w all set to 1, give the [1 1 1] zone of silicon.
        main.Text7.setText("227");
        main.Text1.setText("5.43");
        for (TextBox* box : {&main.Text26, &main.Text27, &main.Text28}) box->setText("1");
    }

    Application& app() { return app_; }
    PatternWindow& pattern() { return app_.patternWindow(); }
    // This returns null for a window that has not been shown yet, as the first test checks before
    // Pattern is pressed.
    ui::FormView* view(const char* name) { return views_.view(name); }
    // Presses the main window's "Pattern" button; the pattern window.
    ui::FormView* open() {
        QTest::mouseClick(child<QPushButton>(view("Main"), "Command2"), Qt::LeftButton);
        return view("Pattern");
    }
    ScriptedDialogs& dialogs() { return dialogs_; }
    // Paths lie under the temporary folder; file("") is the folder itself.
    QString file(const char* name) const { return folder_.filePath(name); }

  private:
    QTemporaryDir folder_;
    ScriptedDialogs dialogs_;
    ui::QtPictureFiles pictureFiles_;
    Application app_;
    ui::Views views_;
};

QImage shown(QWidget* view) {
    // grab renders the widget as it is shown on screen, so the checks see the painted pixels, not
    // the model's drawing.
    return child<ui::PictureView>(view, "Picture1")->grab().toImage();
}

// Whether any pixel of `image` has `colour`.
bool holds(const QImage& image, QColor colour) {
    // The scan runs row by row and stops at the first match; an empty image gives false.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

QPushButton* buttonNamed(QWidget* view, const QString& accessibleName) {
    // Returns the first button with this accessible name, or null so that the caller's QVERIFY2
    // can name the missing one.
    for (QPushButton* button : view->findChildren<QPushButton*>())
        if (button->accessibleName() == accessibleName) return button;
    return nullptr;
}

}  // namespace

class PatternWindowViewTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void patternButtonShowsTheDrawnPattern() {
        PatternProgram p;
        // The pattern window has no view until Pattern is first pressed.
        QVERIFY(!p.view("Pattern"));
        ui::FormView* view = p.open();
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QCOMPARE(view->windowTitle(), QString("Calculated Pattern"));
        QCOMPARE(view->centralWidget()->size(), QSize(691, 575));
        auto* picture = child<ui::PictureView>(view, "Picture1");
        // The picture is square and sits below a 24-pixel strip at the top.
        QCOMPARE(picture->geometry(), QRect(0, 24, 543, 543));
        const QImage image = shown(view);
        // The centre pixel is (543 − 1)/2 = 271 on both axes.
        QCOMPARE(image.pixelColor(271, 271), QColor(Qt::black));  // the direct beam
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
        QCOMPARE(child<QLineEdit>(view, "Text3")->text(), QString("1."));
        QCOMPARE(child<QLineEdit>(view, "Text1")->text(), QString("40.8"));
        QCOMPARE(child<QLabel>(view, "Label11")->text(), QString("2.911"));
        QCOMPARE(child<QLabel>(view, "Label6")->text(), QString("aperture(A-1)="));
    }

    void menusAsTheWindowHasThem() {
        PatternProgram p;
        ui::FormView* view = p.open();
        QCOMPARE(child<QAction>(view, "ISAVE")->text(), QString("PATTERN SAVE"));
        QStringList titles;
        for (QAction* action : view->menuBar()->actions()) titles << action->text();
        // The first menu-bar entry is the ISAVE action itself.
        QCOMPARE(titles, (QStringList{"PATTERN SAVE", "Others", "ZaxisMap"}));
        QStringList others;
        for (QAction* action : view->menuBar()->actions()[1]->menu()->actions())
            others << action->text();
        QCOMPARE(others, (QStringList{"Diffraction size", "Rotation angle pitch", "UVW increment",
                                      "Font size", "Image size", "hkl max", "HOLZ max"}));
        QStringList map;
        for (QAction* action : view->menuBar()->actions()[2]->menu()->actions())
            map << action->text();
        QCOMPARE(map, (QStringList{"Show", "hide"}));
    }

    // The buttons without caption are found by what they do.
    void captionlessButtonsHaveNames() {
        PatternProgram p;
        ui::FormView* view = p.open();
        const QStringList names = {"Raise u by the increment",
                                   "Lower u by the increment",
                                   "Raise v by the increment",
                                   "Lower v by the increment",
                                   "Raise w by the increment",
                                   "Lower w by the increment",
                                   "Rotate clockwise by a fifth step",
                                   "Rotate clockwise by five steps",
                                   "Rotate anticlockwise by a fifth step",
                                   "Rotate anticlockwise by five steps"};
        for (const QString& name : names) {
            QPushButton* button = buttonNamed(view, name);
            QVERIFY2(button, qPrintable(name));
            // The tooltip must carry the same text as the accessible name, and the caption must
            // stay empty.
            QCOMPARE(button->toolTip(), name);
            QVERIFY(button->text().isEmpty());
        }
        // Rangle is reset, so the expected value is the one step alone.
        p.app().state.Rangle = 0;
        QTest::mouseClick(buttonNamed(view, "Rotate clockwise by a fifth step"), Qt::LeftButton);
        // A fifth of a 5-degree step, in radians with pi taken as 3.14159: 5/180 × 3.14159/5 ≈
        // 0.017453. The cast makes both sides float, so they compare as the same type.
        QCOMPARE(p.app().state.Rangle, static_cast<float>(5.0 / 180 * 3.14159 / 5));
        QTest::mouseClick(buttonNamed(view, "Raise u by the increment"), Qt::LeftButton);
        // u goes from 1 by the increment to 1.01, shown with a leading blank, and the main
        // window's u box follows it.
        QCOMPARE(child<QLineEdit>(view, "Text3")->text(), QString(" 1.01"));
        QCOMPARE(child<QLineEdit>(p.view("Main"), "Text26")->text(), QString(" 1.01"));
    }

    void pressIsReadOutInFilmMillimetres() {
        PatternProgram p;
        ui::FormView* view = p.open();
        auto* picture = child<ui::PictureView>(view, "Picture1");
        // (400, 120) lies right of the centre at 271 and above it, since screen y grows downwards.
        const QPoint at(400, 120);
        QTest::mouseClick(picture, Qt::LeftButton, {}, at);
        // The expected texts come from the same mapping and readout functions, so this checks how
        // a press reaches the labels, not the formulas.
        const Point film = ui::userPoint(p.pattern().Picture1.drawing(), QSizeF(543, 543), at);
        QVERIFY(film.x > 0 && film.y > 0);  // right of and above the centre
        const PatternReadoutTexts expected =
            patternReadoutTexts(*patternReadout(film.x, film.y, 20.4f, 0.0251f));
        QCOMPARE(child<QLabel>(view, "Label13")->text(), QString::fromStdString(expected.dValue));
        QCOMPARE(child<QLabel>(view, "Label15")->text(), QString::fromStdString(expected.phi));
    }

    void enterInTheApertureBoxDrawsABlueRingOnTop() {
        PatternProgram p;
        ui::FormView* view = p.open();
        QVERIFY(activate(view));
        // No blue is present before Enter. Checking both before and after typing shows that only
        // Return draws the ring.
        QVERIFY(!holds(shown(view), QColor(0, 0, 255)));
        type(child<QLineEdit>(view, "Text6"), "0.5");
        QVERIFY(!holds(shown(view), QColor(0, 0, 255)));  // typing draws nothing
        QTest::keyClick(child<QLineEdit>(view, "Text6"), Qt::Key_Return);
        QCOMPARE(child<QLineEdit>(view, "Text6")->text(), QString("0.5"));
        // Radius 0.5 x 20.4 mm of 20.4: a quarter of the picture's side.
        const QImage image = shown(view);
        // A quarter of the side is 543/4 ≈ 136, so the ring crosses the centre row near x = 271 +
        // 136 = 407. Scanning x from 400 to 410 allows for line width and rounding.
        bool ring = false;
        for (int x = 400; x <= 410; ++x) ring |= image.pixelColor(x, 271) == QColor(0, 0, 255);
        QVERIFY(ring);
    }

    void imageAndFontSizeMenus() {
        PatternProgram p;
        ui::FormView* view = p.open();
        // Two answers are scripted for the two dialogs, in order: the image size, then the font
        // size.
        p.dialogs().answers = {"6000", "12"};
        child<QAction>(view, "Imagesize")->trigger();
        // The picture is drawn smaller in its place, which keeps its size.
        auto* picture = child<ui::PictureView>(view, "Picture1");
        QCOMPARE(picture->size(), QSize(543, 543));
        // The drawing is 400 pixels square and centred: (543 − 400)/2 = 71.5 on each side.
        QCOMPARE(picture->drawingRect(), QRectF(71.5, 71.5, 400, 400));
        QCOMPARE(shown(view).pixelColor(271, 271), QColor(Qt::black));  // still centred
        child<QAction>(view, "Fsize")->trigger();
        QCOMPARE(ui::pictureFont(p.pattern().Picture1).pixelSize(), 16);
        // The second prompt shows the previous font size, 8.25, in brackets.
        QCOMPARE(p.dialogs().prompts[1], std::string("[ 8.25] input fontsize"));
    }

    // A larger window gives the picture the room, square and centred; the
    // controls right of it move along; the laid-out size is the least. A
    // picture made larger than its place never covers the controls.
    void theWindowGrowsAroundThePicture() {
        PatternProgram p;
        ui::FormView* view = p.open();
        // Waiting for the window to be exposed lets the layout run before any size is read.
        QVERIFY(QTest::qWaitForWindowExposed(view));
        const QSize laidOut = view->size();
        // The laid-out size is the minimum, so the window cannot shrink below it.
        QCOMPARE(view->minimumSize(), laidOut);
        auto* picture = child<ui::PictureView>(view, "Picture1");
        auto* calc = child<QPushButton>(view, "Command8");
        const QRect calcBefore = calc->geometry();
        view->resize(laidOut + QSize(300, 100));
        // QTRY_COMPARE processes events until the resize reaches the layout: 543 + 300 = 843 and
        // 543 + 100 = 643.
        QTRY_COMPARE(picture->size(), QSize(843, 643));
        QCOMPARE(calc->geometry(), calcBefore.translated(300, 0));
        // The drawing stays square at the smaller side, 643, and is centred: (843 − 643)/2 = 100.
        QCOMPARE(picture->drawingRect(), QRectF(100, 0, 643, 643));
        // The centre spot is at 100 + 321 = 421 across and 321 down, where 643/2 is rounded down.
        QCOMPARE(shown(view).pixelColor(421, 321), QColor(Qt::black));  // the centre spot

        p.dialogs().answers = {"20000"};
        child<QAction>(view, "Imagesize")->trigger();
        QCOMPARE(picture->size(), QSize(843, 643));  // no larger than its place
        QVERIFY(picture->geometry().right() < calc->geometry().left());
    }

    void saveWritesThePictureAsBmpWithBmpAppended() {
        PatternProgram p;
        ui::FormView* view = p.open();
        // With no scripted answer the file dialog is cancelled, so no file appears in the folder.
        child<QAction>(view, "ISAVE")->trigger();  // cancelled
        QVERIFY(QDir(p.file("")).entryList({"*.bmp"}).isEmpty());
        p.dialogs().answers.push_back(p.file("si111").toStdString());
        child<QAction>(view, "ISAVE")->trigger();
        // The saved name gets ".bmp" appended, so si111 becomes si111.bmp.
        QImage written(p.file("si111.bmp"), "BMP");
        QCOMPARE(written.size(), QSize(543, 543));
        // Both images are converted to RGB32, so differing pixel formats between the file and the
        // grab do not matter.
        QCOMPARE(written.convertToFormat(QImage::Format_RGB32),
                 shown(view).convertToFormat(QImage::Format_RGB32));
        // A good save shows no message.
        QVERIFY(p.dialogs().messages.empty());
    }

    void aFailedSaveIsReportedAndWritesNothing() {
        PatternProgram p;
        ui::FormView* view = p.open();
        // The path lies in a folder that does not exist, so the write fails.
        p.dialogs().answers.push_back(p.file("no/such/folder/si").toStdString());
        child<QAction>(view, "ISAVE")->trigger();
        QCOMPARE(p.dialogs().messages.size(), std::size_t{1});
        // The single message names the file with ".bmp" appended.
        QVERIFY(p.dialogs().messages[0].find("si.bmp") != std::string::npos);
        QVERIFY(!QFile::exists(p.file("no/such/folder/si.bmp")));
    }

    void aSolutionClickShowsItsPattern() {
        PatternProgram p;
        MainWindow& main = p.app().mainWindow();
        // Group 225 with a = 4.08 and three measured distances; Calcstart fills the solution list
        // with 24 lines.
        main.Text7.setText("225");
        main.Text1.setText("4.08");
        main.Text36.setText("25");
        main.Text17.setText("10.61");
        main.Text18.setText("10.61");
        main.Text19.setText("12.25");
        main.Text20.setText("0.1");
        main.Calcstart.click();
        auto* list = child<QListWidget>(p.view("Main"), "List1");
        QCOMPARE(list->count(), 24);
        const QRect line = list->visualItemRect(list->item(0));
        // Clicking the first solution opens the pattern window for it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
        ui::FormView* view = p.view("Pattern");
        QVERIFY(view);
        QVERIFY(view->isVisible());
        // The first solution's u shows as -1.
        QCOMPARE(child<QLineEdit>(view, "Text3")->text(), QString("-1."));
        QCOMPARE(p.app().state.IPatternDisp, 1);
        // The Zaxis view exists after the click but stays hidden.
        QVERIFY(p.view("Zaxis"));  // the map was computed, hidden
        QVERIFY(!p.view("Zaxis")->isVisible());
    }

    void closeHidesTheWindow() {
        PatternProgram p;
        ui::FormView* view = p.open();
        // Command1 hides the window, and the model's visible flag follows.
        QTest::mouseClick(child<QPushButton>(view, "Command1"), Qt::LeftButton);
        QVERIFY(!view->isVisible());
        QVERIFY(!p.pattern().visible());
    }
};

}  // namespace quarlo::test

QTEST_MAIN(quarlo::test::PatternWindowViewTest)
#include "pattern_window_view_test.moc"
