#pragma once

#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "crystal/main_state.hpp"
#include "crystal/reflection_conditions.hpp"

namespace quarlo {

// A bad argument; the message names it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a command needs from its arguments.
struct CommandSyntax {
    std::vector<std::string_view> options;  // its own options taking a value
    bool needsCell = false;
};

// A parsed command line: the crystal and microscope in a state record, the
// command's own options and its positional arguments.
struct Invocation {
    std::string command;
    MainState state;
    bool json = false;
    std::map<std::string, std::string, std::less<>> options;
    std::vector<std::string> positionals;
};

Invocation parseInvocation(std::span<const std::string_view> args, const CommandSyntax& syntax);

// A whole number, a real, an index triple "h,k,l" or a list of reals; each
// throws UsageError naming `what` when the text is not exactly that.
double parseReal(std::string_view text, std::string_view what);
std::vector<double> parseReals(std::string_view text, size_t count, std::string_view what);
Hkl parseIndexTriple(std::string_view text);

}  // namespace quarlo
