#pragma once

#include <QWidget>
#include <memory>

namespace quarlo {

class UtilityWindow;

namespace ui {

class WindowBinding;

// The untitled utility window: angle between two polar directions, and
// electron wavelength from accelerating voltage and back.
class UtilityWindowView : public QWidget {
  public:
    explicit UtilityWindowView(UtilityWindow& model);
    ~UtilityWindowView() override;

  private:
    std::unique_ptr<WindowBinding> binding_;
};

}  // namespace ui
}  // namespace quarlo
