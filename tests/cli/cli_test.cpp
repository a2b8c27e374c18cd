/*
 * Runs the cell, dspacing and absent commands in-process and compares the exact text or JSON they
 * print. It also checks that each malformed command line ends in status 2 with nothing on standard
 * output.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "cli_runner.hpp"

namespace quarlo {
namespace {

using Result = CliResult;
constexpr auto run = runCliForTest;

TEST(Cli, CellShowsTheMaskedReciprocalCell) {
    const Result r = run({"cell", "--cell", "5,5,5,90,90,90"});
    ASSERT_EQ(r.status, 0) << r.err;
    // For a cubic cell of 5 each reciprocal length is 1/5 = 0.2, and V = 5³ = 125.
    EXPECT_EQ(r.out, "a*= 0.2\nb*= 0.2\nc*= 0.2\nalpha*= 90.\nbeta*= 90.\ngamma*= 90.\nV= 125.\n");
}

TEST(Cli, CellAsJson) {
    const Result r = run({"cell", "--cell", "5,5,5,90,90,90", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"a_star\":0.2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"volume\":"), std::string::npos);
    EXPECT_NE(r.out.find("\"gamma_star\":90.0000"), std::string::npos) << r.out;
}

TEST(Cli, DSpacingOfAluminium111) {
    const Result r = run({"dspacing", "--cell", "4.05,4.05,4.05,90,90,90", "1,1,1"});
    ASSERT_EQ(r.status, 0) << r.err;
    // For a cubic cell of 4.05, d* of 1 1 1 is sqrt(3)/4.05 = 0.42767, and d = 1/d* = 2.338.
    EXPECT_EQ(r.out, "1 1 1  d*= 0.42767  d = 2.338  D= 8.72  Theta= 0.308  2-theta= 0.615\n");
}

TEST(Cli, DSpacingJsonAndTheOrigin) {
    const Result r =
        run({"dspacing", "--cell", "4.05,4.05,4.05,90,90,90", "--json", "1,1,1", "0,0,0"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("[{\"hkl\":[1,1,1],\"d_star\":0.4276", 0), 0u) << r.out;
    // The origin has d* = 0, so d, its inverse, is printed as JSON null instead of a number.
    EXPECT_NE(r.out.find("{\"hkl\":[0,0,0],\"d_star\":0,\"d\":null"), std::string::npos) << r.out;
}

TEST(Cli, AbsentUsesCentringAndSpaceGroup) {
    Result r = run({"absent", "--sg", "223", "1,1,3", "1,-1,3", "1,1,2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "1 1 3  forbidden  (by the reflection conditions of No. 223)\n"
              "1 -1 3  forbidden  (by the reflection conditions of No. 223)\n"
              "1 1 2  allowed\n");
    // For 1 0 0 in No. 225 the JSON sets only the centring flag, not the space-group flag, and
    // still reports the reflection as forbidden.
    r = run({"absent", "--sg", "225", "--json", "1,0,0"});
    EXPECT_EQ(r.out,
              "[{\"hkl\":[1,0,0],\"centring\":true,\"space_group\":false,\"forbidden\":true}]\n");
    // The axis setting maps the user's indices to the standard setting.
    r = run({"absent", "--sg", "14", "--axis", "ac-b", "0,0,1", "0,0,2"});
    EXPECT_EQ(r.out,
              "0 0 1  forbidden  (by the reflection conditions of No. 14)\n0 0 2  allowed\n");
}

TEST(Cli, BadArgumentsGiveOneLineAndStatus2) {
    // The cases are: no command, an unknown command, and a missing or malformed cell (five
    // numbers, a letter, angles of 150 that cannot close a cell, a zero length, no value). Then an
    // unknown option, indices that are short, lettered, fractional or out of range, and no indices
    // at all. Last come space group 231, an unknown lattice and axis, a non-numeric wavelength,
    // and both --cc and --camera-length.
    const std::vector<std::vector<std::string_view>> cases = {
        {},
        {"frobnicate"},
        {"cell"},
        {"cell", "--cell", "5,5,5,90,90"},
        {"cell", "--cell", "5,5,x,90,90,90"},
        {"cell", "--cell", "5,5,5,150,150,150"},
        {"cell", "--cell", "5,5,0,90,90,90"},
        {"cell", "--cell"},
        {"cell", "--cell", "5,5,5,90,90,90", "--bogus", "1"},
        {"dspacing", "--cell", "4,4,4,90,90,90", "1,1"},
        {"dspacing", "--cell", "4,4,4,90,90,90", "a,b,c"},
        {"dspacing", "--cell", "4,4,4,90,90,90", "1.5,1,1"},
        {"dspacing", "--cell", "4,4,4,90,90,90", "99999,1,1"},
        {"dspacing", "--cell", "4,4,4,90,90,90"},
        {"absent", "--sg", "231", "1,1,1"},
        {"absent", "--sg", "1.5", "1,1,1"},
        {"absent", "--lattice", "Q", "1,1,1"},
        {"absent", "--axis", "xyz", "1,1,1"},
        {"dspacing", "--cell", "4,4,4,90,90,90", "--lambda", "abc", "1,1,1"},
        {"dspacing", "--cell", "4,4,4,90,90,90", "--cc", "20", "--camera-length", "800", "1,1,1"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(joined(args));
        const Result r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        ASSERT_FALSE(r.err.empty());
        // An empty command line only has to print something; every other case must be exactly one
        // line ending in a newline.
        if (!args.empty()) {
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        }
    }
}

TEST(Cli, CameraLengthSetsTheCameraConstant) {
    const Result r = run({"dspacing", "--cell", "4,4,4,90,90,90", "--lambda", "0.025",
                          "--camera-length", "1000", "2,0,0"});
    ASSERT_EQ(r.status, 0) << r.err;
    // D = d* * lambda * L = 0.5 * 25.
    EXPECT_NE(r.out.find("D= 12.5"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace quarlo
