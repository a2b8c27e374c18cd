/*
 * Checks parseValue, which reads an option's text against a kind (Whole, Single, Real or Text) and
 * a form such as "h,k,l" whose commas and slashes the text must repeat, then checks each field
 * against a range. Accepted text comes back unchanged, with one double for each field. Refused
 * text throws a CommandError of status 2 whose message starts with the option name and quotes the
 * value. The converters hkl() and singles3() are tried only on values that passed these checks.
 */
#include "cli/option_value.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarlo {
namespace {

// One input that parses. numbers lists every field in order, and the fields after a slash follow
// on, as in the six numbers of "h,k,l/h,k,l".
struct Accepted {
    const char* text;
    ValueKind kind;
    const char* form;
    std::vector<double> numbers;
};

// Whole is about the value, not its spelling: "1e2" is accepted as 100 and "+5" as 5.
TEST(ParseValue, TakesEveryFieldOfTheForm) {
    const Accepted cases[] = {
        {"5", ValueKind::Whole, "N", {5}},
        {"+5", ValueKind::Whole, "N", {5}},
        {"1e2", ValueKind::Whole, "N", {100}},
        {"-1,0,32767", ValueKind::Whole, "h,k,l", {-1, 0, 32767}},
        {"1,2,3/-4,5,6", ValueKind::Whole, "h,k,l/h,k,l", {1, 2, 3, -4, 5, 6}},
        {"0.5,-2.5e-3", ValueKind::Real, "PHI,THETA", {0.5, -2.5e-3}},
        {"-3.4028234e38", ValueKind::Single, "MM", {-3.4028234e38}},
        {"1e300", ValueKind::Real, "A", {1e300}},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.text);
        // The empty range brings the kind's own bounds, and "--x" is the name the messages would
        // start with.
        const ParsedValue value = parseValue(c.text, c.kind, c.form, {}, "--x");
        EXPECT_EQ(value.text, c.text);
        // The doubles are compared exactly: "-3.4028234e38" lies just inside the Single bound of
        // 3.4028235e+38, so it stays as written.
        EXPECT_EQ(value.numbers, c.numbers);
    }
}

struct Refused {
    const char* text;
    ValueKind kind;
    const char* form;
    // An empty range leaves the kind's bounds, as the expected messages show: 2147483647 and
    // -2147483648 for Whole, and plus or minus 3.4028235e+38 for Single.
    ValueRange range;
    // Only a part of the message, which may be found anywhere in the error's text.
    const char* message;
};

TEST(ParseValue, RefusesWithOneMessageNamingTheValue) {
    const Refused cases[] = {
        // Not numbers, or not whole ones.
        {"x", ValueKind::Single, "MM", {}, "--x: expected a number, got 'x'"},
        {"", ValueKind::Single, "MM", {}, "--x: expected a number, got ''"},
        {" 1", ValueKind::Single, "MM", {}, "--x: expected a number, got ' 1'"},
        {"1 ", ValueKind::Single, "MM", {}, "--x: expected a number, got '1 '"},
        {"+-1", ValueKind::Single, "MM", {}, "--x: expected a number, got '+-1'"},
        {"inf", ValueKind::Real, "A", {}, "--x: expected a number, got 'inf'"},
        {"nan", ValueKind::Real, "A", {}, "--x: expected a number, got 'nan'"},
        {"1e999", ValueKind::Real, "A", {}, "--x: expected a number, got '1e999'"},
        {"0x10", ValueKind::Whole, "N", {}, "--x: expected a whole number, got '0x10'"},
        {"2.5", ValueKind::Whole, "N", {}, "--x: expected a whole number, got '2.5'"},
        // Fields and separators as the form has them.
        {"1,1", ValueKind::Whole, "h,k,l", {}, "--x: expected h,k,l (whole numbers), got '1,1'"},
        {"1,1,1,", ValueKind::Whole, "h,k,l", {}, "--x: expected h,k,l (whole numbers)"},
        {"1,2,3,4,5,6", ValueKind::Whole, "h,k,l/h,k,l", {}, "expected h,k,l/h,k,l"},
        {"1,a,3", ValueKind::Single, "u,v,w", {}, "--x: expected u,v,w (numbers), got '1,a,3'"},
        // Ranges are checked before any conversion, and say which bound.
        {"3e9", ValueKind::Whole, "N", {1, 230}, "--x: must be at most 230, got '3e9'"},
        {"-3e9", ValueKind::Whole, "N", {1, 230}, "--x: must be at least 1, got '-3e9'"},
        {"100000", ValueKind::Whole, "N", kInt16Range, "--x: must be at most 32767"},
        {"2147483648", ValueKind::Whole, "N", {}, "--x: must be at most 2147483647"},
        {"-1e300", ValueKind::Whole, "N", {}, "--x: must be at least -2147483648"},
        {"1e39", ValueKind::Single, "MM", {}, "--x: must be at most 3.4028235e+38, got '1e39'"},
        {"1,2,-1e39", ValueKind::Single, "u,v,w", {}, "--x: w must be at least -3.4028235e+38"},
        {"1,99999,1", ValueKind::Whole, "h,k,l", kInt16Range, "--x: k must be at most 32767"},
        {"-0.5", ValueKind::Single, "A", {0, 1}, "--x: must be at least 0, got '-0.5'"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parseValue(c.text, c.kind, c.form, c.range, "--x");
            // Reached only if parseValue returns instead of throwing.
            ADD_FAILURE() << "accepted";
        } catch (const CommandError& error) {
            // find rather than equality, so a case may pin down just the start or a middle part,
            // such as the form without the quoted value.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            // Every refusal carries status 2.
            EXPECT_EQ(error.status(), 2);
        }
    }
}

TEST(ParseValue, ConvertsCheckedValues) {
    // An empty option name is allowed here, and both ends of kInt16Range, -32768 and 32767, pass.
    const ParsedValue triple =
        parseValue("-32768,0,32767", ValueKind::Whole, "h,k,l", kInt16Range, "");
    EXPECT_EQ(triple.hkl(), (Hkl{-32768, 0, 32767}));
    const ParsedValue reals = parseValue("0.1,2,3", ValueKind::Single, "u,v,w", {}, "");
    // singles3() gives floats, so 0.1 is compared with 0.1f, not with the double 0.1.
    EXPECT_EQ(reals.singles3(), (std::array<float, 3>{0.1f, 2.0f, 3.0f}));
    // Text is not split: the commas and slashes stay in the value.
    EXPECT_EQ(parseValue("PATH,with/commas", ValueKind::Text, "PATH", {}, "").text,
              "PATH,with/commas");
}

}  // namespace
}  // namespace quarlo
