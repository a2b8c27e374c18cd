// A long computation runs on a worker thread: the window answers meanwhile,
// shows a busy pointer and, after half a second, how far the work got; the
// newest computation replaces the running one.

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <atomic>
#include <vector>

#include "forms/background_task.hpp"
#include "forms/controls.hpp"
#include "forms/form_window.hpp"
#include "gui_fixture.hpp"
#include "ui/form_builder.hpp"
#include "ui/form_view.hpp"
#include "ui/thread_job_runner.hpp"

namespace quarlo::test {
namespace {

struct WorkForm : FormWindow {
    WorkForm() : FormWindow("Work", "Work") {}
    CommandButton button{*this, "Button", "Go"};
};

}  // namespace

class BackgroundViewTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void longWorkShowsProgressWhileTheWindowAnswers() {
        WorkForm form;
        ui::ThreadJobRunner runner;
        BackgroundTask task(form, runner);
        ui::FormView view(form, {{3000, 1500}, 10}, [] {}, [&form](ui::FormBuilder& builder) {
            builder.button(form.button, {0, 0, 900, 300});
        });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        int clicks = 0;
        form.button.clicked.connect([&clicks] { ++clicks; });

        std::atomic<bool> release{false};
        std::vector<int> shown;
        const auto job = [&release, &shown](int value, double fraction) {
            return [&release, &shown, value, fraction](Progress& progress) -> Finish {
                progress.report(fraction);
                while (!release && !progress.cancelled()) QThread::msleep(2);
                return [&shown, value] { shown.push_back(value); };
            };
        };
        task.start(job(1, 0.3));
        QCOMPARE(view.cursor().shape(), Qt::BusyCursor);
        auto* bar = view.findChild<QProgressBar*>("WorkProgress");
        QVERIFY(bar);
        QVERIFY(!bar->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 10000);  // once half a second has passed
        QTRY_COMPARE(bar->value(), 30);

        // The window answers while the work goes on.
        QTest::mouseClick(child<QPushButton>(&view, "Button"), Qt::LeftButton);
        QCOMPARE(clicks, 1);

        task.start(job(2, 0.6));  // replaces the first, which stops
        QTRY_COMPARE(bar->value(), 60);
        release = true;
        QTRY_VERIFY(!form.working());
        QCOMPARE(shown, std::vector<int>{2});
        QVERIFY(!bar->isVisible());
        QCOMPARE(view.cursor().shape(), Qt::ArrowCursor);
    }
};

}  // namespace quarlo::test

QTEST_MAIN(quarlo::test::BackgroundViewTest)
#include "background_view_test.moc"
