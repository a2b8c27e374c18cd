#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "forms/background_task.hpp"

namespace quarlo {

// A job runner that keeps every job until the test runs it, as a worker
// thread would run it later: the window goes on meanwhile.
class ManualRunner : public JobRunner {
  public:
    struct Pending {
        std::shared_ptr<Progress> progress;
        Job job;
        std::function<void(Finish)> done;
    };

    void run(std::shared_ptr<Progress> progress, Job job,
             std::function<void(Finish)> done) override {
        pending.push_back({std::move(progress), std::move(job), std::move(done)});
    }

    // Runs the job that waited longest and delivers its result, unless it
    // was cancelled meanwhile (as the thread runner does).
    void runNext() {
        Pending next = std::move(pending.front());
        pending.pop_front();
        const Finish finish = next.job(*next.progress);
        if (!next.progress->cancelled()) next.done(finish);
    }
    void runAll() {
        while (!pending.empty()) runNext();
    }

    std::deque<Pending> pending;
};

}  // namespace quarlo
