// The index command's --families and --free-cc.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"
#include "crystal/cell_metric.hpp"
#include "crystal/unit_cell.hpp"

namespace quarlo {
namespace {

// The same face-centred example as the other index tests, but without --derror, so each test
// chooses between --derror and --free-cc itself.
Args aluminium(Args extra) {
    Args args = {"index",     "--cell", "4.08,4.08,4.08,90,90,90",
                 "--lattice", "F",      "--cc",
                 "25",        "--d1",   "10.61",
                 "--d2",      "10.61",  "--d12",
                 "12.25"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The value of `key` in the first object of `json` after `from`, as a number.
double numberAfter(const std::string& json, std::string_view key, std::size_t from = 0) {
    const std::size_t at = json.find("\"" + std::string(key) + "\":", from);
    // Gives NaN when the key is absent, so an EXPECT_EQ or EXPECT_NEAR on the result fails.
    if (at == std::string::npos) return NAN;
    // Skips the key, its two quotes and the colon (key size + 3) and lets stod read the number
    // that follows.
    return std::stod(json.substr(at + key.size() + 3));
}

TEST(IndexFamilies, OneLinePerFamilyWithItsMultiplicity) {
    // The same search is run with and without --families so that the rows can be compared.
    const CliResult all = runCliForTest(aluminium({"--sg", "225", "--derror", "0.1"}));
    const CliResult grouped =
        runCliForTest(aluminium({"--sg", "225", "--derror", "0.1", "--families"}));
    ASSERT_EQ(grouped.status, 0) << grouped.err;
    const std::vector<std::string> allLines = linesOf(all.out), lines = linesOf(grouped.out);
    // The candidate lists as before, the header, and the one family.
    ASSERT_EQ(lines.size(), 2 * 10 + 1 + 1u);
    // Every line of the grouped output except the last equals the first 21 lines of the plain
    // output: both candidate blocks and the solution header are unchanged.
    EXPECT_EQ(std::vector(lines.begin(), lines.end() - 1),
              std::vector(allLines.begin(), allLines.begin() + 21));
    // The one family line is the first solution row of the plain list with its multiplicity
    // appended as "   x24".
    EXPECT_EQ(lines.back(), allLines[21] + "   x24");
}

TEST(IndexFamilies, JsonNamesTheMembersOfEachFamily) {
    const CliResult r =
        runCliForTest(aluminium({"--sg", "225", "--derror", "0.1", "--families", "--json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t families = r.out.find("\"families\":");
    ASSERT_NE(families, std::string::npos);
    EXPECT_NE(r.out.find("\"representative\":{\"zone\":[-1,1,0],\"g1\":[-1,-1,-1],\"g2\":[-1,-1,1]",
                         families),
              std::string::npos)
        << r.out.substr(families, 200);
    // The multiplicity matches the 24 solutions of the plain list, and the members are their
    // indices 0 to 23.
    EXPECT_EQ(numberAfter(r.out, "multiplicity", families), 24);
    EXPECT_NE(r.out.find("\"members\":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,"
                         "22,23]",
                         families),
              std::string::npos);
    // Without the option the output is as it always was.
    const CliResult plain = runCliForTest(aluminium({"--sg", "225", "--derror", "0.1", "--json"}));
    // With neither --families nor --free-cc, the JSON contains no families and no camera_constant
    // anywhere.
    EXPECT_EQ(plain.out.find("families"), std::string::npos);
    EXPECT_EQ(plain.out.find("camera_constant"), std::string::npos);
}

TEST(IndexFamilies, WithoutASpaceGroupOnlyFriedelPairsAreGrouped) {
    const CliResult r = runCliForTest(aluminium({"--derror", "0.1", "--families"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = linesOf(r.out);
    // Without --sg, the 24 solutions form 12 families of two, and each of those rows ends in "
    // x2".
    ASSERT_EQ(lines.size(), 2 * 10 + 1 + 12u);
    for (std::size_t i = 21; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(lines[i].size() - 6), "    x2");
}

TEST(IndexFreeCc, FitsTheCameraConstantOfAPatternRecordedAt31_7) {
    UnitCell cell;
    ASSERT_TRUE(setCell(cell, {4.05, 4.05, 4.05, 90, 90, 90}));
    // Each distance is the value DHKL gives for a reflection of the 4.05 cell, times 31.7. A
    // fitted camera constant should therefore come back near 31.7, and --rerror 2 stands in for
    // --derror.
    const std::string d1 = std::to_string(DHKL(cell, 2, 0, 0) * 31.7f);
    const std::string d2 = std::to_string(DHKL(cell, 1, 1, -1) * 31.7f);
    const std::string d12 = std::to_string(DHKL(cell, -1, 1, -1) * 31.7f);
    const Args args = {"index", "--cell",    "4.05,4.05,4.05,90,90,90",
                       "--sg",  "225",       "--d1",
                       d1,      "--d2",      d2,
                       "--d12", d12,         "--rerror",
                       "2",     "--free-cc", "--json"};
    const CliResult r = runCliForTest(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t found = r.out.find("{\"zone\":[0,1,1],\"g1\":[2,0,0],\"g2\":[1,1,-1]");
    ASSERT_NE(found, std::string::npos) << r.out;
    // The fitted constant must lie within 1 % (0.317) of 31.7, and its spread must be below 0.317.
    EXPECT_NEAR(numberAfter(r.out, "camera_constant", found), 31.7, 0.317);
    EXPECT_LT(numberAfter(r.out, "camera_constant_spread", found), 0.317);

    // As text the constant and its spread end each line, before the count of a family.
    Args text(args.begin(), args.end() - 1);
    text.push_back("--families");
    const std::vector<std::string> lines = linesOf(runCliForTest(text).out);
    ASSERT_FALSE(lines.empty());
    // The family line ends with the constant to two decimals, "+-", its spread, and then the
    // multiplicity.
    EXPECT_NE(lines.back().find("    31.70 +-  0.00   x24"), std::string::npos) << lines.back();
}

TEST(IndexFreeCc, TakesTheRatiosInsteadOfTheDistanceError) {
    // Giving neither --derror nor --free-cc, or giving both, is refused with status 2 and the same
    // one-line message.
    for (const Args& extra : {Args{}, Args{"--derror", "0.1", "--free-cc"}}) {
        const CliResult r = runCliForTest(aluminium(extra));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "quarlo-cli index: give one of --derror, --free-cc\n");
    }
    // --free-cc with --hklmax 40 and no --rerror still succeeds.
    EXPECT_EQ(runCliForTest(aluminium({"--free-cc", "--hklmax", "40"})).status, 0);
}

}  // namespace
}  // namespace quarlo
