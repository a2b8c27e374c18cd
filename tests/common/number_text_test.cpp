#include "common/number_text.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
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

void checkMasks(const std::vector<MaskCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " of " + std::to_string(c.value));
        EXPECT_EQ(formatMask(c.value, c.mask), c.expected);
    }
}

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

TEST(FormatMask, KeepsThePointWithoutDecimals) {
    checkMasks({
        {90.0, "####.###", "90."},
        {125.0, "######.##", "125."},
        {89.99999, "####.###", "90."},
    });
}

TEST(FormatMask, OnlyHashesBeforeThePointShowNoLeadingZero) {
    checkMasks({
        {0.998, "#.###", ".998"},
        {0.998, "###.##", "1."},
        {0.25, "###.##", ".25"},
        {0.5, "##0.###", "0.5"},
        {0.5, "#0.####", "0.5"},
    });
}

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

TEST(FormatMask, NegativeValuesGetAMinusBeforeEverything) {
    checkMasks({
        {-2.5, "##0.###", "-2.5"},
        {-0.5, "##0.###", "-0.5"},
        {-0.998, "#.###", "-.998"},
        {-1.5, "  ###0.00", "-  1.50"},
        {-12345.678, "##0.#", "-12345.7"},
    });
}

TEST(FormatMask, ValueRoundingToZeroShowsNoMinus) {
    checkMasks({
        {-0.0001, "##0.###", "0."},
        {-0.0004, "0.000", "0.000"},
        {-0.4, "##0", "0"},
        {-0.0, "##0.00", "0.00"},
        {-0.0001, "  ###0.00", "  0.00"},
    });
}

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

TEST(FormatMask, CopiesOtherCharacters) {
    checkMasks({
        {5.0, "x##0y", "x5y"},
        {1.25, "##0.## mm", "1.25 mm"},
        {4.0, "(##0.0)", "(4.0)"},
    });
}

TEST(FormatMask, NonFiniteValuesGiveText) {
    EXPECT_EQ(formatMask(std::numeric_limits<double>::infinity(), "##0.##"), "inf");
    EXPECT_EQ(formatMask(-std::numeric_limits<double>::infinity(), "##0.##"), "-inf");
    EXPECT_EQ(formatMask(std::numeric_limits<double>::quiet_NaN(), "##0.##"), "nan");
}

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

// A locale whose decimal separator is a comma must not change how numbers are
// read or written.
TEST(NumberText, CommaLocaleKeepsThePeriod) {
    const char* chosen = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    const double parsed = parseNumber("1.5");
    const double parsedComma = parseNumber("1,5");
    const std::string masked = formatMask(2.25, "##0.##");
    const std::string plainFloat = plainText(20.4f);
    const std::string plainDouble = plainText(0.1);
    const std::string spaced = spacedText(0.5);
    std::setlocale(LC_ALL, "C");

    SCOPED_TRACE(chosen);
    EXPECT_EQ(parsed, 1.5);
    EXPECT_EQ(parsedComma, 1.0);
    EXPECT_EQ(masked, "2.25");
    EXPECT_EQ(plainFloat, "20.4");
    EXPECT_EQ(plainDouble, "0.1");
    EXPECT_EQ(spaced, " .5");
}

}  // namespace
}  // namespace quarlo
