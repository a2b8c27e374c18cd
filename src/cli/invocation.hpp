#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_syntax.hpp"
#include "cli/option_value.hpp"
#include "crystal/crystal.hpp"
#include "crystal/crystal_atoms.hpp"
#include "crystal/microscope.hpp"

namespace quarlo {

// A parsed command line: the crystal and the microscope it describes, the
// command's own options and its positional arguments, all checked against
// the command's declaration.
struct Invocation {
    Crystal crystal;
    CrystalAtoms atoms;  // from --cif, unless the crystal options change its crystal
    Microscope microscope;
    bool json = false;
    std::map<std::string, ParsedValue, std::less<>> options;
    std::vector<ParsedValue> positionals;

    bool has(std::string_view name) const { return options.contains(name); }
    bool flag(std::string_view name) const { return has(name); }
    const ParsedValue* find(std::string_view name) const;
    // A declared Single option's value, or `fallback` when it is not given.
    float single(std::string_view name, float fallback) const;
    // A declared Whole option's value, or `fallback` when it is not given.
    int32_t whole(std::string_view name, int32_t fallback) const;
};

// Parses the arguments after the command name. Throws CommandError (status
// 2) naming the argument that does not fit.
Invocation parseInvocation(std::span<const std::string_view> args, const CommandSyntax& syntax);

}  // namespace quarlo
