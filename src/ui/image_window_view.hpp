#pragma once

#include "forms/image_window.hpp"

namespace quarlo::ui {

class FormBuilder;

// The observed-image window "Diffraction Image". It holds the copies of the
// microscope constants and the image magnification box so far; the view of
// the image and its measurement controls join the left-hand panel and the
// area beside it.
void layOutImageWindow(ImageWindow& model, FormBuilder& form);

}  // namespace quarlo::ui
