/*
 * Runs the index command through runCliForTest and checks its text and JSON output, the notes it
 * prints when candidate lists are cut short, and how it refuses bad arguments. Most cases start
 * from faceCentred, a cubic F cell of 4.08 with equal D1 and D2 and a D12, and append extra
 * options to it. linesOf splits the captured standard output so that rows can be compared by
 * position. Each test asserts the exit status first, so the checks on the output run only after a
 * successful call.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"

namespace quarlo {
namespace {

using Result = CliResult;
constexpr auto run = runCliForTest;

// Builds the argument list for the face-centred example. Extra options go after the fixed ones, so
// a repeated option such as --d1 comes after its first value.
std::vector<std::string_view> faceCentred(std::vector<std::string_view> extra = {}) {
    // clang-format off
    std::vector<std::string_view> args = {
        "index", "--cell", "4.08,4.08,4.08,90,90,90", "--lattice", "F", "--cc", "25",
        "--d1", "10.61", "--d2", "10.61", "--d12", "12.25", "--derror", "0.1"};
    // clang-format on
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// getline splits on newlines, so a final newline adds no empty line and an empty text gives no
// lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(IndexCommand, PrintsBothCandidateListsAndTheSolutions) {
    const Result r = run(faceCentred());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = linesOf(r.out);
    // Header, 8 candidates and the count, twice; header and 24 solutions.
    ASSERT_EQ(lines.size(), 2 * 10 + 1 + 24u);
    EXPECT_EQ(lines[0], "h   k   l    d    Dcalc(mm)");
    EXPECT_EQ(lines[1], "- 1- 1- 1   2.356   10.61");
    EXPECT_EQ(lines[9], "No. of Candidate for D1= 8");
    EXPECT_EQ(lines[10], "h   k   l    d    Dcalc(mm)");
    EXPECT_EQ(lines[19], "No. of Candidate for D2= 8");
    // Only the first 18 characters of the solution header are compared, so the columns after the
    // zone axis are not checked here.
    EXPECT_EQ(lines[20].substr(0, 18), " [  u    v    w  ]");
    EXPECT_EQ(lines[21],
              "  -1   1   0   -1  -1  -1   -1  -1   1  10.613 10.613 12.255  70.53     1.    1.  "
              "  1.    0.03  0.01");
}

TEST(IndexCommand, OptionalTolerancesNarrowTheSearch) {
    // D12o/D12c and D1o/D1c differ by 0.011 %: a ratio tolerance of 0.01 % rejects every pair.
    Result r = run(faceCentred({"--rerror", "0.01"}));
    ASSERT_EQ(r.status, 0) << r.err;
    // The 21 lines are the two candidate blocks and the solution header, with no rows under it.
    EXPECT_EQ(linesOf(r.out).size(), 21u);
    // Without the margin the bounds are 1 and still hold the {111} reflections.
    r = run(faceCentred({"--hklmax", "0"}));
    EXPECT_NE(r.out.find("No. of Candidate for D1= 8"), std::string::npos);
    // A negative --hklmax is accepted but leaves no D1 candidate.
    r = run(faceCentred({"--hklmax", "-2"}));
    EXPECT_NE(r.out.find("No. of Candidate for D1= 0"), std::string::npos);
}

TEST(IndexCommand, Json) {
    const Result r = run(faceCentred({"--json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind at position 0 matches only at the start, so the JSON must begin with the first D1
    // candidate. Its d is compared on the digits 2.355 only.
    EXPECT_EQ(r.out.rfind("{\"d1_candidates\":[{\"hkl\":[-1,-1,-1],\"d\":2.355", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\"solutions\":[{\"zone\":[-1,1,0],\"g1\":[-1,-1,-1],\"g2\":[-1,-1,1],"
                         "\"d1_calculated\":10.61"),
              std::string::npos);
    // Each key is only required to appear somewhere. Its position is not checked, and its value
    // only as far as the given prefix.
    for (const char* key : {"\"d2_candidates\":[", "\"d2_calculated\":", "\"d12_calculated\":", "\"angle\":70.5",
                            "\"dev_abs\":", "\"dev_sim\":", "\"header\":\" [  u",
                            "\"lines\":[\"  -1", "\"incomplete\":false"})
        EXPECT_NE(r.out.find(key), std::string::npos) << key;
}

TEST(IndexCommand, SaysWhenTheListsAreIncomplete) {
    // A --derror of 1e6 admits so many reflections that the D1 list stops at 2000 and the output
    // asks for a smaller distance error.
    Result r = run({"index", "--cell", "10.2,15.6,21.3,90,101,90", "--d1", "8.3", "--d2", "11.7",
                    "--d12", "13.1", "--derror", "1e6"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("No. of Candidate for D1= 2000"), std::string::npos);
    EXPECT_NE(r.out.find("smaller Distance Error"), std::string::npos);
    // A D1 of 1e30 gives an empty D1 array in JSON, together with a note about too large an index
    // range.
    r = run({"index", "--cell", "10.2,15.6,21.3,90,101,90", "--d1", "1e30", "--d2", "11.7", "--d12",
             "13.1", "--derror", "1", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"d1_candidates\":[],"), std::string::npos);
    EXPECT_NE(r.out.find("too large an index range"), std::string::npos) << r.out;
}

TEST(IndexCommand, BadArgumentsNameTheArgument) {
    struct Case {
        std::vector<std::string_view> extra;
        const char* named;
    };
    // Each case is appended to a valid argument list and names text the error must contain. The
    // cases are a non-number, an overflowing or too large value, an empty string, a fractional or
    // too large --hklmax, an option with no value, and a stray positional argument.
    const Case cases[] = {
        {{"--d1", "x"}, "--d1"},
        {{"--d12", "1e999"}, "--d12"},
        {{"--derror", "1e40"}, "--derror"},
        {{"--rerror", ""}, "--rerror"},
        {{"--hklmax", "2.5"}, "--hklmax"},
        {{"--hklmax", "40000"}, "--hklmax"},
        {{"--d2"}, "--d2"},
        {{"7,7,7"}, "7,7,7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const Result r = run(faceCentred(c.extra));
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        // The error must be exactly one line: its only newline is its last character.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    // Each distance and the tolerance are required, and so is a cell.
    for (const char* missing : {"--d1", "--d2", "--d12", "--derror"}) {
        std::vector<std::string_view> args = {"index", "--cell", "4,4,4,90,90,90"};
        for (const char* given : {"--d1", "--d2", "--d12", "--derror"}) {
            if (std::string_view(given) == missing) continue;
            // Every option that is given gets the value 1, so the option left out is the only
            // fault.
            args.insert(args.end(), {given, "1"});
        }
        const Result r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(missing), std::string::npos) << r.err;
    }
    // All four distances and the tolerance are present but no cell is given, so the error must
    // name --cell.
    const Result r = run({"index", "--d1", "1", "--d2", "1", "--d12", "1", "--derror", "1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--cell"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace quarlo
