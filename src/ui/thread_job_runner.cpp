#include "ui/thread_job_runner.hpp"

#include <QMetaObject>
#include <QThread>
#include <algorithm>

namespace quarlo::ui {

ThreadJobRunner::ThreadJobRunner() {
    // A replaced computation may still be stopping while its successor runs.
    pool_.setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
}

ThreadJobRunner::~ThreadJobRunner() {
    pool_.waitForDone();
}

void ThreadJobRunner::run(std::shared_ptr<Progress> progress, Job job,
                          std::function<void(Finish)> done) {
    // The pool is done before the receiver goes (see the destructor).
    QObject* receiver = &receiver_;
    pool_.start([progress = std::move(progress), job = std::move(job), done = std::move(done),
                 receiver]() mutable {
        Finish finish = job(*progress);
        if (progress->cancelled()) return;
        // Queued to the window thread; dropped when the receiver is gone.
        QMetaObject::invokeMethod(
            receiver,
            [done = std::move(done), finish = std::move(finish)] { done(finish); },
            Qt::QueuedConnection);
    });
}

}  // namespace quarlo::ui
