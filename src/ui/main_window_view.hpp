#pragma once

#include "forms/main_window.hpp"

namespace quarlo::ui {

class FormBuilder;

// The main window "Quarlo": every control of the main window model at its
// place, and the menus.
void layOutMainWindow(MainWindow& model, FormBuilder& form);

}  // namespace quarlo::ui
