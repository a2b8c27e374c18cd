#pragma once

#include "cli/command_spec.hpp"

namespace quarlo {

// The commands of quarlo-cli, each with its declaration and its run.

// The main window's tools.
CommandSpec cellCommand();
CommandSpec dspacingCommand();
CommandSpec absentCommand();
CommandSpec angleCommand();
CommandSpec reflectionsCommand();
CommandSpec indexCommand();

// The observed image measured with three boxes.
CommandSpec measureCommand();

// The calculated pattern and the zone-axis map, with their pictures.
CommandSpec patternCommand();
CommandSpec zonemapCommand();
CommandSpec tiltCommand();

// The Utility window's calculators.
CommandSpec wavelengthCommand();
CommandSpec polarAngleCommand();

}  // namespace quarlo
