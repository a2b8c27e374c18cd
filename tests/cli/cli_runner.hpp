#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"

namespace quarlo {

// What one run of quarlo-cli printed and returned.
struct CliResult {
    int status;
    std::string out, err;
};

inline CliResult runCliForTest(std::vector<std::string_view> args) {
    std::ostringstream out, err;
    const int status = runCli(args, out, err);
    return {status, out.str(), err.str()};
}

// A command line, the command name first.
using Args = std::vector<std::string_view>;

// `args` with `extra` after it.
inline Args with(Args args, const Args& extra) {
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// The command line as one text, for a test's trace.
inline std::string joined(const Args& args) {
    std::string text;
    for (std::string_view a : args) text += std::string(a) + " ";
    return text;
}

}  // namespace quarlo
