/*
 * Checks that reflection and pattern output gain intensity, f_abs and an I(rel) column when the
 * atoms come from the silicon CIF in the examples folder, and that options which replace the CIF's
 * crystal drop them. numberIn reads one number from the JSON object that starts with a given hkl
 * prefix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "cli_runner.hpp"

namespace quarlo {
namespace {

constexpr auto run = runCliForTest;
const std::string kSiliconCif = std::string(QUARLO_EXAMPLES_DIR) + "/silicon.cif";
const std::string kSiliconCell = std::string(QUARLO_EXAMPLES_DIR) + "/silicon.cell";

// The number after "key": in the object of the JSON text that starts with
// `hklKey`, or NaN when the object has no such key.
double numberIn(const std::string& json, const std::string& hklKey, const std::string& key) {
    const std::size_t object = json.find(hklKey);
    if (object == std::string::npos) return NAN;
    // The key is searched for only before the object's first '}', so a key of a later reflection
    // is never read.
    const std::size_t end = json.find('}', object);
    const std::size_t at = json.find("\"" + key + "\":", object);
    if (at == std::string::npos || at > end) return NAN;
    // strtod starts after the key's quotes and colon and stops at the first character that cannot
    // belong to the number.
    return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

TEST(IntensityOutput, ReflectionRowsGainIntensityAndFWithAtoms) {
    const CliResult r = run({"reflections", "--cif", kSiliconCif, "--dmin", "1", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The 111 reflection sets the scale at 100. The 220 intensity lies strictly between 10 and
    // 100, and the 222 intensity is near zero.
    EXPECT_EQ(numberIn(r.out, "{\"hkl\":[1,1,1]", "intensity"), 100);
    EXPECT_GT(numberIn(r.out, "{\"hkl\":[1,1,1]", "f_abs"), 1);
    const double i220 = numberIn(r.out, "{\"hkl\":[2,2,0]", "intensity");
    EXPECT_GT(i220, 10);
    EXPECT_LT(i220, 100);
    EXPECT_LT(numberIn(r.out, "{\"hkl\":[2,2,2]", "intensity"), 1e-6);
    EXPECT_NE(r.out.find("I(rel)"), std::string::npos);

    // The text lines carry the column too.
    const CliResult text = run({"reflections", "--cif", kSiliconCif, "--dmin", "2"});
    // With dmin 2, the full 111 row follows directly after the header that ends in I(rel), and its
    // last column is 100.00.
    EXPECT_NE(text.out.find("I(rel)\n   1   1   1   3.136    6.51   0.46   100.00\n"),
              std::string::npos)
        << text.out;
}

TEST(IntensityOutput, NoAtomsNoIntensity) {
    // A cell file, a CIF with --sg, and a pattern from a CIF with --cell must all succeed without
    // any intensity key or I(rel) text.
    for (const std::vector<std::string_view>& args : {
             std::vector<std::string_view>{"reflections", "--cell-file", kSiliconCell, "--json"},
             // Options that change the CIF's crystal leave its atoms out.
             std::vector<std::string_view>{"reflections", "--cif", kSiliconCif, "--sg", "227",
                                           "--json"},
             std::vector<std::string_view>{"pattern", "--cif", kSiliconCif, "--cell",
                                           "5.4,5.4,5.4,90,90,90", "--zone", "0,1,1", "--json"},
         }) {
        const CliResult r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.find("intensity"), std::string::npos);
        EXPECT_EQ(r.out.find("I(rel)"), std::string::npos);
    }
}

TEST(IntensityOutput, PatternSpotsGainIntensityAndF) {
    const CliResult r = run({"pattern", "--cif", kSiliconCif, "--zone", "0,1,1", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(numberIn(r.out, "{\"hkl\":[1,1,-1]", "intensity"), 10);
    EXPECT_LT(numberIn(r.out, "{\"hkl\":[2,2,-2]", "intensity"), 1e-6);
    EXPECT_LT(numberIn(r.out, "{\"hkl\":[2,2,-2]", "f_abs"), 1e-6);
    // --intensity changes the picture only, not the spot list.
    EXPECT_EQ(run({"pattern", "--cif", kSiliconCif, "--zone", "0,1,1", "--json", "--intensity"}).out,
              r.out);
    // The top-level --help lists --intensity.
    EXPECT_NE(run({"--help"}).out.find("--intensity"), std::string::npos);
}

}  // namespace
}  // namespace quarlo
