#pragma once

#include <string_view>
#include <vector>

#include "cli/command_syntax.hpp"

namespace quarlo {

// The commands that neither draw nor read an image, in the order of the
// usage text. They load no Qt, so quarlo-cli runs them itself; every other
// command line goes to quarlo-cli-pictures.
const std::vector<CommandSyntax>& computingCommands();

// Whether quarlo-cli answers the command line starting with `first` without
// Qt: a computing command, or --version.
bool answersWithoutQt(std::string_view first);

}  // namespace quarlo
