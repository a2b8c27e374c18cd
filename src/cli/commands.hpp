#pragma once

#include "cli/command_syntax.hpp"

namespace quarlo {

// The commands of quarlo-cli, each with its declaration and its run.

// The main window's tools.
CommandSyntax cellCommand();
CommandSyntax dspacingCommand();
CommandSyntax absentCommand();
CommandSyntax angleCommand();
CommandSyntax reflectionsCommand();
CommandSyntax indexCommand();

// The observed image measured with three boxes.
CommandSyntax measureCommand();
// Recordings: the spots found on them, and what they hold.
CommandSyntax spotsCommand();
CommandSyntax imageInfoCommand();

// The calculated pattern and the zone-axis map, with their pictures.
CommandSyntax patternCommand();
CommandSyntax zonemapCommand();
CommandSyntax tiltCommand();

// The Utility window's calculators.
CommandSyntax wavelengthCommand();
CommandSyntax polarAngleCommand();

}  // namespace quarlo
