#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/progress.hpp"

#include "forms/signal.hpp"

namespace quarlo {

class Control;

// A window as a model: its caption, whether it is shown, which control has
// the keyboard focus and whether the busy pointer is up. Windows are created
// once and afterwards only hidden and shown, so nothing is lost by hiding.
class FormWindow {
  public:
    FormWindow(std::string name, std::string caption);
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;
    virtual ~FormWindow() = default;

    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }

    bool visible() const { return visible_; }
    // Shows the window, or brings it to the front when it is shown already.
    void show();
    void hide();

    // The control that has (or was last asked to take) the keyboard focus.
    Control* focused() const { return focused_; }
    void focus(Control& control);

    bool busy() const { return busy_; }
    void setBusy(bool busy);

    // Background computations of the window (see BackgroundTask): while one
    // runs the window is working; it still answers, and the window layer
    // shows a busy pointer over it and, after a while, how far the work got.
    bool working() const { return !works_.empty(); }
    // The least fraction done of the running computations, 0 to 1; -1 while
    // one of them has not said.
    double progress() const;
    void workStarted(std::shared_ptr<const Progress> work);
    void workEnded(const Progress* work);

    // Controls in the order they were made, and lookup by name (for the
    // window layer's binding and for tests).
    const std::vector<Control*>& controls() const { return controls_; }
    Control* control(std::string_view name) const;
    void registerControl(Control& control);

    Signal<> visibilityChanged;
    Signal<Control&> focusRequested;
    Signal<bool> busyChanged;
    Signal<bool> workingChanged;

  private:
    std::string name_;
    std::string caption_;
    bool visible_ = false;
    bool busy_ = false;
    Control* focused_ = nullptr;
    std::vector<Control*> controls_;
    std::vector<std::shared_ptr<const Progress>> works_;
};

// Shows the busy pointer for the lifetime of the object.
class BusyPointer {
  public:
    explicit BusyPointer(FormWindow& window) : window_(window) { window_.setBusy(true); }
    ~BusyPointer() { window_.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

  private:
    FormWindow& window_;
};

}  // namespace quarlo
