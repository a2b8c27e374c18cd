#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <ostream>
#include <string_view>
#include <vector>

#include "cli/command_error.hpp"

namespace quarlo {

struct Invocation;

// What each field of a value is.
enum class ValueKind {
    Flag,    // no value
    Text,    // any text (a path, a letter, a code)
    Real,    // finite 64-bit reals
    Single,  // finite reals that fit a 32-bit real
    Whole,   // whole numbers, checked against the range before any conversion
};

// Inclusive bounds of every field of a value. The defaults are those of the
// kind: the float range for Single, the int32 range for Whole.
struct ValueRange {
    double min = std::numeric_limits<double>::lowest();
    double max = std::numeric_limits<double>::max();
};

inline constexpr ValueRange kInt16Range = {-32768, 32767};

// An option with its value: `form` names the fields of the value as the
// usage shows them ("u,v,w", "h,k,l/h,k,l", "MM"); a value has the same
// fields with the same separators (',' or '/').
struct OptionSyntax {
    std::string_view name{};
    std::string_view form{};  // empty for a flag
    ValueKind kind = ValueKind::Single;
    ValueRange range{};
    bool required = false;
};

// Options of which at most one may be given (exactly one when required).
struct OneOf {
    std::vector<std::string_view> names{};
    bool required = false;
};

// The positional arguments: each has the fields of `form`.
struct PositionalSyntax {
    std::string_view usage{};  // as the usage shows them: "h,k,l ...", "A B"
    std::string_view form{};
    ValueKind kind = ValueKind::Whole;
    ValueRange range{};
    std::size_t min = 0, max = 0;
    std::string_view missing{};  // the message when fewer than `min` are given
};

// Whether a command reads the crystal options.
enum class CrystalUse { None, Optional, CellRequired };

// A command of quarlo-cli, declared once: its options and arguments drive the
// parser and the usage text.
struct CommandSyntax {
    std::string_view name{};
    std::string_view summary{};
    CrystalUse crystal = CrystalUse::None;
    bool microscope = false;
    std::vector<OptionSyntax> options{};
    std::vector<OneOf> oneOf{};
    PositionalSyntax positionals{};
    std::function<void(const Invocation&, std::ostream&)> run{};
};

}  // namespace quarlo
