#include "common/number_text.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quarlo {

namespace {

// A non-negative finite value as 0.d1d2d3... x 10^exponent, the digits
// without leading or trailing zeros; zero has no digits.
struct Decimal {
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
    // The digit worth 10^(exponent - 1 - index); '0' outside the digits.
    char digitAt(int index) const {
        if (index < 0 || index >= static_cast<int>(digits.size())) return '0';
        return digits[static_cast<std::size_t>(index)];
    }
};

void stripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

// The exact decimal expansion of |value|. With value = f * 2^e (0.5 <= f < 1)
// and the 53-bit mantissa f * 2^53 ending in z zero bits, the value has
// 53 - e - z fractional binary digits and as many fractional decimal digits,
// so fixed notation at that precision is exact (and short for a float
// widened to a double, whose mantissa ends in at least 29 zero bits).
Decimal exactDecimal(double value) {
    Decimal d;
    value = std::fabs(value);
    if (value == 0.0) return d;
    int binaryExponent = 0;
    const double fraction = std::frexp(value, &binaryExponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int trailingZeros = std::countr_zero(mantissa);
    const int precision = std::clamp(53 - binaryExponent - trailingZeros, 0, 1074);
    // 309 integer digits, the point and 1074 decimals at most.
    std::array<char, 1400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, precision);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));

    const std::size_t point = text.find('.');
    int integerDigits = static_cast<int>(point == std::string_view::npos ? text.size() : point);
    for (const char c : text) {
        if (c == '.') continue;
        if (c == '0' && d.digits.empty()) {
            --integerDigits;  // a leading zero moves the first digit one place down
            continue;
        }
        d.digits += c;
    }
    d.exponent = integerDigits;
    stripTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the rest.
void roundToDigits(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[i - 1];
        }
    }
    stripTrailingZeros(d);
}

std::string nonFiniteText(double value) {
    if (std::isnan(value)) return "nan";
    return value < 0 ? "-inf" : "inf";
}

bool isPlaceholder(char c) {
    return c == '#' || c == '0';
}

// Shortest decimal form with at most `significant` digits.
std::string plainDigits(double value, int significant) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    Decimal d = exactDecimal(value);
    roundToDigits(d, significant);
    if (d.isZero()) return "0";

    std::string out = std::signbit(value) ? "-" : "";
    const int leading = d.exponent - 1;  // decimal exponent of the first digit
    const int count = static_cast<int>(d.digits.size());
    if (leading >= significant || leading < -4) {
        out += d.digits[0];
        if (count > 1) out += '.' + d.digits.substr(1);
        out += leading < 0 ? "E-" : "E+";
        const std::string exponent = std::to_string(std::abs(leading));
        if (exponent.size() < 2) out += '0';
        out += exponent;
    } else if (d.exponent <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-d.exponent), '0') + d.digits;
    } else if (d.exponent >= count) {
        out += d.digits + std::string(static_cast<std::size_t>(d.exponent - count), '0');
    } else {
        const auto split = static_cast<std::size_t>(d.exponent);
        out += d.digits.substr(0, split) + '.' + d.digits.substr(split);
    }
    return out;
}

// Drops the zero before the point and puts a blank before a non-negative value.
std::string spaced(std::string plain) {
    if (plain.starts_with("0.")) plain.erase(0, 1);
    if (plain.starts_with("-0.")) plain.erase(1, 1);
    if (!plain.starts_with('-')) plain.insert(plain.begin(), ' ');
    return plain;
}

}  // namespace

std::string formatMask(double value, std::string_view mask) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    if (mask.empty()) return plainText(value);

    const std::size_t point = mask.find('.');
    const std::string_view integerMask = mask.substr(0, point);
    const std::string_view fractionMask =
        point == std::string_view::npos ? std::string_view{} : mask.substr(point + 1);
    const int decimals =
        static_cast<int>(std::count_if(fractionMask.begin(), fractionMask.end(), isPlaceholder));

    Decimal d = exactDecimal(value);
    roundToDigits(d, d.exponent + decimals);

    std::string out = std::signbit(value) && !d.isZero() ? "-" : "";

    // Integer digits fill the placeholders from the right; those the mask has
    // no room for all go to its leftmost placeholder (or before the point).
    std::string integerDigits;
    for (int i = 0; i < d.exponent; ++i) integerDigits += d.digitAt(i);
    const int slots =
        static_cast<int>(std::count_if(integerMask.begin(), integerMask.end(), isPlaceholder));
    const int length = static_cast<int>(integerDigits.size());
    int slot = 0;  // placeholders met so far, from the left
    for (const char c : integerMask) {
        if (!isPlaceholder(c)) {
            out += c;
            continue;
        }
        const int fromRight = slots - 1 - slot;  // 0 for the units placeholder
        if (slot == 0 && length > slots) {
            out += integerDigits.substr(0, static_cast<std::size_t>(length - slots + 1));
        } else if (fromRight < length) {
            out += integerDigits[static_cast<std::size_t>(length - 1 - fromRight)];
        } else if (c == '0') {
            out += '0';
        }
        ++slot;
    }
    if (slots == 0) out += integerDigits;
    if (point == std::string_view::npos) return out;

    // A '#' decimal is shown when it or any decimal after it is significant.
    int lastShown = -1;
    {
        int index = 0;
        for (const char c : fractionMask) {
            if (!isPlaceholder(c)) continue;
            if (c == '0' || d.digitAt(d.exponent + index) != '0') lastShown = index;
            ++index;
        }
    }
    out += '.';
    int index = 0;
    for (const char c : fractionMask) {
        if (!isPlaceholder(c)) {
            out += c;
            continue;
        }
        if (index <= lastShown) out += d.digitAt(d.exponent + index);
        ++index;
    }
    return out;
}

std::string plainText(float value) {
    return plainDigits(static_cast<double>(value), 7);
}
std::string plainText(double value) {
    return plainDigits(value, 15);
}

std::string spacedText(float value) {
    return spaced(plainText(value));
}
std::string spacedText(double value) {
    return spaced(plainText(value));
}

std::string rightAligned(std::string_view text, int spaces, int width) {
    std::string field(static_cast<std::size_t>(std::max(spaces, 0)), ' ');
    field += text;
    const auto keep = static_cast<std::size_t>(std::max(width, 0));
    if (field.size() > keep) field.erase(0, field.size() - keep);
    return field;
}

}  // namespace quarlo
