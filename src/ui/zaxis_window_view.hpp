#pragma once

#include "forms/zaxis_window.hpp"

namespace quarlo::ui {

class FormBuilder;

// The zone-axis map window "Zone Axis": the map on the left, its options,
// maxima and tilts at the top right, the table of angles below them.
void layOutZaxisWindow(ZaxisWindow& model, FormBuilder& form);

}  // namespace quarlo::ui
