#pragma once

#include "forms/controls.hpp"
#include "forms/form_window.hpp"

namespace quarlo {

// Two calculators that need nothing from the crystal: the angle between two
// directions in polar coordinates, and electron wavelength from accelerating
// voltage and back.
class UtilityWindow : public FormWindow {
  public:
    UtilityWindow();

    // Directions 1 and 2: azimuth phi and polar angle theta, degrees.
    TextBox Text1{*this, "Text1"}, Text2{*this, "Text2"};
    TextBox Text3{*this, "Text3"}, Text4{*this, "Text4"};
    Label Label6{*this, "Label6", "angle (deg.) ="};
    TextBox Text5{*this, "Text5"};    // voltage (V)
    Label Label10{*this, "Label10"};  // wavelength from Text5 (A)
    TextBox Text6{*this, "Text6"};    // wavelength (A)
    Label Label11{*this, "Label11"};  // voltage from Text6 (V)

    // The four angles in radians and the angle between the directions.
    float Phi1 = 0, Theta1 = 0, Phi2 = 0, Theta2 = 0;
    float AngleBetween = 0;

  private:
    void angleBoxChanged(float& angle, const TextBox& box);
};

}  // namespace quarlo
