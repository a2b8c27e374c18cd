/*
 * Checks parseNumber and parseWholeNumber. parseNumber reads the decimal number at the start of a
 * text after blanks, ignores whatever follows, and gives 0 when there is no number.
 * parseWholeNumber follows the same number rules but accepts a number only when nothing but blanks
 * surrounds it, and otherwise gives no value.
 */
#include "common/number_parse.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo {
namespace {

struct ParseCase {
    std::string_view text;
    double expected;
};

TEST(ParseNumber, ReadsTheLeadingNumberAndIgnoresTheRest) {
    // Reading stops at the first character that cannot continue the number: "1,5" gives 1, "1.2.3"
    // gives 1.2, and "0x10" gives the 0 before the x.
    const std::vector<ParseCase> cases = {
        {"12", 12.0},  {"20.4", 20.4}, {"0.0251", 0.0251}, {".5", 0.5},    {"5.", 5.0},
        {"-.5", -0.5}, {"+3", 3.0},    {"-7.25", -7.25},   {"  42", 42.0}, {"\t 3.5", 3.5},
        {"1,5", 1.0},  {"1.2.3", 1.2}, {"12abc", 12.0},    {"3 4", 3.0},   {"1.5\r\n", 1.5},
        {"007", 7.0},  {"0x10", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(parseNumber(c.text), c.expected);
    }
}

TEST(ParseNumber, TextWithoutALeadingNumberGivesZero) {
    // A sign or point with no digit gives 0, and so does "-0", always without the sign bit. "inf"
    // and "nan" are not read, and "0e999" is plain zero.
    for (const std::string_view text :
         {"", "abc", "-", "+", ".", "-.", "   ", "E5", "- 5", "inf", "nan", "-0", "0e999"}) {
        SCOPED_TRACE(text);
        const double value = parseNumber(text);
        EXPECT_EQ(value, 0.0);
        EXPECT_FALSE(std::signbit(value)) << "no negative zero";
    }
}

// An E or e counts only when digits follow it, after an optional sign; otherwise the number ends
// before the letter, so "2E+" and "2E 3" give 2. D is not read as an exponent.
TEST(ParseNumber, ExponentNeedsDigits) {
    const std::vector<ParseCase> cases = {
        {"2E-2", 0.02}, {"2e-2", 0.02},    {"1.5E3", 1500.0}, {"1.5e+3", 1500.0},
        {"2E", 2.0},    {"2E+", 2.0},      {"2E-", 2.0},      {"2Ex", 2.0},
        {"2E 3", 2.0},  {"-1E2x", -100.0}, {".5e1", 5.0},     {"2D3", 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(parseNumber(c.text), c.expected);
    }
}

// Overflow gives infinity with the number's sign and underflow gives 0, even for exponents too
// long for any integer type and for a 401-digit mantissa.
TEST(ParseNumber, OutOfRangeGivesInfinityOrZero) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(parseNumber("1e999"), inf);
    EXPECT_EQ(parseNumber("-1e999"), -inf);
    EXPECT_EQ(parseNumber("0.001e99999999999999999999"), inf);
    EXPECT_EQ(parseNumber("1" + std::string(400, '0')), inf);
    EXPECT_EQ(parseNumber("1e-999"), 0.0);
    EXPECT_EQ(parseNumber("-1e-999"), 0.0);
    EXPECT_EQ(parseNumber("100e-99999999999999999999"), 0.0);
}

TEST(ParseNumber, ReadsDoublesExactly) {
    // Correct rounding of the decimal text, not an accumulation of digits.
    EXPECT_EQ(parseNumber("0.1"), 0.1);
    EXPECT_EQ(parseNumber("3.14159"), 3.14159);
    EXPECT_EQ(parseNumber("1.7976931348623157e308"), 1.7976931348623157e308);
    EXPECT_EQ(parseNumber("4.9e-324"), 4.9e-324);
}

// Nothing may follow the number except blanks, so an exponent without digits, a second number or
// an empty text gives no value.
TEST(ParseWholeNumber, AcceptsOnlyANumberWithBlanksAround) {
    const std::vector<ParseCase> accepted = {
        {"4.08", 4.08}, {" 4.08 ", 4.08}, {"\t90\t", 90.0}, {".5", 0.5},   {"-.5", -0.5},
        {"+3", 3.0},    {"5.", 5.0},      {"1E-05", 1e-5},   {"2e+3", 2000.0},
    };
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.text);
        const std::optional<double> value = parseWholeNumber(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_DOUBLE_EQ(*value, c.expected);
    }
    for (const std::string_view text :
         {"", " ", "abc", "4.08x", "4.08 5", "1.2.3", "2E", "2E+", "1,5", "- 5", "0x10", "F"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseWholeNumber(text).has_value());
    }
}

}  // namespace
}  // namespace quarlo
