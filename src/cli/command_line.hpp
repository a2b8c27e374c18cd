#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "cli/command_syntax.hpp"

namespace quarlo {

// Runs the command line `args` (without the program name) over `commands`:
// the usage text, --version, COMMAND --help, or the named command. Results
// go to `out`, a one-line error to `err`. Returns the exit status: 0 on
// success, 2 for bad arguments or a computation without a result, 1 for a
// file that could not be written.
int runCommandLine(std::span<const CommandSyntax> commands, std::span<const std::string_view> args,
                   std::ostream& out, std::ostream& err);

}  // namespace quarlo
