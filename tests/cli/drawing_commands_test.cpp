/*
 * Checks the pattern and zonemap commands end to end for a primitive cubic cell of 4: the text
 * tables and JSON they print, and how the space group, centring, tilt, maxima and hemisphere
 * options change them. It also checks the exact one-line error and status 2 that each bad input
 * gives. The runner helpers with and linesOf build the command lines and split the output so rows
 * can be checked by index.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"

namespace quarlo {
namespace {

// Splits on newlines and keeps empty lines inside the text, so table rows keep their index; a
// final newline adds no empty line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A primitive cubic cell of 4 A, a wavelength of 0.0251 A and a camera
// length of 1000 mm.
const Args kPattern001 = {"pattern",         "--cell", "4,4,4,90,90,90", "--lambda", "0.0251",
                          "--camera-length", "1000",   "--zone",         "0,0,1"};

TEST(PatternCommand, TextHasTheFolzLabelsAndOneLinePerSpot) {
    const CliResult r = runCliForTest(kPattern001);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_GT(lines.size(), 3u);
    // r = sqrt(2 / 0.0251 / 4), and 25.1 r on the film.
    EXPECT_EQ(lines[0], "FOLZ r(A-1)= 4.463  R(mm)= 112.03");
    EXPECT_EQ(lines[1], "   h   k   l       N         x         y       s grey  E");
    // 1 0 0 of the zero-order zone: s = -g theta, on a circle of 1000 tan(0.0251 x 0.25) mm.
    const auto spot = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("   1   0   0 ");
    });
    ASSERT_NE(spot, lines.end()) << r.out;
    EXPECT_NE(spot->find("       0 "), std::string::npos) << *spot;
    // The text prints s with three decimals, so the -0.00078 of the JSON test shows as -0.001. The
    // padded "0" column is N of the zero-order zone.
    EXPECT_NE(spot->find("-0.001"), std::string::npos) << *spot;
}

TEST(PatternCommand, JsonFollowsTheContract) {
    const CliResult r = runCliForTest(with(kPattern001, {"--json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    // W is not 0: the reference reflection is W W -(U + V).
    EXPECT_EQ(r.out.rfind("{\"reference\":[1,1,-0],\"folz_r\":4.463", 0), 0u)
        << r.out.substr(0, 200);
    // Each key only has to appear somewhere in the output; the check does not tie a key to a
    // particular spot.
    for (const char* key : {"\"folz_r_text\":\"4.463\"", "\"folz_distance_text\":\"112.03\"",
                            "\"spots\":[{\"hkl\":[", "\"laue\":", "\"d_star\":", "\"excitation_error\":", "\"x\":",
                            "\"y\":", "\"grey\":", "\"extinct\":false", "\"highlighted\":false"})
        EXPECT_NE(r.out.find(key), std::string::npos) << key;
    // Without --cbed no spot carries a chord.
    EXPECT_EQ(r.out.find("\"chord\""), std::string::npos);
    // 1 0 0: N = 0 and s = -g theta, about -7.8e-4 1/A.
    const size_t spot = r.out.find("{\"hkl\":[1,0,0],\"laue\":0,\"d_star\":0.25,\"excitation_error\":-0.00078");
    EXPECT_NE(spot, std::string::npos);
}

TEST(PatternCommand, OptionsReachTheSimulation) {
    const struct {
        Args extra;
        const char* expected;
    } cases[] = {
        // The convergent beam adds the chord of each spot.
        {{"--zone", "0,0,1", "--cbed", "--json"}, "\"chord\":["},
        // Two marked spots of an indexing solution.
        {{"--zone", "0,0,1", "--spots", "1,0,0/0,1,0", "--json"}, "\"highlighted\":true"},
        // With W = 0 the reference reflection is 0 0 1, else W W -(U + V).
        {{"--zone", "1,1,0", "--json"}, "{\"reference\":[0,0,1],"},
        {{"--zone", "1,1,1", "--json"}, "{\"reference\":[1,1,-2],"},
        // 2 0 0 of Fd-3m is forbidden by the d glide: "E" at the end of its line.
        {{"--zone", "0,0,1", "--sg", "227"}, "\n   2   0   0 "},
        {{"--zone", "0,0,1", "--sg", "227", "--json"}, "{\"hkl\":[2,0,0],\"laue\":0,\"d_star\":0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case adds its own zone and options to one base command, which is kPattern001
        // without the zone.
        const CliResult r = runCliForTest(with({"pattern", "--cell", "4,4,4,90,90,90", "--lambda",
                                                "0.0251", "--camera-length", "1000"},
                                               c.extra));
        ASSERT_EQ(r.status, 0) << r.err;
        const size_t at = r.out.find(c.expected);
        ASSERT_NE(at, std::string::npos) << r.out.substr(0, 300);
        // Only the text case of space group 227 ends in "227"; its JSON twin ends in --json. So
        // only the text row is checked for the E mark.
        if (c.extra.back() == std::string_view("227")) {
            // `at` points at the newline before the row, so the row runs from at + 1 up to the
            // next newline.
            const std::string line = r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
            EXPECT_TRUE(line.ends_with("  E")) << line;
        }
    }
}

// The same cell with F centring widens the 1 1 0 ring by the fourth root of 2, while the 0 0 1
// ring keeps 4.463.
TEST(PatternCommand, AFaceCentredCellWidensTheFolzRingOf110) {
    const Args base = {"pattern",  "--cell", "4,4,4,90,90,90",  "--lattice", "F",
                       "--lambda", "0.0251", "--camera-length", "1000",      "--json"};
    const CliResult r110 = runCliForTest(with(base, {"--zone", "1,1,0"}));
    const CliResult r001 = runCliForTest(with(base, {"--zone", "0,0,1"}));
    ASSERT_EQ(r110.status, 0) << r110.err;
    // sqrt(2 / 0.0251 / 4 / sqrt 2) x sqrt 2, and no factor for [0 0 1].
    EXPECT_NE(r110.out.find("\"folz_r_text\":\"5.308\""), std::string::npos)
        << r110.out.substr(0, 200);
    EXPECT_NE(r001.out.find("\"folz_r_text\":\"4.463\""), std::string::npos);
}

const Args kMap001 = {"zonemap", "--cell", "4,4,4,90,90,90", "--zone", "0,0,1"};

TEST(ZonemapCommand, TextShowsTheTableOfTheWindow) {
    const CliResult r = runCliForTest(with(kMap001, {"--direction", "2,0,0"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = linesOf(r.out);
    // One header plus seven rows, so row n is lines[n + 1]: [0 0 1] in row 2 is lines[3], and row
    // 6 is lines[7].
    ASSERT_EQ(lines.size(), 8u) << r.out;
    EXPECT_EQ(lines[0], "[uvw]     Phi       Theta");
    // [0 0 1] lies on the beam: Theta 0 and Phi a full turn; [1 0 0] at about -45 degrees.
    EXPECT_EQ(lines[3], "[001]     360       0");
    EXPECT_EQ(lines[1].substr(0, 15), "[100]     314.9");
    // The typed direction [2 0 0] has the angles of [1 0 0].
    EXPECT_EQ(lines[7].substr(10), lines[1].substr(10));
    // A typed direction is labelled with spaces as typed, "[2 0 0]", while enumerated directions
    // are packed, as in "[100]".
    EXPECT_EQ(lines[7].substr(0, 10), "[2 0 0]   ");
    // Without a typed direction row 6 stays empty.
    EXPECT_EQ(linesOf(runCliForTest(kMap001).out)[7], "");
}

TEST(ZonemapCommand, JsonFollowsTheContract) {
    const CliResult r = runCliForTest(with(kMap001, {"--json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    // With zone 0 0 1 the reference is W W -(U + V) = 1 1 -0, as in the pattern JSON.
    EXPECT_EQ(r.out.rfind("{\"reference\":[1,1,-0],\"points\":[{\"uvw\":[", 0), 0u) << r.out;
    for (const char* key : {"\"theta\":", "\"phi\":", "\"r\":", "\"x\":", "\"y\":",
                            "\"southern\":false", "\"rows\":[{\"uvw\":[1,0,0],\"phi\":\"314.9\"",
                            "{\"uvw\":[0,0,1],\"phi\":\"360\",\"theta\":\"0\"}",
                            "{\"uvw\":null,\"phi\":\"\",\"theta\":\"\"}]}"})
        EXPECT_NE(r.out.find(key), std::string::npos) << key;
    // The near hemisphere is the default, so no point may be southern.
    EXPECT_EQ(r.out.find("\"southern\":true"), std::string::npos);
    // The far hemisphere on request: [0 0 -1] at the centre.
    const CliResult south = runCliForTest(with(kMap001, {"--south", "--json"}));
    // Theta 3.14159 is pi, because [0 0 -1] points directly away from [0 0 1], which has theta 0.
    EXPECT_NE(south.out.find("{\"uvw\":[0,0,-1],\"theta\":3.14159"), std::string::npos)
        << south.out;
}

TEST(ZonemapCommand, TiltsAndMaximaReachTheMap) {
    // A holder tilt of 10 degrees moves [0 0 1] 10 degrees off the beam.
    CliResult r = runCliForTest(with(kMap001, {"--tilt", "0,10,0"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string row2 = linesOf(r.out)[3];
    // Either rounding of the 10 degree tilt is accepted, and phi may be either side of 270
    // degrees.
    EXPECT_TRUE(row2.ends_with(" 10") || row2.ends_with(" 9.9")) << row2;
    EXPECT_TRUE(row2.find(" 269.") != std::string::npos || row2.find(" 270") != std::string::npos)
        << row2;
    // Larger maxima enumerate more directions; [2 1 0] is among them.
    r = runCliForTest(with(kMap001, {"--max", "2,2,2", "--json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("{\"uvw\":[2,1,0]"), std::string::npos);
    // [2 0 0] lies within the maxima but is not listed, since it points along [1 0 0].
    EXPECT_EQ(r.out.find("{\"uvw\":[2,0,0]"), std::string::npos);
    // Negative maxima enumerate nothing, which is no error.
    r = runCliForTest(with(kMap001, {"--max", "-1,1,1", "--json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"points\":[],"), std::string::npos);
}

// The expected direction counts 217081801 and 16581375 equal (2·300 + 1)³ = 601³ and (2·127 + 1)³
// = 255³, both above 65536.
TEST(DrawingCommands, RefuseWhatTheyCannotDraw) {
    // The pattern cases are a missing or zero zone, and --cc beside the camera length kPattern001
    // already gives. They also cover a zero camera constant on its own, picture and spot sizes out
    // of range, malformed --spots, an --hklmax past 32767 and a stray argument. The zonemap cases
    // are maxima that are too many or too large, a short tilt, a missing cell and an option
    // zonemap does not take.
    const struct {
        Args args;
        std::string message;
    } cases[] = {
        {{"pattern", "--cell", "4,4,4,90,90,90"}, "pattern: --zone: this option is required"},
        {{"pattern", "--cell", "4,4,4,90,90,90", "--zone", "0,0,0"},
         "pattern: --zone: the zone axis must not be 0,0,0"},
        {with(kPattern001, {"--cc", "0"}), "pattern: give one of --cc, --camera-length"},
        {{"pattern", "--cell", "4,4,4,90,90,90", "--zone", "0,0,1", "--cc", "0"},
         "pattern: no pattern: the wavelength, the camera constant and the reciprocal cell "
         "must not be 0, and every value must be finite"},
        {with(kPattern001, {"--area", "0"}),
         "pattern: --area: the picture width must be more than 0"},
        {with(kPattern001, {"--size", "0"}), "pattern: --size: must be at least 1, got '0'"},
        {with(kPattern001, {"--size", "4097"}),
         "pattern: --size: must be at most 4096, got '4097'"},
        // Spot sizes that draw nothing.
        {with(kPattern001, {"--psize", "3e38"}),
         "pattern: --psize: a spot size must be more than 0 and at most 100 (% of the picture "
         "width), got '3e38'"},
        {with(kPattern001, {"--psize", "0"}),
         "pattern: --psize: a spot size must be more than 0 and at most 100 (% of the picture "
         "width), got '0'"},
        {with(kPattern001, {"--spots", "1,0,0"}),
         "pattern: --spots: expected h,k,l/h,k,l (whole numbers), got '1,0,0'"},
        {with(kPattern001, {"--hklmax", "40000"}),
         "pattern: --hklmax: must be at most 32767, got '40000'"},
        {with(kPattern001, {"junk"}), "pattern: unexpected argument 'junk'"},
        {with(kMap001, {"--max", "300,300,300"}),
         "zonemap: --max: U Max, V Max and W Max are too large: the map would pass 217081801 "
         "directions, at most 65536 are allowed."},
        {with(kMap001, {"--max", "127,127,127"}),
         "zonemap: --max: U Max, V Max and W Max are too large: the map would pass 16581375 "
         "directions, at most 65536 are allowed."},
        {with(kMap001, {"--max", "1,1,40000"}),
         "zonemap: --max: W must be at most 32767, got '1,1,40000'"},
        {with(kMap001, {"--tilt", "1,2"}),
         "zonemap: --tilt: expected ROT,X,Y (numbers), got '1,2'"},
        {{"zonemap", "--zone", "0,0,1"},
         "zonemap: --cell: a cell a,b,c,alpha,beta,gamma (or --cell-file, or --cif) is needed"},
        {with(kMap001, {"--lambda", "0.02"}), "zonemap: --lambda: unknown option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const CliResult r = runCliForTest(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // The whole error output is compared, so the "quarlo-cli " prefix, the message and the
        // single newline must all match exactly.
        EXPECT_EQ(r.err, "quarlo-cli " + c.message + "\n");
    }
}

}  // namespace
}  // namespace quarlo
