// The zone-axis map window on screen: built hidden by the first map, its
// keys and clicks reaching the model, and the map saved as a BMP file.

#include "ui/zaxis_window_view.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QProgressBar>
#include <QTest>
#include <QThread>
#include <atomic>
#include <functional>

#include "forms/application.hpp"
#include "forms/main_window.hpp"
#include "forms/zaxis_window.hpp"
#include "gui_fixture.hpp"
#include "scripted_dialogs.hpp"
#include "ui/form_view.hpp"
#include "ui/picture_view.hpp"
#include "ui/qt_picture_files.hpp"
#include "ui/thread_job_runner.hpp"
#include "ui/views.hpp"

namespace quarlo::test {
namespace {

// The program with pictures written by the Qt writer, a cubic crystal of
// 4 A typed in and the zone axis [0 0 1] with the reference reflection of
// its pattern.
class MapProgram {
  public:
    // `runner` runs the map's computation; none runs it at once.
    explicit MapProgram(JobRunner* runner = nullptr)
        : app_({folder_.filePath("Parameter_for_Quarlo").toStdString(), &dialogs_, [] {},
                &pictureFiles_, nullptr, runner}),
          views_(app_) {
        app_.startUp();
        MainWindow& main = app_.mainWindow();
        main.show();
        for (TextBox* box : {&main.Text1, &main.Text2, &main.Text3}) box->setText("4");
        for (TextBox* box : {&main.Text4, &main.Text5, &main.Text6}) box->setText("90");
        app_.state.W = 1;
        app_.state.H0 = 1;
        app_.state.K0 = 1;
        app_.windowCreated.connect([this](FormWindow& window) {
            if (auto* zaxis = dynamic_cast<ZaxisWindow*>(&window))
                zaxis->Picture1.displayChanged.connect([this] { ++redraws_; });
        });
    }

    // How often the map is redrawn while `event` runs.
    int redrawsDuring(const std::function<void()>& event) {
        const int before = redraws_;
        event();
        return redraws_ - before;
    }

    Application& app() { return app_; }
    ZaxisWindow& zaxis() { return app_.zaxisWindow(); }
    // The map window, made by a first map when needed.
    ui::FormView* view() {
        if (!views_.view("Zaxis")) zaxis().Calc();
        return views_.view("Zaxis");
    }
    ui::FormView* view(const char* name) { return views_.view(name); }
    ScriptedDialogs& dialogs() { return dialogs_; }
    QString file(const char* name) const { return folder_.filePath(name); }

  private:
    QTemporaryDir folder_;
    ScriptedDialogs dialogs_;
    ui::QtPictureFiles pictureFiles_;
    Application app_;
    ui::Views views_;
    int redraws_ = 0;
};

// The program's worker threads, where each computation first waits at a gate
// (as on a slow machine) having reported `fraction` of its work, until the
// gate opens or the computation is cancelled.
class GatedRunner : public JobRunner {
  public:
    void run(std::shared_ptr<Progress> progress, Job job,
             std::function<void(Finish)> done) override {
        threads_.run(
            std::move(progress),
            [this, job = std::move(job)](Progress& p) -> Finish {
                p.report(fraction);
                while (!open && !p.cancelled()) QThread::msleep(2);
                if (p.cancelled()) return [] {};
                return job(p);
            },
            std::move(done));
    }
    std::atomic<bool> open{true};
    double fraction = 0.4;

  private:
    ui::ThreadJobRunner threads_;
};

}  // namespace

class ZaxisWindowViewTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void theFirstMapBuildsTheWindowHidden() {
        MapProgram p;
        QVERIFY(!p.view("Zaxis"));
        p.zaxis().Calc();
        ui::FormView* view = p.view("Zaxis");
        QVERIFY(view);
        QVERIFY(!view->isVisible());
        QCOMPARE(view->windowTitle(), QString("Zone Axis"));
        QCOMPARE(view->centralWidget()->size(), QSize(664, 428));
        QCOMPARE(view->centralWidget()->palette().color(QPalette::Window), QColor(224, 224, 224));
        QCOMPARE(child<QLabel>(view, "Label1")->palette().color(QPalette::WindowText),
                 QColor(Qt::red));
        QCOMPARE(child<QLineEdit>(view, "Text1")->text(), QString("1"));
        auto* picture = child<ui::PictureView>(view, "Picture1");
        QCOMPARE(picture->geometry(), QRect(8, 8, 397, 397));
        // The map is drawn: the rim of the disc, in blue, crosses the +x axis.
        const QImage shown = picture->grab().toImage();
        bool blueRim = false;
        for (int x = 355; x <= 365; ++x) blueRim |= shown.pixelColor(x, 150) == QColor(0, 0, 255);
        QVERIFY(blueRim);
        QCOMPARE(child<QLabel>(view, "Label_theta(2)")->text(), QString("0"));
        QCOMPARE(child<QLabel>(view, "Label_phi(0)")->text(), QString("314.9"));
    }

    void everyControlHasAWidget() {
        MapProgram p;
        QWidget* view = p.view();
        for (const Control* control : p.zaxis().controls()) {
            const QString name = QString::fromStdString(control->name());
            QVERIFY2(view->findChild<QObject*>(name), qPrintable(name));
        }
    }

    // A key in the last direction box redraws before it arrives, and its
    // change once more; Enter in the first two boxes moves on without a map.
    void directionTypedWithTheKeyboard() {
        MapProgram p;
        QWidget* view = p.view();
        p.zaxis().show();
        QVERIFY(activate(view));
        auto* u = child<QLineEdit>(view, "Text4");
        u->setFocus();
        int redraws = p.redrawsDuring([&] {
            QTest::keyClick(u, Qt::Key_2);
            QTest::keyClick(u, Qt::Key_Return);
        });
        QCOMPARE(redraws, 1);  // the change only
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(view, "Text5"));
        redraws = p.redrawsDuring([&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(redraws, 1);
        auto* w = child<QLineEdit>(view, "Text6");
        QCOMPARE(QApplication::focusWidget(), w);
        redraws = p.redrawsDuring([&] { QTest::keyClick(w, Qt::Key_0); });
        QCOMPARE(redraws, 2);
        // A cursor key types nothing and draws nothing.
        QCOMPARE(p.redrawsDuring([&] { QTest::keyClick(w, Qt::Key_Left); }), 0);
        QCOMPARE(child<QLabel>(view, "Label_phi(6)")->text(), QString("314.9"));
        QCOMPARE(child<QLabel>(view, "Label_theta(6)")->text(), QString("90"));
    }

    void aTiltWaitsForTheCalcButton() {
        MapProgram p;
        QWidget* view = p.view();
        p.zaxis().show();
        QVERIFY(activate(view));
        const int redraws = p.redrawsDuring([&] { type(child<QLineEdit>(view, "Text8"), "10"); });
        QCOMPARE(redraws, 0);
        QCOMPARE(child<QLabel>(view, "Label_theta(2)")->text(), QString("0"));
        QTest::mouseClick(child<QWidget>(view, "Command1"), Qt::LeftButton);
        QCOMPARE(child<QLabel>(view, "Label_theta(2)")->text(), QString("10"));
        QCOMPARE(child<QLabel>(view, "Label_phi(2)")->text(), QString("269.9"));
    }

    void checkBoxesRedraw() {
        MapProgram p;
        QWidget* view = p.view();
        p.zaxis().show();
        QVERIFY(activate(view));
        auto* latitude = child<QCheckBox>(view, "Check2");
        QCOMPARE(latitude->text(), QString("Theta as latitude"));
        QCOMPARE(p.redrawsDuring([&] { latitude->click(); }), 1);
        QVERIFY(p.zaxis().Check2.checked());
    }

    void refusedMaximaAreNoticed() {
        MapProgram p;
        QWidget* view = p.view();
        p.zaxis().show();
        QVERIFY(activate(view));
        auto* u = child<QLineEdit>(view, "Text1");
        u->selectAll();
        type(u, "40000");
        QVERIFY(child<QLabel>(view, "Notice")->text().contains("between -32768 and 32767"));
        u->selectAll();
        type(u, "2");
        QCOMPARE(child<QLabel>(view, "Notice")->text(), QString());
    }

    void saveWritesTheMapWithBmpAppended() {
        MapProgram p;
        QWidget* view = p.view();
        p.dialogs().answers.push_back(p.file("map.bmp").toStdString());
        child<QAction>(view, "SaveMap")->trigger();
        QImage written(p.file("map.bmp.bmp"), "BMP");
        QCOMPARE(written.size(), QSize(397, 397));
        QCOMPARE(written.convertToFormat(QImage::Format_RGB32),
                 child<ui::PictureView>(view, "Picture1")
                     ->grab()
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32));
        QVERIFY(p.dialogs().messages.empty());

        // Cancelled: nothing more is written.
        child<QAction>(view, "SaveMap")->trigger();
        QCOMPARE(QDir(p.file("")).entryList({"*.bmp"}).size(), 1);
    }

    void aFailedSaveIsReportedAndTheWindowGoesOn() {
        MapProgram p;
        QWidget* view = p.view();
        p.dialogs().answers.push_back(p.file("no/such/folder/map").toStdString());
        child<QAction>(view, "SaveMap")->trigger();
        QCOMPARE(p.dialogs().messages.size(), std::size_t{1});
        QVERIFY(p.dialogs().messages[0].find("map.bmp") != std::string::npos);
        QVERIFY(!QFile::exists(p.file("no/such/folder/map.bmp")));
        p.zaxis().Text1.setText("2");
        QCOMPARE(child<QLineEdit>(view, "Text1")->text(), QString("2"));
    }

    // The map is computed away from the window: a busy pointer at once and,
    // after half a second, how far it got; the window answers meanwhile; new
    // maxima replace the computation that runs, whose map is never shown.
    void theMapIsComputedInTheBackground() {
        GatedRunner runner;
        MapProgram p(&runner);
        QWidget* view = p.view();
        p.zaxis().show();
        QVERIFY(activate(view));
        QTRY_VERIFY(!p.zaxis().working());
        auto* bar = view->findChild<QProgressBar*>("WorkProgress");
        QVERIFY(bar);

        runner.open = false;
        auto* u = child<QLineEdit>(view, "Text1");
        int redraws = p.redrawsDuring([&] {
            u->selectAll();
            type(u, "5");
        });
        QCOMPARE(redraws, 0);
        QVERIFY(p.zaxis().working());
        QCOMPARE(view->cursor().shape(), Qt::BusyCursor);
        QVERIFY(!bar->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 10000);
        QTRY_COMPARE(bar->value(), 40);

        // The window answers: a tilt typed meanwhile arrives, and the rows
        // of the directions follow the maxima at once.
        type(child<QLineEdit>(view, "Text8"), "10");
        QCOMPARE(QString::fromStdString(p.zaxis().Text8.text()), QString("10"));

        // Newer maxima replace the running computation.
        runner.fraction = 0.7;
        redraws = p.redrawsDuring([&] {
            u->selectAll();
            type(u, "3");
            QTRY_COMPARE(bar->value(), 70);
            runner.open = true;
            QTRY_VERIFY_WITH_TIMEOUT(!p.zaxis().working(), 10000);
            QTest::qWait(50);  // a late result of the first would arrive now
        });
        QCOMPARE(redraws, 1);
        QCOMPARE(p.zaxis().UMax, int16_t{3});
        QVERIFY(!bar->isVisible());
        QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
    }

    void utilityMenuShowsTheUtilityWindow() {
        MapProgram p;
        QWidget* view = p.view();
        child<QAction>(view, "Utilityshow")->trigger();
        QVERIFY(p.view("Utility"));
        QVERIFY(p.view("Utility")->isVisible());
    }
};

}  // namespace quarlo::test

QTEST_MAIN(quarlo::test::ZaxisWindowViewTest)
#include "zaxis_window_view_test.moc"
