#pragma once

#include "forms/image_window.hpp"

namespace quarlo::ui {

class FormBuilder;

// The observed-image window "Diffraction Image": the measurement read-outs,
// the copies of the microscope constants, the pan, zoom and interval buttons
// down the left-hand side, and the view of the image beside them.
void layOutImageWindow(ImageWindow& model, FormBuilder& form);

}  // namespace quarlo::ui
