#pragma once

#include "forms/controls.hpp"
#include "forms/form_window.hpp"

namespace quarlo {

class Application;

// The observed-image window "Diffraction Image". It exists, hidden, from the
// main window's start-up on, because its copies of the wavelength, camera
// length and camera constant mirror the main window's boxes (the application
// wires the mirrors).
class ImageWindow : public FormWindow {
  public:
    explicit ImageWindow(Application& app);

    // The window's own start-up, run once when it is created: shows the
    // stored magnification.
    void startUp();

    TextBox Text15{*this, "Text15"};  // wavelength
    TextBox Text16{*this, "Text16"};  // camera length
    TextBox Text36{*this, "Text36"};  // camera constant
    TextBox Text30{*this, "Text30"};  // image magnification; Enter stores it

    MenuAction Close{*this, "Close", "Close"};

  private:
    Application& app_;
};

}  // namespace quarlo
