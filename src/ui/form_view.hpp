#pragma once

#include <QColor>
#include <QMainWindow>
#include <QSize>
#include <functional>
#include <memory>

namespace quarlo {

class FormWindow;

namespace ui {

class FormBuilder;
class StretchArea;
class WindowBinding;

// How a window's client area looks before any control is placed on it.
struct FormLook {
    QSize size;      // in twips
    int fontPixels;  // the controls' font size
    QColor background = Qt::white;
};

// One window on screen, the same for every window model: a client area of
// laid-out size (its minimum: the window grows, its growing part taking the
// new room), background and font, under a menu bar that appears once a
// menu is put on it, and bound to its model. `layOut` places the controls;
// the window then takes up the model's visibility and focus. Closing the
// window from its title bar runs `onClose`.
class FormView : public QMainWindow {
  public:
    FormView(FormWindow& model, const FormLook& look, std::function<void()> onClose,
             const std::function<void(FormBuilder&)>& layOut);
    ~FormView() override;

    // How long a background computation runs before its progress is shown.
    static constexpr int kProgressDelayMs = 500;

  private:
    void showWork(FormWindow& model, StretchArea& area);

    std::unique_ptr<WindowBinding> binding_;
};

}  // namespace ui
}  // namespace quarlo
