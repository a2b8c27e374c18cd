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

}  // namespace quarlo
