/*
 * Checks how numbers become text. formatMask fills a mask of '#' and '0' placeholders; plainText
 * writes 7 significant digits for a float and 15 for a double; spacedText, rightAligned and the
 * two append functions build on these. Hand-picked cases come first. Then a slow reference in the
 * nested namespace expands each value to its exact decimal digits and rounds half away from zero,
 * and ExactReference compares both functions with it over edge values, ties and random values. A
 * final test checks that a comma locale changes nothing.
 */
#include "common/number_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/number_parse.hpp"

namespace quarlo {
namespace {

struct MaskCase {
    double value;
    std::string_view mask;
    std::string_view expected;
};

// Each case runs under its own scoped trace so a failure names the mask and value; std::to_string
// shows the value with six decimals only.
void checkMasks(const std::vector<MaskCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " of " + std::to_string(c.value));
        EXPECT_EQ(formatMask(c.value, c.mask), c.expected);
    }
}

// A '0' placeholder always prints a digit, while a '#' after the point prints only up to the last
// non-zero digit. The point stays even with nothing after it, so 3.0 through "##0.###" gives "3.".
TEST(FormatMask, ShowsSignificantDigitsOnly) {
    checkMasks({
        {5.2, "##0.00", "5.20"},
        {2.0, "##0.000", "2.000"},
        {0.5, "##0.###", "0.5"},
        {1.25, "##0.####", "1.25"},
        {3.0, "##0.###", "3."},
        {166.0, "##0", "166"},
        {0.0, "##0", "0"},
        {0.0, "##0.##", "0."},
        {0.0, "#.##", "."},
        {0.0, "##0.000", "0.000"},
        {12.3456, "#0.####", "12.3456"},
        {2.05, "###0.##", "2.05"},
        {1.5, "  ###0.00", "  1.50"},
        {1234.5, "  ###0.00", "  1234.50"},
    });
}

// Rounding can carry into the integer part: 89.99999 at three decimals becomes 90.000, whose zeros
// all fall on '#' slots, so only "90." remains.
TEST(FormatMask, KeepsThePointWithoutDecimals) {
    checkMasks({
        {90.0, "####.###", "90."},
        {125.0, "######.##", "125."},
        {89.99999, "####.###", "90."},
    });
}

// With only '#' before the point, a value below 1 gets no leading zero. 0.998 at two decimals
// rounds to 1.00, so "###.##" prints "1.".
TEST(FormatMask, OnlyHashesBeforeThePointShowNoLeadingZero) {
    checkMasks({
        {0.998, "#.###", ".998"},
        {0.998, "###.##", "1."},
        {0.25, "###.##", ".25"},
        {0.5, "##0.###", "0.5"},
        {0.5, "#0.####", "0.5"},
    });
}

// Rounding works on the double's exact value: 0.125 is exactly half and goes up to 0.13, while
// 2.675 is stored just below and goes down to 2.67.
TEST(FormatMask, RoundsHalfAwayFromZeroOnTheExactBinaryValue) {
    checkMasks({
        {0.125, "0.00", "0.13"},  // exact half: away from zero
        {-0.125, "0.00", "-0.13"},
        {2.5, "##0", "3"},
        {-2.5, "##0", "-3"},
        {2.675, "0.00", "2.67"},  // binary value lies below 2.675
        {1.005, "0.00", "1.00"},  // binary value lies below 1.005
        {0.0005, "0.000", "0.001"},
        {9.9995, "0.000", "9.999"},  // binary value lies below the half
        {9.99951, "0.000", "10.000"},
        {999.96, "##0.#", "1000."},
        {0.9996, "#.###", "1."},
    });
}

// The minus comes first, ahead of the mask's leading blanks.
TEST(FormatMask, NegativeValuesGetAMinusBeforeEverything) {
    checkMasks({
        {-2.5, "##0.###", "-2.5"},
        {-0.5, "##0.###", "-0.5"},
        {-0.998, "#.###", "-.998"},
        {-1.5, "  ###0.00", "-  1.50"},
        {-12345.678, "##0.#", "-12345.7"},
    });
}

// The minus is dropped when rounding leaves no digit, so -0.0004 at three decimals prints as
// 0.000, and -0.0 prints as plain zero.
TEST(FormatMask, ValueRoundingToZeroShowsNoMinus) {
    checkMasks({
        {-0.0001, "##0.###", "0."},
        {-0.0004, "0.000", "0.000"},
        {-0.4, "##0", "0"},
        {-0.0, "##0.00", "0.00"},
        {-0.0001, "  ###0.00", "  0.00"},
    });
}

// Integer digits beyond the mask are all printed, using the exact decimal of the double: 1e30 is
// stored as 1000000000000000019884624838656.
TEST(FormatMask, IntegerPartLongerThanTheMaskIsShownInFull) {
    checkMasks({
        {12345.678, "##0.#", "12345.7"},
        {12345.0, "#.##", "12345."},
        {123456789.0, "  ###0.00", "  123456789.00"},
        {1e30, "##0.###", "1000000000000000019884624838656."},
        {1e30, "##0.00", "1000000000000000019884624838656.00"},
        {-1e30, "##0", "-1000000000000000019884624838656"},
    });
}

// Characters other than '#', '0' and the point are copied where they stand.
TEST(FormatMask, CopiesOtherCharacters) {
    checkMasks({
        {5.0, "x##0y", "x5y"},
        {1.25, "##0.## mm", "1.25 mm"},
        {4.0, "(##0.0)", "(4.0)"},
    });
}

// Infinity and NaN ignore the mask.
TEST(FormatMask, NonFiniteValuesGiveText) {
    EXPECT_EQ(formatMask(std::numeric_limits<double>::infinity(), "##0.##"), "inf");
    EXPECT_EQ(formatMask(-std::numeric_limits<double>::infinity(), "##0.##"), "-inf");
    EXPECT_EQ(formatMask(std::numeric_limits<double>::quiet_NaN(), "##0.##"), "nan");
}

// Seven significant digits with trailing zeros dropped. The E form is used when the first digit's
// power of ten is at least 7 or below -4, always with at least two exponent digits, and -0 prints
// as 0.
TEST(PlainText, FloatHasSevenSignificantDigits) {
    struct Case {
        float value;
        std::string_view expected;
    };
    const std::vector<Case> cases = {
        {812.74896f, "812.749"},
        {0.0251f, "0.0251"},
        {10.0f, "10"},
        {20.4f, "20.4"},
        {0.01643f, "0.01643"},
        {0.5f, "0.5"},
        {-0.5f, "-0.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f / 3.0f, "0.3333333"},
        {-2.0f / 3.0f, "-0.6666667"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {99999999.0f, "1E+08"},
        {1e20f, "1E+20"},
        {-3.5e12f, "-3.5E+12"},
        {0.0001f, "0.0001"},
        {0.00012345678f, "0.0001234568"},
        {0.00001f, "1E-05"},
        {-0.000015f, "-1.5E-05"},
        {1.4e-45f, "1.401298E-45"},
        {3.4028235e38f, "3.402823E+38"},
        {0.099999999f, "0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(plainText(c.value), c.expected);
    }
}

// The same rules at 15 significant digits: 0.1 + 0.2 rounds to 0.3, and 1234567890123456, whose
// first digit is at power 15, takes the E form.
TEST(PlainText, DoubleHasFifteenSignificantDigits) {
    struct Case {
        double value;
        std::string_view expected;
    };
    const std::vector<Case> cases = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {20.4, "20.4"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {1e100, "1E+100"},
        {-1e-100, "-1E-100"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {4.9e-324, "4.94065645841247E-324"},
        {3.14159, "3.14159"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(plainText(c.value), c.expected);
    }
}

TEST(PlainText, NonFiniteValuesGiveText) {
    EXPECT_EQ(plainText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(plainText(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(plainText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

// Like plainText, but a non-negative value gets a leading blank and no value gets a zero before
// the point. The last two checks show that doubles keep 15 digits.
TEST(SpacedText, BlankBeforeNonNegativeAndNoLeadingZero) {
    struct Case {
        float value;
        std::string_view expected;
    };
    const std::vector<Case> cases = {
        {0.5f, " .5"},         {-0.5f, "-.5"},   {0.01643f, " .01643"},
        {1.0f, " 1"},          {0.0f, " 0"},     {166.0f, " 166"},
        {-166.0f, "-166"},     {10.0f, " 10"},   {0.00001f, " 1E-05"},
        {-0.00001f, "-1E-05"}, {20.4f, " 20.4"}, {12345678.0f, " 1.234568E+07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(spacedText(c.value), c.expected);
    }
    EXPECT_EQ(spacedText(1.0 / 3.0), " .333333333333333");
    EXPECT_EQ(spacedText(-0.25), "-.25");
}

// The text is prefixed by `spaces` blanks and cut to its last `width` characters. The result can
// be shorter than width, as "   0.72" is 7 of 8, and width 0 gives nothing.
TEST(RightAligned, TakesTheLastWidthCharacters) {
    struct Case {
        std::string_view text;
        int spaces;
        int width;
        std::string_view expected;
    };
    const std::vector<Case> cases = {
        {"-1", 3, 4, "  -1"}, {"12345", 3, 4, "2345"}, {"0.72", 3, 8, "   0.72"},
        {"", 2, 4, "  "},     {"abc", 0, 3, "abc"},    {"abc", 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + "|" + std::to_string(c.spaces) + "|" +
                     std::to_string(c.width));
        EXPECT_EQ(rightAligned(c.text, c.spaces, c.width), c.expected);
    }
}

// Appending after existing content must match building the text first, including for an empty
// mask, NaN, zero width and a negative blank count.
TEST(AppendMaskField, EqualsTheRightAlignedMaskedText) {
    struct Case {
        double value;
        std::string_view mask;
        int spaces;
        int width;
    };
    const std::vector<Case> cases = {
        {2.0207259, "##0.000", 7, 8},
        {-7, "##0", 3, 4},
        {12345, "##0", 3, 4},
        {0.72, "##0.00", 3, 8},
        {1234.5, "  ###0.00", 4, 8},
        {-0.0001, "  ###0.00", 4, 8},
        {1e30, "##0.###", 6, 7},
        {0.998, "#.###", 6, 6},
        {2.5, "", 2, 6},
        {std::numeric_limits<double>::quiet_NaN(), "##0", 5, 4},
        {3, "##0", 0, 0},
        {3, "##0", -2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " of " + std::to_string(c.value));
        std::string line = "ab";
        appendMaskField(line, c.value, c.mask, c.spaces, c.width);
        EXPECT_EQ(line, "ab" + rightAligned(formatMask(c.value, c.mask), c.spaces, c.width));
        line = "ab";
        appendMask(line, c.value, c.mask);
        EXPECT_EQ(line, "ab" + formatMask(c.value, c.mask));
    }
}

// A tie where the shortest route would round to even: the text must still
// go away from zero, also beyond 2^64 and 19 decimals.
TEST(FormatMask, TiesGoAwayFromZeroAtEveryLength) {
    // 2^-21 is exactly 0.000000476837158203125. Its 21st decimal is a 5, so the 20-decimal text
    // ends in 13, not 12.
    checkMasks({
        {0x1p-21, "0.00000000000000000000", "0.00000047683715820313"},
        {-0x1p-21, "0.00000000000000000000", "-0.00000047683715820313"},
        {0x1p-20, "0.0000000000000000000", "0.0000009536743164063"},
        {0x1p64, "##0.0", "18446744073709551616.0"},
        {4.5, "0", "5"},
        {0.5, "#", "1"},
        {-0.5, "#", "-1"},
        {0.25, "0.0", "0.3"},
        {1.0625, "0.000", "1.063"},
    });
}

// 12345665 is exact in a float and halfway at seven digits, so it goes up to 1.234567E+07 rather
// than to the even 1.234566.
TEST(PlainText, TiesGoAwayFromZero) {
    EXPECT_EQ(plainText(12345665.0f), "1.234567E+07");
    EXPECT_EQ(plainText(-12345665.0f), "-1.234567E+07");
    EXPECT_EQ(plainText(0.00048828125f), "0.0004882813");
    EXPECT_EQ(plainText(123456789012344.5), "123456789012345");
    EXPECT_EQ(plainText(-123456789012344.5), "-123456789012345");
}

// The exact decimal expansion of a value, digit by digit, rounded on the
// digits: slow and plainly right. Every text above must equal its result.
namespace reference {

// A non-negative finite value as 0.d1d2d3... x 10^exponent, no leading or
// trailing zeros; zero has no digits.
struct Decimal {
    // The exponent counts the digits before the point: 12.5 is stored as digits "125" with
    // exponent 2.
    std::string digits;
    int exponent = 0;

    // Positions outside the stored digits read as '0', so callers may index past either end.
    char digitAt(int index) const {
        if (index < 0 || index >= static_cast<int>(digits.size())) return '0';
        return digits[static_cast<std::size_t>(index)];
    }
};

// Also resets the exponent when no digit is left, so that every zero has the same form.
void stripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

// A value with f fractional binary digits has exactly f fractional decimal
// digits, so fixed notation at that precision is exact.
Decimal exactDecimal(double value) {
    Decimal d;
    value = std::fabs(value);
    if (value == 0.0) return d;
    int binaryExponent = 0;
    const double fraction = std::frexp(value, &binaryExponent);
    // The 53-bit significand as an integer; its trailing zero bits are powers of two the fraction
    // does not need.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    // The number of fractional bits, which is also the number of decimals. For 0.125, frexp gives
    // 0.5 and exponent -2; the significand is 2^52 with 52 trailing zeros, so there are 53 + 2 -
    // 52 = 3 decimals. Integers clamp to 0, and the smallest subnormal reaches exactly 1074.
    const int precision = std::clamp(53 - binaryExponent - std::countr_zero(mantissa), 0, 1074);
    // Large enough for DBL_MAX's 309 integer digits and for the 1074 decimals of the smallest
    // subnormal.
    std::vector<char> buffer(1400);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, precision);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t point = text.find('.');
    // Starts as the count of characters before the point; each leading zero skipped below lowers
    // it, so 0.0625 ends with exponent -1 and digits "625".
    int integerDigits = static_cast<int>(point == std::string_view::npos ? text.size() : point);
    for (const char c : text) {
        if (c == '.') continue;
        if (c == '0' && d.digits.empty()) {
            --integerDigits;
            continue;
        }
        d.digits += c;
    }
    d.exponent = integerDigits;
    stripTrailingZeros(d);
    return d;
}

// Rounds to `keep` significant digits, half away from zero on the exact digits: a digit of 5 or
// more at position keep carries up. A keep past the end changes nothing. A negative keep means the
// first digit lies below the rounding place by more than one, which gives zero.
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

std::string nonFinite(double value) {
    // NaN prints without a sign, whatever its sign bit.
    if (std::isnan(value)) return "nan";
    return value < 0 ? "-inf" : "inf";
}

std::string plain(double value, int significant) {
    if (!std::isfinite(value)) return nonFinite(value);
    Decimal d = exactDecimal(value);
    roundToDigits(d, significant);
    // This is checked before the sign, so -0.0 and negatives that round away print as "0".
    if (d.digits.empty()) return "0";
    std::string out = std::signbit(value) ? "-" : "";
    // leading is the power of ten of the first digit. 12345678 rounded to 7 digits is "1234568"
    // with exponent 8 and leading 7, which reaches 7 and gives 1.234568E+07.
    const int leading = d.exponent - 1;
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

bool isPlaceholder(char c) {
    return c == '#' || c == '0';
}

// Only the first '.' splits the mask; any later one is a literal of the fraction part. An empty
// mask falls back to 15-digit plain text.
std::string mask(double value, std::string_view mask) {
    if (!std::isfinite(value)) return nonFinite(value);
    if (mask.empty()) return plain(value, 15);
    const std::size_t point = mask.find('.');
    const std::string_view integerMask = mask.substr(0, point);
    const std::string_view fractionMask =
        point == std::string_view::npos ? std::string_view{} : mask.substr(point + 1);
    const int decimals =
        static_cast<int>(std::count_if(fractionMask.begin(), fractionMask.end(), isPlaceholder));
    Decimal d = exactDecimal(value);
    // Rounding to `decimals` places after the point, counted as significant digits from the first
    // one.
    roundToDigits(d, d.exponent + decimals);
    // The minus is written first, and only when a digit survives rounding.
    std::string out = std::signbit(value) && !d.digits.empty() ? "-" : "";

    std::string integerDigits;
    // The integer digits in full, zero-filled where the exponent lies past the stored digits; the
    // string is empty for values below 1.
    for (int i = 0; i < d.exponent; ++i) integerDigits += d.digitAt(i);
    const int slots =
        static_cast<int>(std::count_if(integerMask.begin(), integerMask.end(), isPlaceholder));
    const int length = static_cast<int>(integerDigits.size());
    int slot = 0;
    for (const char c : integerMask) {
        if (!isPlaceholder(c)) {
            out += c;
            continue;
        }
        // fromRight is the power of ten this slot shows. A '#' slot with no digit for it prints
        // nothing, and a '0' slot prints 0.
        const int fromRight = slots - 1 - slot;
        // The leftmost slot takes every digit that has no slot of its own: 12345 through "##0"
        // prints 123 there, then 4 and 5.
        if (slot == 0 && length > slots) {
            out += integerDigits.substr(0, static_cast<std::size_t>(length - slots + 1));
        } else if (fromRight < length) {
            out += integerDigits[static_cast<std::size_t>(length - 1 - fromRight)];
        } else if (c == '0') {
            out += '0';
        }
        ++slot;
    }
    // A mask with no placeholder before the point still shows the integer digits, after its
    // literals.
    if (slots == 0) out += integerDigits;
    if (point == std::string_view::npos) return out;

    // lastShown is the last fraction place holding a '0' placeholder or a non-zero digit. Places
    // up to it print and later '#' zeros are dropped, so 0.5 through "##0.###" ends at ".5".
    int lastShown = -1;
    int index = 0;
    for (const char c : fractionMask) {
        if (!isPlaceholder(c)) continue;
        if (c == '0' || d.digitAt(d.exponent + index) != '0') lastShown = index;
        ++index;
    }
    out += '.';
    index = 0;
    for (const char c : fractionMask) {
        if (!isPlaceholder(c)) {
            out += c;
            continue;
        }
        // Literals are copied even past lastShown; only digits stop there.
        if (index <= lastShown) out += d.digitAt(d.exponent + index);
        ++index;
    }
    return out;
}

}  // namespace reference

// The masks the windows and lists use, and shapes at the edges: no point,
// no placeholder, only '#', 19 and 20 decimals, literals inside.
const std::vector<std::string_view> kMasks = {
    "##0",
    "##0.0",
    "##0.00",
    "##0.000",
    "##0.####",
    "####.###",
    "#0.####",
    "######.##",
    "##0.#####",
    "###.##",
    "  ###0.00",
    "   ##0.###",
    "   ##0.##",
    " ##0",
    "#.###",
    "#0.000",
    "#0.00",
    "0.00",
    "0",
    "#",
    ".##",
    "x",
    "#.#",
    "",
    ".",
    "(##0.0)",
    "##0.0.#",
    "#.0#0#",
    "00000.00000",
    "0.0000000000000000000",
    "0.00000000000000000000",
    "#.##########################################",
};

class ExactReference : public ::testing::Test {
  protected:
    // Every mask on one value, then plain text at both precisions.
    void checkAllMasks(double value) {
        for (const std::string_view m : kMasks) checkMask(value, m);
        checkPlain(value);
    }
    void checkMask(double value, std::string_view m) {
        const std::string expected = reference::mask(value, m);
        const std::string actual = formatMask(value, m);
        // Every mismatch is counted, but only the first 20 are reported, each with the exact value
        // in hex, so one broken rule cannot flood the output.
        if (actual != expected && ++failures_ <= 20)
            ADD_FAILURE() << std::hexfloat << value << " through \"" << m << "\": " << actual
                          << " instead of " << expected;
    }
    void checkPlain(double value) {
        // Narrowing to float may round the value; the float is then checked at 7 digits against
        // its own exact value.
        const auto single = static_cast<float>(value);
        const std::string pairs[][2] = {
            {plainText(value), reference::plain(value, 15)},
            {plainText(single), reference::plain(static_cast<double>(single), 7)},
        };
        for (const auto& [actual, expected] : pairs) {
            if (actual != expected && ++failures_ <= 20)
                ADD_FAILURE() << std::hexfloat << value << ": plain " << actual << " instead of "
                              << expected;
        }
    }
    // One mask in turn, so that every mask meets many values.
    void checkOneMask(double value) {
        checkMask(value, kMasks[next_++ % kMasks.size()]);
        checkPlain(value);
    }

    // A fixed seed draws the same values on every run, so a failure repeats.
    std::mt19937_64 random_{20240611};

  private:
    int failures_ = 0;
    std::size_t next_ = 0;
};

// Hand-picked values: ties and their neighbours, the extremes of both types, values near 2^64 and
// 2^-64, and the infinities and NaN.
TEST_F(ExactReference, EdgeValues) {
    std::vector<double> values = {
        0.0,
        0.125,
        2.5,
        0.0625,
        0.5,
        1.5,
        0.05,
        0.0005,
        0.00005,
        9.9995,
        9.99951,
        999.96,
        0.9996,
        0.998,
        0.3,
        0.1,
        1e-5,
        1e-4,
        0.00015,
        2.675,
        1.005,
        // large and small
        1e30,
        DBL_MAX,
        FLT_MAX,
        1e-30,
        DBL_MIN,
        DBL_TRUE_MIN,
        FLT_MIN,
        FLT_TRUE_MIN,
        1e300,
        1e-300,
        0x1p64,
        0x1p64 - 2048,
        0x1p63,
        0x1p53,
        0x1p53 + 2,
        1e15,
        1e16,
        1e17,
        1e19,
        1e20,
        // 19 decimals near 2^-64, where the decimals round to nothing or to one unit
        5.3e-20,
        4.9e-20,
        2.8e-20,
        5e-20,
        0x1p-64,
        0x1p-65,
        0x1p-66,
        // ties at 7 and 15 significant digits
        99999995.0,
        12345665.0,
        12345675.0,
        1234567.5,
        9999999.5,
        99999999.0,
        123456789012344.5,
        999999999999999.5,
        1.0000000000000002,
        0.9999999999999999,
        std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    // Every seventh power of two from the smallest subnormal up to 2^1023.
    for (int e = -1074; e <= 1023; e += 7) values.push_back(std::ldexp(1.0, e));
    // For each d up to 22: 10^-d, 5·10^-d and the doubles next to it toward 0 and toward 1, then
    // 10^d and 5·10^d.
    for (int d = 0; d <= 22; ++d) {
        const double unit = std::pow(10.0, -d);
        values.insert(values.end(), {unit, 5 * unit, std::nextafter(5 * unit, 0.0),
                                     std::nextafter(5 * unit, 1.0), 1 / unit, 5 / unit});
    }
    // Each value and its negation go through every mask.
    for (const double v : values) {
        SCOPED_TRACE(v);
        checkAllMasks(v);
        checkAllMasks(-v);
    }
}

// Values exactly halfway at the masks' decimals: k + odd / 2^j.
TEST_F(ExactReference, BinaryTies) {
    for (int whole = 0; whole < 300; ++whole) {
        for (int j = 1; j <= 24; ++j) {
            // The numerator 1 + 2·(whole % 5) is odd, so v has exactly j binary places and its
            // last decimal digit is 5. For example, whole 2 and j 3 give 2.625, a tie at two
            // decimals.
            const double v = whole + std::ldexp(1.0 + 2 * (whole % 5), -j);
            checkAllMasks(v);
            checkAllMasks(-v);
        }
    }
}

TEST_F(ExactReference, RandomDoublesAndFloats) {
    std::uniform_real_distribution<double> exponent(-8, 9);
    for (int i = 0; i < 60000; ++i) {
        // any finite double and float
        const auto anyDouble = std::bit_cast<double>(random_());
        // Reinterpreted random bits cover every exponent, subnormals included; infinities and NaNs
        // are skipped.
        if (std::isfinite(anyDouble)) checkOneMask(anyDouble);
        // The float takes the low 32 bits.
        const auto anyFloat = std::bit_cast<float>(static_cast<uint32_t>(random_()));
        if (std::isfinite(anyFloat)) checkOneMask(anyFloat);
        // measurements: spread over 17 decades, as doubles and as floats
        const double measured = std::pow(10.0, exponent(random_)) * (i % 2 == 0 ? 1 : -1);
        checkOneMask(measured);
        checkOneMask(static_cast<float>(measured));
        // decimal halves (not exact in binary) and wide integers
        const auto digits = static_cast<double>(random_() % 100000000);
        // A number of up to nine digits ending in 5, divided by a power of ten from 10^0 to 10^8:
        // a decimal half that binary cannot hold exactly.
        checkOneMask((digits * 10 + 5) / std::pow(10.0, static_cast<double>(random_() % 9)));
        // A random signed 64-bit integer shifted right by 0 to 63 bits, giving integers of every
        // width.
        checkOneMask(static_cast<double>(static_cast<int64_t>(random_()) >> (random_() % 64)));
    }
}

// Numbers as many languages write them: a decimal comma, a dot between
// thousands.
struct CommaDecimal : std::numpunct<char> {
    // A comma as the decimal point and a period between groups of three digits.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// A program-wide locale whose decimal separator is a comma must not change how
// numbers are read or written. The locale is made here, so that the test runs
// on any machine, whatever locales it has installed.
TEST(NumberText, CommaLocaleKeepsThePeriod) {
    // std::locale::global returns the locale it replaces; the new locale owns the facet made with
    // new.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    std::ostringstream probe;
    probe << 1.5;
    const std::string probeText = probe.str();
    const double parsed = parseNumber("1.5");
    const double parsedComma = parseNumber("1,5");
    const std::string masked = formatMask(2.25, "##0.##");
    const std::string plainFloat = plainText(20.4f);
    const std::string plainDouble = plainText(0.1);
    const std::string spaced = spacedText(0.5);
    // The results are taken while the comma locale is global and checked only after it is
    // restored, so a failing ASSERT cannot leave it in place.
    std::locale::global(previous);

    ASSERT_EQ(probeText, "1,5");  // the comma was in force
    EXPECT_EQ(parsed, 1.5);
    // The comma ends the number, as it does under any locale.
    EXPECT_EQ(parsedComma, 1.0);
    EXPECT_EQ(masked, "2.25");
    EXPECT_EQ(plainFloat, "20.4");
    EXPECT_EQ(plainDouble, "0.1");
    EXPECT_EQ(spaced, " .5");
}

}  // namespace
}  // namespace quarlo
