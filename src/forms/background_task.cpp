#include "forms/background_task.hpp"

#include "forms/form_window.hpp"

namespace quarlo {

BackgroundTask::BackgroundTask(FormWindow& window, JobRunner& runner)
    : window_(window), runner_(runner), self_(std::make_shared<BackgroundTask*>(this)) {}

BackgroundTask::~BackgroundTask() {
    *self_ = nullptr;
    cancel();
}

void BackgroundTask::start(Job job) {
    auto progress = std::make_shared<Progress>();
    // The new work counts before the old one ends: the window keeps working.
    window_.workStarted(progress);
    cancel();
    current_ = progress;
    std::weak_ptr<BackgroundTask*> self = self_;
    const Progress* which = progress.get();
    runner_.run(progress, std::move(job), [self, which](const Finish& finish) {
        if (const std::shared_ptr<BackgroundTask*> task = self.lock(); task && *task)
            (*task)->finished(which, finish);
    });
}

void BackgroundTask::cancel() {
    if (!current_) return;
    current_->cancel();
    window_.workEnded(current_.get());
    current_.reset();
}

void BackgroundTask::finished(const Progress* which, const Finish& finish) {
    // A replaced or cancelled job's result is old: it is dropped.
    if (current_.get() != which || which->cancelled()) return;
    window_.workEnded(which);
    current_.reset();
    if (finish) finish();
}

}  // namespace quarlo
