// quarlo-cli tilt: the holder tilts that bring a direction onto the beam.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli_runner.hpp"

namespace quarlo {
namespace {

// Every case shares this cubic cell, zone [0 1 1] and target [0 0 1]; extra options go at the end.
Args cubic(Args extra) {
    Args args = {"tilt",     "--cell", "4.05,4.05,4.05,90,90,90", "--zone", "0,1,1",
                 "--target", "0,0,1"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// NAN in x or y marks a key that was missing from the output.
struct Tilts {
    double x, y;
    bool reachable;
};

Tilts tiltsOf(const CliResult& r) {
    // Finds "key": and reads the number after it. For "tilt_x" the match is 9 characters,
    // key.size() + 3 for the two quotes and the colon, so stod starts on the number.
    const auto number = [&](std::string_view key) {
        const std::size_t at = r.out.find("\"" + std::string(key) + "\":");
        // NAN when the key is absent, so a missing key fails the nearness check.
        return at == std::string::npos ? NAN : std::stod(r.out.substr(at + key.size() + 3));
    };
    return {number("tilt_x"), number("tilt_y"),
            r.out.find("\"reachable\":true") != std::string::npos};
}

TEST(TiltCommand, TheTwoTiltsTogetherTurnThroughTheAngleBetweenTheAxes) {
    // [0 1 1] to [0 0 1]: 45 degrees, whatever the direction of the tilt axis.
    for (const char* rotation : {"0", "45", "-120"}) {
        SCOPED_TRACE(rotation);
        const CliResult r = runCliForTest(cubic({"--tilt-rotation", rotation, "--json"}));
        ASSERT_EQ(r.status, 0) << r.err;
        const Tilts t = tiltsOf(r);
        const double degree = 3.14159 / 180;
        // For X=-30.0 and Y=35.3, cos 30 times cos 35.3 is 0.8660 times 0.8161, about 0.7068,
        // close to sqrt(0.5) = 0.7071.
        EXPECT_NEAR(std::cos(t.x * degree) * std::cos(t.y * degree), std::sqrt(0.5), 1e-4);
        // Without --limit, a tilt counts as reachable when both angles are at most 40 degrees.
        EXPECT_EQ(t.reachable, std::fabs(t.x) <= 40 && std::fabs(t.y) <= 40);
    }
}

TEST(TiltCommand, ShowsWhatTheMapWindowShows) {
    const CliResult r = runCliForTest(cubic({}));
    ASSERT_EQ(r.status, 0) << r.err;
    // The text form prints each tilt to one decimal, then "reachable" or "out of reach".
    EXPECT_EQ(r.out, "tilt X=-30.0 Y=35.3\nreachable\n");
    // With the tilt axis at 45 degrees one tilt needs 44 degrees: beyond a
    // 40-degree holder, within a 50-degree one.
    EXPECT_EQ(runCliForTest(cubic({"--tilt-rotation", "45"})).out,
              "tilt X=9.6 Y=44.2\nout of reach\n");
    EXPECT_TRUE(tiltsOf(runCliForTest(cubic({"--tilt-rotation", "45", "--limit", "50", "--json"})))
                    .reachable);
}

TEST(TiltCommand, RefusesWhatHasNoTilt) {
    const struct {
        Args args;
        std::string error;
    } cases[] = {
        {{"tilt", "--cell", "4,4,4,90,90,90", "--zone", "0,1,1", "--target", "0,0,0"},
         "--target: the map gives this direction no angles"},
        {{"tilt", "--cell", "4,4,4,90,90,90", "--zone", "0,0,0", "--target", "0,0,1"},
         "--zone: the zone axis must not be 0,0,0"},
        {{"tilt", "--cell", "4,4,4,90,90,90", "--zone", "0,1,1"},
         "--target: this option is required"},
        {{"tilt", "--zone", "0,1,1", "--target", "0,0,1"}, "--cell"},
    };
    // Each refusal: status 2, nothing on standard output, and one line on standard error
    // containing the expected text.
    for (const auto& c : cases) {
        const CliResult r = runCliForTest(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

}  // namespace
}  // namespace quarlo
