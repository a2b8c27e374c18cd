#pragma once

#include "forms/utility_window.hpp"

namespace quarlo::ui {

class FormBuilder;

// The utility window: angle between two polar directions, and electron
// wavelength from accelerating voltage and back.
void layOutUtilityWindow(UtilityWindow& model, FormBuilder& form);

}  // namespace quarlo::ui
