#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_syntax.hpp"
#include "crystal/hkl.hpp"

namespace quarlo {

// A value as given and its numbers, all already checked against the kind and
// range of their declaration, so the conversions below are exact and safe.
struct ParsedValue {
    std::string text;
    std::vector<double> numbers;

    double real(std::size_t i = 0) const { return numbers.at(i); }
    float single(std::size_t i = 0) const { return static_cast<float>(numbers.at(i)); }
    int32_t whole(std::size_t i = 0) const { return static_cast<int32_t>(numbers.at(i)); }
    // Three whole numbers from `first`, declared within the 16-bit range.
    Hkl hkl(std::size_t first = 0) const;
    // Three 32-bit reals from `first`.
    std::array<float, 3> singles3(std::size_t first = 0) const;
};

// Parses `text` as a value of `form` (fields separated by ',' or '/', as in
// "h,k,l/h,k,l"); `name` begins every message ("--zone", "argument '1,1'").
// Throws CommandError when the fields, their kind or their range do not fit.
ParsedValue parseValue(std::string_view text, ValueKind kind, std::string_view form,
                       ValueRange range, std::string_view name);

}  // namespace quarlo
