#pragma once

#include <atomic>

namespace quarlo {

// How far a long computation got and whether it is still wanted. The
// computation reports on its own thread; the window that started it reads
// the fraction and cancels from another.
class Progress {
  public:
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }

    // `fraction` of the work done, 0 to 1. Returns whether the work is still
    // wanted, so that a loop can stop at once: if (!p->report(f)) return {};
    bool report(double fraction) {
        fraction_.store(fraction, std::memory_order_relaxed);
        return !cancelled();
    }
    // The fraction last reported; -1 while none was.
    double fraction() const { return fraction_.load(std::memory_order_relaxed); }

  private:
    std::atomic<bool> cancelled_{false};
    std::atomic<double> fraction_{-1};
};

}  // namespace quarlo
