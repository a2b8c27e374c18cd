#pragma once

#include "forms/pattern_window.hpp"

namespace quarlo::ui {

class FormBuilder;

// The calculated-pattern window "Calculated Pattern": the zone axis with its
// step buttons and the aperture along the top, the pattern below them, the
// display options, FOLZ ring, read-out, zoom, rotation and values on the
// right.
void layOutPatternWindow(PatternWindow& model, FormBuilder& form);

}  // namespace quarlo::ui
