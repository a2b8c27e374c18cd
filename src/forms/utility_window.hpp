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
    TextBox Text1{*this, "Text1"};  // "phi1=": azimuth of direction 1 (degrees)
    TextBox Text2{*this, "Text2"};  // "theta1=": polar angle of direction 1 (degrees)
    TextBox Text3{*this, "Text3"};  // "phi2=": azimuth of direction 2 (degrees)
    TextBox Text4{*this, "Text4"};  // "theta2=": polar angle of direction 2 (degrees)
    // "angle (deg.) =": angle between the two directions
    Label Label6{*this, "Label6", "angle (deg.) ="};
    TextBox Text5{*this, "Text5"};  // "Vacc(V)=": accelerating voltage (V)
    Label Label10{*this, "Label10"};  // "lambda(A)=": wavelength from the voltage (A)
    TextBox Text6{*this, "Text6"};  // "lambda(A)=": wavelength (A)
    Label Label11{*this, "Label11"};  // "Vacc(V)=": voltage from the wavelength (V)

    // The four angles in radians and the angle between the directions.
    float Phi1 = 0, Theta1 = 0, Phi2 = 0, Theta2 = 0;
    float AngleBetween = 0;

  private:
    void angleBoxChanged(float& angle, const TextBox& box);
};

}  // namespace quarlo
