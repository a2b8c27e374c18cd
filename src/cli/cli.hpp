#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace quarlo {

// Runs quarlo-cli with its arguments (without the program name), writing
// results to `out` and a one-line error to `err`. Returns the exit status:
// 0 on success, 2 for bad arguments or a computation without a result, 1
// for a file that could not be written.
int runCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace quarlo
