#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "cli/command_syntax.hpp"

namespace quarlo {

// The commands that read no image, in the order of the usage text: they
// load no Qt while they write no picture file, so quarlo-cli runs them
// itself; every other command line goes to quarlo-cli-pictures.
const std::vector<CommandSyntax>& computingCommands();

// Whether quarlo-cli answers the command line `args` without Qt: --version,
// or a computing command that names no picture file.
bool answersWithoutQt(std::span<const std::string_view> args);

}  // namespace quarlo
