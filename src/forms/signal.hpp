#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace quarlo {

// A minimal observer list: handlers of a control's events, the wiring between
// windows and the window layer all subscribe. Slots are called in the order
// they connected; a later subscriber never replaces an earlier one. A slot
// may connect further slots while it runs (a window created by a handler
// wires itself): they take part from the next emission on.
template <typename... Args>
class Signal {
  public:
    using Slot = std::function<void(Args...)>;
    void connect(Slot slot) { slots_.push_back(std::move(slot)); }
    bool empty() const { return slots_.empty(); }
    void emit(Args... args) const {
        // A deque keeps its elements in place when it grows, so the running
        // slot stays valid if it connects another.
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) slots_[i](args...);
    }

  private:
    std::deque<Slot> slots_;
};

}  // namespace quarlo
