#pragma once

#include <memory>

class QWidget;

namespace quarlo {

class Application;
class FormWindow;

namespace ui {

class ImageWindowView;
class MainWindowView;
class UtilityWindowView;

// Builds the Qt window of each window model when the application creates the
// model, and owns it from then on. Create it before Application::startUp and
// destroy it before the application.
class Views {
  public:
    explicit Views(Application& app);
    ~Views();
    Views(const Views&) = delete;
    Views& operator=(const Views&) = delete;

    // The window of a model, or null while the model does not exist yet.
    MainWindowView* mainView() const { return main_.get(); }
    ImageWindowView* imageView() const { return image_.get(); }
    UtilityWindowView* utilityView() const { return utility_.get(); }

  private:
    void build(FormWindow& window);

    Application& app_;
    std::unique_ptr<MainWindowView> main_;
    std::unique_ptr<ImageWindowView> image_;
    std::unique_ptr<UtilityWindowView> utility_;
};

}  // namespace ui
}  // namespace quarlo
