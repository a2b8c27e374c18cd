#include "common/number_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "common/decimal_digits.hpp"

namespace quarlo {

namespace {

std::string_view nonFiniteText(double value) {
    if (std::isnan(value)) return "nan";
    return value < 0 ? "-inf" : "inf";
}

bool isPlaceholder(char c) {
    return c == '#' || c == '0';
}

// A digit mask cut at its first point: the characters before and after it
// and the placeholders ('#', '0') on each side.
struct MaskShape {
    std::string_view integerMask;
    std::string_view fractionMask;
    bool hasPoint = false;
    int slots = 0;     // placeholders before the point
    int decimals = 0;  // placeholders after it
};

MaskShape shapeOf(std::string_view mask) {
    MaskShape shape;
    std::size_t i = 0;
    for (; i < mask.size() && mask[i] != '.'; ++i) shape.slots += isPlaceholder(mask[i]) ? 1 : 0;
    shape.integerMask = mask.substr(0, i);
    if (i < mask.size()) {
        shape.hasPoint = true;
        shape.fractionMask = mask.substr(i + 1);
        for (const char c : shape.fractionMask) shape.decimals += isPlaceholder(c) ? 1 : 0;
    }
    return shape;
}

// Shortest decimal form with at most `significant` digits.
void appendPlain(std::string& out, double value, int significant) {
    if (!std::isfinite(value)) {
        out += nonFiniteText(value);
        return;
    }
    const SignificantDigits d(std::fabs(value), significant);
    const std::string_view digits = d.digits();
    if (digits.empty()) {
        out += '0';
        return;
    }

    if (std::signbit(value)) out += '-';
    const int leading = d.exponent();  // decimal exponent of the first digit
    const int count = static_cast<int>(digits.size());
    if (leading >= significant || leading < -4) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += leading < 0 ? "E-" : "E+";
        const int magnitude = std::abs(leading);
        if (magnitude < 10) out += '0';
        std::array<char, 8> exponent;
        out.append(
            exponent.data(),
            std::to_chars(exponent.data(), exponent.data() + exponent.size(), magnitude).ptr);
    } else if (leading < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-leading - 1), '0');
        out += digits;
    } else if (leading + 1 >= count) {
        out += digits;
        out.append(static_cast<std::size_t>(leading + 1 - count), '0');
    } else {
        const auto split = static_cast<std::size_t>(leading + 1);
        out += digits.substr(0, split);
        out += '.';
        out += digits.substr(split);
    }
}

// Writes the masked digits from `out` on; returns the end.
char* writeMasked(char* out, const MaskShape& shape, const FixedDigits& digits, bool negative) {
    if (negative) *out++ = '-';

    // Integer digits fill the placeholders from the right; those the mask has
    // no room for all go to its leftmost placeholder (or before the point).
    const std::string_view integerDigits = digits.integer();
    const int length = static_cast<int>(integerDigits.size());
    int slot = 0;  // placeholders met so far, from the left
    for (const char c : shape.integerMask) {
        if (!isPlaceholder(c)) {
            *out++ = c;
            continue;
        }
        const int fromRight = shape.slots - 1 - slot;  // 0 for the units placeholder
        if (slot == 0 && length > shape.slots) {
            out = std::copy_n(integerDigits.data(), length - shape.slots + 1, out);
        } else if (fromRight < length) {
            *out++ = integerDigits[static_cast<std::size_t>(length - 1 - fromRight)];
        } else if (c == '0') {
            *out++ = '0';
        }
        ++slot;
    }
    if (shape.slots == 0) out = std::copy(integerDigits.begin(), integerDigits.end(), out);
    if (!shape.hasPoint) return out;

    // A '#' decimal is shown when it or any decimal after it is significant.
    const std::string_view fractionDigits = digits.fraction();
    int lastShown = -1;
    int index = 0;
    for (const char c : shape.fractionMask) {
        if (!isPlaceholder(c)) continue;
        if (c == '0' || fractionDigits[static_cast<std::size_t>(index)] != '0') lastShown = index;
        ++index;
    }
    *out++ = '.';
    index = 0;
    for (const char c : shape.fractionMask) {
        if (!isPlaceholder(c)) {
            *out++ = c;
            continue;
        }
        if (index <= lastShown) *out++ = fractionDigits[static_cast<std::size_t>(index)];
        ++index;
    }
    return out;
}

// Appends the last `width` characters of `blanks` blanks followed by `text`.
void appendRightAligned(std::string& line, std::string_view text, std::size_t blanks,
                        std::size_t width) {
    if (text.size() >= width) {
        line += text.substr(text.size() - width);
        return;
    }
    line.append(std::min(blanks, width - text.size()), ' ');
    line += text;
}

// Drops the zero before the point and puts a blank before a non-negative value.
std::string spaced(std::string plain) {
    if (plain.starts_with("0.")) plain.erase(0, 1);
    if (plain.starts_with("-0.")) plain.erase(1, 1);
    if (!plain.starts_with('-')) plain.insert(plain.begin(), ' ');
    return plain;
}

}  // namespace

void appendMask(std::string& line, double value, std::string_view mask) {
    appendMaskField(line, value, mask, 0, std::numeric_limits<int>::max());
}

void appendMaskField(std::string& line, double value, std::string_view mask, int spaces,
                     int width) {
    const auto blanks = static_cast<std::size_t>(std::max(spaces, 0));
    const auto keep = static_cast<std::size_t>(std::max(width, 0));
    if (!std::isfinite(value)) {
        appendRightAligned(line, nonFiniteText(value), blanks, keep);
        return;
    }
    if (mask.empty()) {
        std::string plain;
        appendPlain(plain, value, 15);
        appendRightAligned(line, plain, blanks, keep);
        return;
    }

    const MaskShape shape = shapeOf(mask);
    const FixedDigits digits(std::fabs(value), shape.decimals);
    const bool negative = std::signbit(value) && !digits.isZero();
    // Every mask character gives one character at most, but for the integer
    // digits that overflow the mask and the minus.
    const std::size_t bound = 1 + mask.size() + digits.integer().size();
    std::array<char, 64> small;
    std::unique_ptr<char[]> large;  // for a longer text
    char* first = small.data();
    if (bound > small.size()) {
        large = std::make_unique<char[]>(bound);
        first = large.get();
    }
    const char* const last = writeMasked(first, shape, digits, negative);
    appendRightAligned(line, {first, static_cast<std::size_t>(last - first)}, blanks, keep);
}

std::string formatMask(double value, std::string_view mask) {
    std::string text;
    appendMask(text, value, mask);
    return text;
}

std::string plainText(float value) {
    std::string text;
    appendPlain(text, static_cast<double>(value), 7);
    return text;
}
std::string plainText(double value) {
    std::string text;
    appendPlain(text, value, 15);
    return text;
}

std::string spacedText(float value) {
    return spaced(plainText(value));
}
std::string spacedText(double value) {
    return spaced(plainText(value));
}

std::string rightAligned(std::string_view text, int spaces, int width) {
    std::string field;
    appendRightAligned(field, text, static_cast<std::size_t>(std::max(spaces, 0)),
                       static_cast<std::size_t>(std::max(width, 0)));
    return field;
}

}  // namespace quarlo
