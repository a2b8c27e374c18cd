// Long computations run in the background: the window answers meanwhile,
// the newest input replaces a computation that runs, and only its result
// is shown.

#include <gtest/gtest.h>

#include "forms/background_task.hpp"
#include "forms/form_window.hpp"
#include "forms/zaxis_window.hpp"
#include "forms_fixture.hpp"
#include "manual_runner.hpp"

namespace quarlo {
namespace {

TEST(BackgroundTask, TheNewestJobReplacesTheRunningOne) {
    FormWindow window("W", "W");
    ManualRunner runner;
    BackgroundTask task(window, runner);
    std::vector<int> shown;
    std::vector<bool> working;
    window.workingChanged.connect([&](bool w) { working.push_back(w); });
    const auto job = [&shown](int value) {
        return [&shown, value](Progress& progress) -> Finish {
            progress.report(0.5);
            return [&shown, value] { shown.push_back(value); };
        };
    };
    task.start(job(1));
    EXPECT_TRUE(window.working());
    EXPECT_EQ(window.progress(), -1);  // nothing reported yet
    task.start(job(2));                // replaces 1, which is cancelled
    EXPECT_TRUE(runner.pending.front().progress->cancelled());
    EXPECT_FALSE(runner.pending.back().progress->cancelled());
    EXPECT_TRUE(window.working());
    runner.runAll();
    EXPECT_EQ(shown, std::vector<int>{2});
    EXPECT_FALSE(window.working());
    EXPECT_FALSE(task.running());
    EXPECT_EQ(working, (std::vector<bool>{true, false}));  // one stretch of work

    // A result that arrives after a newer job started is dropped, even when
    // its job did not see the cancel.
    task.start(job(3));
    auto late = std::move(runner.pending.front());
    runner.pending.pop_front();
    task.start(job(4));
    const Finish finish = late.job(*late.progress);
    late.done(finish);  // delivered although cancelled
    runner.runAll();
    EXPECT_EQ(shown, (std::vector<int>{2, 4}));
    EXPECT_FALSE(window.working());
}

TEST(BackgroundTask, ATaskGoneBeforeItsResultShowsNothing) {
    FormWindow window("W", "W");
    ManualRunner runner;
    int shown = 0;
    {
        BackgroundTask task(window, runner);
        task.start([&shown](Progress&) -> Finish { return [&shown] { ++shown; }; });
    }
    EXPECT_FALSE(window.working());
    auto pending = std::move(runner.pending.front());
    pending.done(pending.job(*pending.progress));
    EXPECT_EQ(shown, 0);
}

TEST(BackgroundTask, TwoTasksKeepTheWindowWorkingUntilBothEnd) {
    FormWindow window("W", "W");
    ManualRunner runner;
    BackgroundTask a(window, runner), b(window, runner);
    a.start([](Progress& p) -> Finish {
        p.report(0.25);
        return {};
    });
    b.start([](Progress& p) -> Finish {
        p.report(0.75);
        return {};
    });
    runner.pending[0].job(*runner.pending[0].progress);
    runner.pending[1].job(*runner.pending[1].progress);
    EXPECT_DOUBLE_EQ(window.progress(), 0.25);  // the slower one
    runner.runNext();
    EXPECT_TRUE(window.working());
    runner.runNext();
    EXPECT_FALSE(window.working());
}

// The windows with a runner that waits for the test.
class BackgroundWindows : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        jobRunner_ = &runner_;
        typeCell("4", "4", "4", "90", "90", "90");
        state().U = 0;
        state().V = 0;
        state().W = 1;
        state().H0 = 1;
        state().K0 = 1;
        state().L0 = 0;
    }
    ManualRunner runner_;
};

TEST_F(BackgroundWindows, TheMapIsComputedAwayFromTheWindowAndTheNewestInputWins) {
    ZaxisWindow& map = app().zaxisWindow();
    runner_.runAll();
    const DisplayList before = map.Picture1.drawing();
    map.Text1.setText("30");  // a large map: in the background
    EXPECT_TRUE(map.computing());
    EXPECT_TRUE(map.working());
    EXPECT_TRUE(map.Picture1.drawing().commands == before.commands);  // not yet
    // The window answers meanwhile: the rows follow at once, and typing goes on.
    map.Text2.setText("3");
    ASSERT_EQ(runner_.pending.size(), 2u);
    EXPECT_TRUE(runner_.pending.front().progress->cancelled());
    runner_.runAll();
    EXPECT_FALSE(map.computing());
    EXPECT_FALSE(map.working());
    EXPECT_EQ(map.UMax, 30);
    EXPECT_EQ(map.VMax, 3);
    // The map shown is the one of the newest maxima.
    EXPECT_FALSE(map.Picture1.drawing().commands == before.commands);
    // Refused maxima stop the running map and show none.
    map.Text3.setText("40000");
    EXPECT_FALSE(map.computing());
    EXPECT_FALSE(map.Notice.caption().empty());
}

TEST_F(BackgroundWindows, TheSearchAndTheReflectionListShowTheirResultWhenDone) {
    enterFaceCentredSearch();
    main().Calcstart.click();
    EXPECT_TRUE(main().working());
    EXPECT_TRUE(main().List1.items().empty());
    runner_.runAll();
    EXPECT_EQ(main().List1.items().size(), 24u);
    EXPECT_EQ(state().IndexSolution.size(), 24u);
    EXPECT_FALSE(main().working());

    // A second search clears the old lines at once: no solution of older
    // distances stands beside the new ones.
    main().Text17.setText("10.7");
    main().Calcstart.click();
    EXPECT_TRUE(main().List1.items().empty());
    EXPECT_TRUE(main().Label26.caption().empty());
    runner_.runAll();

    main().Command1.click();
    EXPECT_TRUE(main().List4.items().empty());
    runner_.runAll();
    EXPECT_FALSE(main().List4.items().empty());
}

}  // namespace
}  // namespace quarlo
