#pragma once

#include <optional>
#include <string_view>

namespace quarlo {

// Reads a number the way every box of the program does: leading blanks are
// skipped, then an optional sign, digits with at most one period and an
// optional exponent (E or e, optional sign, digits) are taken as far as they
// go. Text that does not begin with a number gives 0. Only the period is a
// decimal separator, whatever the locale. Magnitudes beyond the range of a
// double give +-infinity.
double parseNumber(std::string_view text);

// The same reading as a 32-bit real, as every box that stores a Single reads
// it: a magnitude beyond the float range gives +-infinity (never undefined
// behaviour).
float parseSingle(std::string_view text);

// The same reading, but nothing when the text does not begin with a number.
std::optional<double> parseLeadingNumber(std::string_view text);

// The same reading, but nothing unless the number is the whole text (blanks
// before and after it allowed): for files, where "4.08x" is a fault.
std::optional<double> parseWholeNumber(std::string_view text);

}  // namespace quarlo
