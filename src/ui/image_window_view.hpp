#pragma once

#include <QMainWindow>
#include <memory>

namespace quarlo {

class ImageWindow;

namespace ui {

class FormBuilder;
class WindowBinding;

// The observed-image window "Diffraction Image". It holds the copies of the
// microscope constants and the image magnification box so far; the view of
// the image and its measurement controls join the left-hand panel and the
// area beside it.
class ImageWindowView : public QMainWindow {
  public:
    explicit ImageWindowView(ImageWindow& model);
    ~ImageWindowView() override;

  private:
    void buildConstants(FormBuilder& form);
    void buildMenus();

    ImageWindow& model_;
    std::unique_ptr<WindowBinding> binding_;
};

}  // namespace ui
}  // namespace quarlo
