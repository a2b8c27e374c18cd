#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace quarlo {

// A minimal observer list: the window layer subscribes to a model's changes.
// Slots are called in the order they connected.
template <typename... Args>
class Signal {
  public:
    using Slot = std::function<void(Args...)>;
    void connect(Slot slot) { slots_.push_back(std::move(slot)); }
    void emit(Args... args) const {
        for (const Slot& slot : slots_) slot(args...);
    }

  private:
    std::vector<Slot> slots_;
};

}  // namespace quarlo
