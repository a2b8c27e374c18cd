#pragma once

#include <functional>
#include <memory>

#include "common/progress.hpp"

namespace quarlo {

class FormWindow;

// The rest of a computation, run on the window thread: shows its result.
using Finish = std::function<void()>;

// A computation that may run for a while: it runs away from the window
// thread on values it captured by value (never a window or the main state,
// which only the window thread touches), reports to `progress`, stops early
// once it is cancelled, and returns what shows its result.
using Job = std::function<Finish(Progress& progress)>;

// Runs jobs. The window layer runs them on a worker thread; without one (and
// in the tests) they run at once, so that every window behaves the same,
// only without waiting.
class JobRunner {
  public:
    virtual ~JobRunner() = default;
    // Runs job(*progress), then calls done(finish) on the window thread.
    virtual void run(std::shared_ptr<Progress> progress, Job job,
                     std::function<void(Finish)> done) = 0;
};

// Runs each job at once, on the calling thread.
class SynchronousRunner : public JobRunner {
  public:
    void run(std::shared_ptr<Progress> progress, Job job,
             std::function<void(Finish)> done) override {
        done(job(*progress));
    }
};

// One kind of background computation of one window (the map, the search):
// the newest request replaces the one that runs, whose result is never shown.
// The window is working, and shows it, while one runs.
class BackgroundTask {
  public:
    BackgroundTask(FormWindow& window, JobRunner& runner);
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Cancels the running job, if any, and starts `job`.
    void start(Job job);
    // Cancels the running job: its result is not shown.
    void cancel();
    bool running() const { return current_ != nullptr; }

  private:
    void finished(const Progress* which, const Finish& finish);

    FormWindow& window_;
    JobRunner& runner_;
    std::shared_ptr<Progress> current_;
    // Lets a job that ends after the window is gone find out.
    std::shared_ptr<BackgroundTask*> self_;
};

}  // namespace quarlo
