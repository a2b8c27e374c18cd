#pragma once

#include <string>
#include <string_view>

namespace quarlo {

// A value through a digit mask such as "##0.###": '0' is a digit always shown,
// '#' a digit shown only when significant, '.' the decimal point; any other
// character is copied as it stands. The value is rounded half away from zero
// to the mask's decimals (on its exact binary value); an integer part longer
// than the mask is shown in full; the point stays even when no decimal
// follows ("90."); a negative value gets a minus before everything the mask
// produces, unless it rounds to zero.
std::string formatMask(double value, std::string_view mask);

// Appends formatMask(value, mask) to `line`.
void appendMask(std::string& line, double value, std::string_view mask);

// Appends rightAligned(formatMask(value, mask), spaces, width) to `line`:
// list lines are built in one buffer, field by field.
void appendMaskField(std::string& line, double value, std::string_view mask, int spaces, int width);

// Plain number text: the shortest decimal form with at most 7 (float) or 15
// (double) significant digits, a zero before the point of a value below 1,
// exponent form ("1.234568E+07", "1E-05") for very large or small magnitudes.
std::string plainText(float value);
std::string plainText(double value);

// Spaced number text: like plain text, with one blank before a non-negative
// value and no zero before the point of a value below 1 (" .5", "-.5", " 10").
std::string spacedText(float value);
std::string spacedText(double value);

// Right-aligned field: `spaces` blanks put in front of `text`, of which the
// last `width` characters are taken (all of it when shorter).
std::string rightAligned(std::string_view text, int spaces, int width);

}  // namespace quarlo
