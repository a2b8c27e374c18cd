#pragma once

#include <QObject>
#include <QThreadPool>

#include "forms/background_task.hpp"

namespace quarlo::ui {

// Runs the windows' long computations on worker threads and hands each
// result back to the window thread through the event loop. Destroying the
// runner waits for the computations that still run (cancelled ones stop
// soon) and drops their results.
class ThreadJobRunner : public JobRunner {
  public:
    ThreadJobRunner();
    ~ThreadJobRunner() override;

    void run(std::shared_ptr<Progress> progress, Job job,
             std::function<void(Finish)> done) override;

  private:
    QThreadPool pool_;
    QObject receiver_;  // lives on the window thread; results are delivered to it
};

}  // namespace quarlo::ui
