// The observed-image window on screen: a BMP file loaded through the menu
// and shown pixel for pixel in the view, boxes dragged with the mouse,
// the pan and zoom buttons found by their names, a file that cannot be read
// reported, and the cross-hair over the view.

#include "ui/image_window_view.hpp"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <deque>
#include <functional>

#include "crystal/main_state.hpp"
#include "forms/application.hpp"
#include "forms/image_window.hpp"
#include "forms/main_window.hpp"
#include "gui_fixture.hpp"
#include "scripted_dialogs.hpp"
#include "synthetic_recording.hpp"
#include "ui/form_view.hpp"
#include "ui/qt_dialogs.hpp"
#include "ui/qt_image_files.hpp"
#include "ui/raster_view.hpp"
#include "ui/views.hpp"

namespace quarlo::test {
namespace {

// The program with images read by the Qt reader.
class ImageProgram {
  public:
    // With `qtDialogs` the file dialogs and messages are Qt's own, answered
    // as a user would; else they are scripted.
    explicit ImageProgram(bool qtDialogs = false)
        : app_({folder_.filePath("Parameter_for_Quarlo").toStdString(),
                qtDialogs ? static_cast<Dialogs*>(&qtDialogs_) : &dialogs_, [] {}, nullptr,
                &imageFiles_}),
          views_(app_) {
        app_.startUp();
        app_.mainWindow().show();
        app_.mainWindow().IMAGEANALYSIS.trigger();
    }

    Application& app() { return app_; }
    ImageWindow& image() { return app_.imageWindow(); }
    ui::FormView* view() { return views_.view("Diffimage"); }
    ui::RasterView* raster() { return child<ui::RasterView>(view(), "Picture2"); }
    ScriptedDialogs& dialogs() { return dialogs_; }

    // Writes `raster` as a BMP file and loads it through "Image Load".
    void load(const Raster& raster, const char* name = "pattern.bmp") {
        dialogs_.answers.push_back(write(name, bmpFile(raster)).toStdString());
        menuAction("Image_Load")->trigger();
    }
    // Writes a file of `bytes` into the folder; its path.
    QString write(const char* name, const std::string& bytes) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        return path;
    }
    QAction* menuAction(const char* name) {
        for (QAction* action : view()->menuBar()->actions())
            if (action->objectName() == name) return action;
        qFatal("no menu item %s", name);
    }
    QString file(const char* name) const { return folder_.filePath(name); }

  private:
    QTemporaryDir folder_;
    ScriptedDialogs dialogs_;
    ui::QtDialogs qtDialogs_;
    ui::QtImageFiles imageFiles_;
    Application app_;
    ui::Views views_;
};

// Sends a mouse event to `widget` at `at`, with the buttons held after it.
void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A box dragged with the left button between two view pixels.
void drag(ui::RasterView* view, QPoint from, QPoint to) {
    const QPoint border(ui::RasterView::kBorder, ui::RasterView::kBorder);
    mouse(view, QEvent::MouseButtonPress, from + border, Qt::LeftButton, Qt::LeftButton);
    mouse(view, QEvent::MouseMove, (from + to) / 2 + border, Qt::NoButton, Qt::LeftButton);
    mouse(view, QEvent::MouseMove, to + border, Qt::NoButton, Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, to + border, Qt::LeftButton, Qt::NoButton);
}

// Answers the modal dialogs the next action opens, one after the other, as
// each comes up.
class ModalAnswers {
  public:
    void then(std::function<bool(QWidget*)> answer) {
        answers_.push_back(std::move(answer));
        if (answers_.size() == 1) poll();
    }
    bool allAnswered() const { return answers_.empty(); }

  private:
    void poll() {
        QTimer::singleShot(10, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && answers_.front()(modal)) answers_.pop_front();
            if (!answers_.empty()) poll();
        });
    }
    std::deque<std::function<bool(QWidget*)>> answers_;
};

// The open dialog: `path` chosen, or cancelled when it is empty.
std::function<bool(QWidget*)> chooseFile(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return false;
        if (path.isEmpty()) {
            dialog->reject();
            return true;
        }
        // The name is typed as a user would: selectFile leaves the name box
        // alone once it has the focus, and the dialog reads its folder in the
        // background, so the choice is made again until the dialog holds it.
        dialog->selectFile(path);
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
        if (dialog->selectedFiles() != QStringList{path}) return false;
        static_cast<QDialog*>(dialog)->accept();  // as the Open button does
        return true;
    };
}

// A message confirmed with OK; its text is kept in `text`.
std::function<bool(QWidget*)> confirmMessage(QString& text) {
    return [&text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return false;
        text = box->text();
        box->accept();
        return true;
    };
}

Raster dots() {
    // Within the view, so that it is shown at full scale.
    Raster raster(640, 500, 10 * 65793);
    for (const auto& [x, y] : {std::pair{100, 100}, std::pair{150, 100}, std::pair{100, 130}})
        raster.set(x, y, kWhitePixel);
    return raster;
}

}  // namespace

class ImageWindowViewTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void viewIsAPixelAreaWithACrossHair() {
        ImageProgram p;
        QVERIFY(p.view()->isVisible());
        ui::RasterView* view = p.raster();
        QCOMPARE(view->size(), QSize(666, 666));
        QCOMPARE(view->cursor().shape(), Qt::CrossCursor);
        const QImage shown = view->grab().toImage();
        QCOMPARE(shown.pixelColor(331, 331), QColor(224, 224, 224));
        for (const char* name : {"Option1", "Option2", "Option3"})
            QVERIFY(p.view()->findChild<QRadioButton*>(name));
        QVERIFY(child<QRadioButton>(p.view(), "Option1")->isChecked());
        QCOMPARE(child<QCheckBox>(p.view(), "Check1")->text(), QString("circle"));
        QCOMPARE(child<QPushButton>(p.view(), "Command14")->text(), QString("Calc"));
        QVERIFY(!child<QPushButton>(p.view(), "Command8")->icon().isNull());
        QCOMPARE(p.menuAction("Magnification")->text(), QString("Magnification"));
    }

    void loadedImageIsShownPixelForPixel() {
        ImageProgram p;
        p.load(dots());
        const QImage shown = p.raster()->grab().toImage();
        const int b = ui::RasterView::kBorder;
        QCOMPARE(shown.pixelColor(100 + b, 100 + b), QColor(255, 255, 255));
        QCOMPARE(shown.pixelColor(101 + b, 100 + b), QColor(10, 10, 10));
        // The pan button moves the picture a sixteenth of its width (40 pixels) left.
        QTest::mouseClick(child<QPushButton>(p.view(), "Command6"), Qt::LeftButton);
        QCOMPARE(p.image().image().PanX(), 40);
        const QImage panned = p.raster()->grab().toImage();
        QCOMPARE(panned.pixelColor(60 + b, 100 + b), QColor(255, 255, 255));
        QTest::mouseClick(child<QPushButton>(p.view(), "Command1"), Qt::LeftButton);
        QVERIFY(p.image().image().Zoom() < 1);
    }

    void draggedBoxesMeasureAndHandOver() {
        ImageProgram p;
        p.app().mainWindow().Text36.setText("20");
        p.image().Text30.setText("0.02");
        p.load(dots());
        drag(p.raster(), {92, 92}, {108, 108});
        drag(p.raster(), {158, 108}, {142, 92});
        drag(p.raster(), {92, 122}, {108, 138});
        QCOMPARE(child<QLabel>(p.view(), "Label1")->text(), QString("CENTER X= 100"));
        QCOMPARE(child<QLabel>(p.view(), "Label3")->text(), QString("Diff 1 X= 150"));
        QCOMPARE(child<QLabel>(p.view(), "Label6")->text(), QString("Diff 2 Y= 130"));
        QCOMPARE(child<QLabel>(p.view(), "Label13")->text(), QString("D1(A)=20."));
        QCOMPARE(QString::fromStdString(p.app().mainWindow().Text17.text()), QString("1."));
        QVERIFY(child<QRadioButton>(p.view(), "Option1")->isChecked());
        // The red marks show; the outlines are gone.
        const QImage shown = p.raster()->grab().toImage();
        const int b = ui::RasterView::kBorder;
        QCOMPARE(shown.pixelColor(150 + b, 100 + b), QColor(255, 0, 0));
        QCOMPARE(shown.pixelColor(92 + b, 92 + b), QColor(10, 10, 10));
    }

    void aSecondButtonDuringADragMakesNoSecondBox() {
        ImageProgram p;
        p.load(dots());
        ui::RasterView* view = p.raster();
        const QPoint b(ui::RasterView::kBorder, ui::RasterView::kBorder);
        mouse(view, QEvent::MouseButtonPress, QPoint(92, 92) + b, Qt::LeftButton, Qt::LeftButton);
        mouse(view, QEvent::MouseMove, QPoint(108, 108) + b, Qt::NoButton, Qt::LeftButton);
        mouse(view, QEvent::MouseButtonPress, QPoint(108, 108) + b, Qt::RightButton,
              Qt::LeftButton | Qt::RightButton);
        mouse(view, QEvent::MouseButtonRelease, QPoint(108, 108) + b, Qt::RightButton,
              Qt::LeftButton);
        QVERIFY(p.image().drag().Dragging());
        mouse(view, QEvent::MouseButtonRelease, QPoint(108, 108) + b, Qt::LeftButton, Qt::NoButton);
        QVERIFY(!p.image().drag().Dragging());
        QCOMPARE(p.image().points().CenterX, 100.0f);
    }

    void aFileThatCannotBeReadIsReported() {
        ImageProgram p;
        p.load(dots());
        const QImage before = p.raster()->grab().toImage();
        const QString broken = p.file("broken.bmp");
        QFile file(broken);
        file.open(QIODevice::WriteOnly);
        file.write("not an image");
        file.close();
        p.dialogs().answers.push_back(broken.toStdString());
        p.menuAction("Image_Load")->trigger();
        QCOMPARE(p.dialogs().messages.size(), size_t{1});
        QVERIFY(p.dialogs().messages[0].starts_with(broken.toStdString() + ": "));
        QCOMPARE(p.raster()->grab().toImage(), before);
    }

    // Load, ZOOM UP, then a file that is not an image: the message is
    // confirmed and the view, the zoom and the measurement still agree.
    // Then a cancelled load: zoom 1 and the view shows it.
    void failedAndCancelledLoadsKeepViewAndZoomTogether() {
        ImageProgram p(true);
        p.image().Text30.setText("0.02");
        ModalAnswers answers;
        answers.then(chooseFile(p.write("pattern.bmp", bmpFile(dots()))));
        p.menuAction("Image_Load")->trigger();
        const Raster atZoom1 = p.image().Picture2.raster();
        QTest::mouseClick(child<QPushButton>(p.view(), "Command1"), Qt::LeftButton);
        const QImage zoomed = p.raster()->grab().toImage();

        QString message;
        answers.then(chooseFile(p.write("x.tif", "not an image\n")));
        answers.then(confirmMessage(message));
        p.menuAction("Image_Load")->trigger();
        QVERIFY(answers.allAnswered());
        QVERIFY(message.contains("x.tif"));
        QCOMPARE(p.raster()->grab().toImage(), zoomed);
        // The dots at stored (100, 100) and (150, 100) lie about 141 and 212
        // view pixels from the corner: 50 stored pixels of 0.02 mm.
        drag(p.raster(), {133, 133}, {150, 150});
        drag(p.raster(), {204, 133}, {221, 150});
        QCOMPARE(QString::fromStdString(p.app().mainWindow().Text17.text()), QString("1."));

        answers.then(chooseFile({}));
        p.menuAction("Image_Load")->trigger();
        QVERIFY(answers.allAnswered());
        QCOMPARE(p.image().image().Zoom(), 1.0f);
        // The pixels at zoom 1 (the crosses of the points stay over them).
        QVERIFY(p.image().Picture2.raster() == atZoom1);
        QTest::mouseClick(child<QRadioButton>(p.view(), "Option1"), Qt::LeftButton);
        drag(p.raster(), {92, 92}, {108, 108});
        drag(p.raster(), {142, 92}, {158, 108});
        QCOMPARE(QString::fromStdString(p.app().mainWindow().Text17.text()), QString("1."));
    }

    // A recording wider than the view comes up whole; the wheel zooms about
    // the pointer, "Fit" shows it whole again and "1:1" from its corner; a
    // distance measured after zooming is the recording's.
    void aLargeRecordingFitsAndTheWheelZoomsAboutThePointer() {
        ImageProgram p;
        p.image().Text30.setText("0.01");
        Raster wide(1324, 662, 10 * 65793);
        for (const auto& [x0, y0] : {std::pair{400, 330}, std::pair{600, 330}})
            for (int y = y0; y < y0 + 4; ++y)
                for (int x = x0; x < x0 + 4; ++x) wide.set(x, y, kWhitePixel);
        p.load(wide, "wide.bmp");
        QCOMPARE(p.image().image().Zoom(), 2.0f);
        const int b = ui::RasterView::kBorder;
        QCOMPARE(p.raster()->grab().toImage().pixelColor(200 + b, 331 + b), QColor(255, 255, 255));
        drag(p.raster(), {195, 325}, {207, 337});  // the centre, on the whole recording

        // Two notches towards the screen over the spot at recorded (601, 331).
        const QPointF at(300.5 + b, 331.5 + b);
        QWheelEvent wheel(at, p.raster()->mapToGlobal(at), QPoint(), QPoint(0, 240),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(p.raster(), &wheel);
        QVERIFY(qAbs(p.image().image().Zoom() - 1.0f) < 1e-3f);
        const Point spot = p.image().image().mapping().toView({602, 332});
        QVERIFY(qAbs(spot.x - 300.5) < 1.5 && qAbs(spot.y - 331.5) < 1.5);
        const QPoint shown(qRound(spot.x - 0.5), qRound(spot.y - 0.5));
        QCOMPARE(p.raster()->grab().toImage().pixelColor(shown + QPoint(b, b)),
                 QColor(255, 255, 255));
        drag(p.raster(), shown - QPoint(6, 6), shown + QPoint(6, 6));
        const float d1 = p.app().state.D1;
        QVERIFY2(qAbs(d1 - 2.0f) < 0.03f, qPrintable(QString::number(d1)));  // 200 recorded pixels

        QTest::mouseClick(child<QPushButton>(p.view(), "ZoomFit"), Qt::LeftButton);
        QCOMPARE(p.image().image().Zoom(), 2.0f);
        QCOMPARE(p.image().image().PanY(), int16_t{-331});
        QTest::mouseClick(child<QPushButton>(p.view(), "ActualSize"), Qt::LeftButton);
        QCOMPARE(p.image().image().Zoom(), 1.0f);
        QCOMPARE(p.image().image().PanX(), int16_t{0});
        QCOMPARE(p.image().image().PanY(), int16_t{0});
    }

    // A larger window gives the view the room: more of the recording at the
    // same zoom, the measured points and their distances where they were.
    void theViewTakesTheRoomOfALargerWindow() {
        ImageProgram p;
        p.image().Text30.setText("0.02");
        p.load(dots());
        drag(p.raster(), {92, 92}, {108, 108});
        drag(p.raster(), {142, 92}, {158, 108});
        QCOMPARE(QString::fromStdString(p.app().mainWindow().Text17.text()), QString("1."));
        const QSize before = p.raster()->size();
        p.view()->resize(p.view()->size() + QSize(200, 120));
        QTRY_COMPARE(p.raster()->size(), before + QSize(200, 120));
        const Raster& raster = p.image().Picture2.raster();
        QCOMPARE(QSize(raster.width(), raster.height()),
                 p.raster()->size() - QSize(2 * ui::RasterView::kBorder, 2 * ui::RasterView::kBorder));
        QCOMPARE(p.image().image().Zoom(), 1.0f);
        // The recording (640 pixels wide) now ends inside the view.
        const int b = ui::RasterView::kBorder;
        const QImage shown = p.raster()->grab().toImage();
        QCOMPARE(shown.pixelColor(100 + b, 130 + b), QColor(255, 255, 255));
        QCOMPARE(shown.pixelColor(700 + b, 100 + b), QColor(224, 224, 224));
        // Spot 2 measured in the larger view, with the others from before.
        drag(p.raster(), {92, 122}, {108, 138});
        QCOMPARE(QString::fromStdString(p.app().mainWindow().Text17.text()), QString("1."));
        QCOMPARE(QString::fromStdString(p.app().mainWindow().Text18.text()), QString("0.6"));
        // Back to the laid-out size: never smaller.
        p.view()->resize(QSize(10, 10));
        QTRY_COMPARE(p.raster()->size(), before);
    }

    void calcBringsTheMainWindowAndSearches() {
        ImageProgram p;
        MainWindow& main = p.app().mainWindow();
        main.Text7.setText("225");
        main.Text1.setText("4.05");
        p.image().Text30.setText("0.05");
        const SyntheticPattern pattern = aluminium001Pattern();
        p.load(pattern.image);
        for (const GaussianSpot& s : {pattern.centre, pattern.spot1, pattern.spot2}) {
            const QPoint at(qRound(s.x), qRound(s.y));
            drag(p.raster(), at - QPoint(9, 9), at + QPoint(9, 9));
        }
        QTest::mouseClick(child<QPushButton>(p.view(), "Command14"), Qt::LeftButton);
        QVERIFY(!main.List1.items().empty());
        QCOMPARE(p.app().state.ImageUsed, int16_t{1});
    }
};

}  // namespace quarlo::test

QTEST_MAIN(quarlo::test::ImageWindowViewTest)
#include "image_window_view_test.moc"
