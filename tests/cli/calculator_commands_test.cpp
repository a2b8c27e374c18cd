#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.hpp"

namespace quarlo {
namespace {

struct Shown {
    Args args;
    std::string line;  // what the window shows, as printed
};

void expectShown(const Shown& c) {
    SCOPED_TRACE(joined(c.args));
    const CliResult r = runCliForTest(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.line + "\n");
}

TEST(AngleCommand, PrintsTheAngleAsTheCalculatorShowsIt) {
    const Args cubic = {"angle", "--cell", "4,4,4,90,90,90"};
    const auto call = [&](Args extra) {
        Args args = cubic;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    const Shown cases[] = {
        // Slightly above 45: the arc cosine works with 1.5708 and Rd.
        {call({"--uvw", "1,0,0", "1,1,0"}), "Angle(deg.)= 45.00021"},
        {call({"--uvw", "1,0,0", "-1,1,0"}), "Angle(deg.)= 135.0003"},
        {call({"--hkl", "1,1,1", "1,1,-1"}), "Angle(deg.)= 70.52908"},
        // Planes: the supplement, the angle inside the wedge of the two planes.
        {call({"--plane", "1,1,1", "1,1,-1"}), "Angle(deg.)= 109.4709"},
        {call({"--plane", "1,0,0", "2,0,0"}), "Angle(deg.)= 180"},
        {call({"--uvw", "1,0,0", "-1,0,0"}), "Angle(deg.)= 180"},
        // Triples are reals, as the boxes hold them.
        {call({"--uvw", "0.5,0,0", "0,0.25,0"}), "Angle(deg.)= 90.00021"},
        // The direct and reciprocal metrics differ in a hexagonal cell.
        {{"angle", "--cell", "3,3,5,90,90,120", "--uvw", "1,0,0", "0,1,0"},
         "Angle(deg.)= 120.0002"},
        {{"angle", "--cell", "3,3,5,90,90,120", "--hkl", "1,0,0", "0,1,0"},
         "Angle(deg.)= 60.00037"},
    };
    for (const Shown& c : cases) expectShown(c);
}

TEST(AngleCommand, JsonHasTheLengthsAndTheAngle) {
    const CliResult r =
        runCliForTest({"angle", "--cell", "4,4,4,90,90,90", "--uvw", "1,0,0", "1,1,0", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"kind\":\"uvw\",\"first\":[1,0,0],\"second\":[1,1,0],\"length1\":4,"
              "\"length2\":5.656858,\"length_difference\":4,\"angle\":45.00021}\n");
}

TEST(AngleCommand, RefusesWhatHasNoAngle) {
    const struct {
        Args args;
        const char* message;
    } cases[] = {
        {{"angle", "--cell", "4,4,4,90,90,90", "--uvw", "0,0,0", "1,1,0"},
         "no angle: a triple has no length"},
        // Lengths whose squares leave the 32-bit range: the cell is said to overflow.
        {{"angle", "--cell", "1e30,1e30,1e30,90,90,90", "--hkl", "1,0,0", "1,1,0"},
         "no angle: the cell overflows (the triples' lengths leave the range of 32-bit reals)"},
        {{"angle", "--cell", "4,4,4,90,90,90", "1,0,0", "1,1,0"},
         "give one of --uvw, --hkl, --plane"},
        {{"angle", "--cell", "4,4,4,90,90,90", "--uvw", "--plane", "1,0,0", "1,1,0"},
         "give one of --uvw, --hkl, --plane"},
        {{"angle", "--cell", "4,4,4,90,90,90", "--hkl", "1,0,0"},
         "give two index triples A B, each i,j,k"},
        {{"angle", "--cell", "4,4,4,90,90,90", "--hkl", "1,0", "1,1,0"},
         "i,j,k: expected i,j,k (numbers), got '1,0'"},
        {{"angle", "--cell", "4,4,4,90,90,90", "--hkl", "1,0,1e39", "1,1,0"},
         "i,j,k: k must be at most 3.4028235e+38, got '1,0,1e39'"},
        {{"angle", "--hkl", "1,0,0", "1,1,0"},
         "--cell: a cell a,b,c,alpha,beta,gamma (or --cell-file, or --cif) is needed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const CliResult r = runCliForTest(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "quarlo-cli angle: " + std::string(c.message) + "\n");
    }
}

TEST(WavelengthCommand, ConvertsBothWaysAsTheUtilityWindowShows) {
    const Shown cases[] = {
        {{"wavelength", "--kv", "100"}, "lambda(A)= .03700097"},
        {{"wavelength", "--kv", "200"}, "lambda(A)= .02506995"},
        {{"wavelength", "--kv", "300"}, "lambda(A)= .01967991"},
        {{"wavelength", "--lambda", "0.0251"}, "Vacc(V)= 199588.6"},
        {{"wavelength", "--lambda", "0.0197"}, "Vacc(V)= 299501.4"},
        {{"wavelength", "--kv", "200", "--json"}, "{\"voltage\":2e+05,\"wavelength\":0.02506995}"},
        {{"wavelength", "--json", "--lambda", "0.0251"},
         "{\"voltage\":199588.61,\"wavelength\":0.0251}"},
    };
    for (const Shown& c : cases) expectShown(c);
}

TEST(PolarAngleCommand, ShowsTheAngleBetweenTwoPolarDirections) {
    const Shown cases[] = {
        // 90.00021, not 90: the constants 3.14159 and 1.5708.
        {{"polar-angle", "0,90", "90,90"}, "Angle(deg.)=  90.00021"},
        {{"polar-angle", "0,0", "0,0"}, "Angle(deg.)=  0"},
        {{"polar-angle", "0,45", "0,0"}, "Angle(deg.)=  45.00021"},
        {{"polar-angle", "0,0", "0,180"}, "Angle(deg.)=  180"},
        {{"polar-angle", "0,90", "90,90", "--json"},
         "{\"phi1\":0,\"theta1\":1.570795,\"phi2\":1.570795,\"theta2\":1.570795,"
         "\"angle\":90.00021}"},
    };
    for (const Shown& c : cases) expectShown(c);
}

TEST(CalculatorCommands, RefuseInputsWithoutAResult) {
    const struct {
        Args args;
        const char* message;
    } cases[] = {
        {{"wavelength", "--kv", "0"},
         "quarlo-cli wavelength: --kv: no wavelength for a voltage that is not positive"},
        {{"wavelength", "--lambda", "-0.02"},
         "quarlo-cli wavelength: --lambda: no voltage for a wavelength that is not positive"},
        {{"wavelength"}, "quarlo-cli wavelength: give one of --kv, --lambda"},
        {{"wavelength", "--kv", "200", "--lambda", "0.02"},
         "quarlo-cli wavelength: give one of --kv, --lambda"},
        {{"wavelength", "--kv", "1e300"},
         "quarlo-cli wavelength: --kv: must be at most 3.4028234e+35, got '1e300'"},
        {{"polar-angle", "0,90"},
         "quarlo-cli polar-angle: give two directions PHI1,THETA1 PHI2,THETA2"},
        {{"polar-angle", "0,90,1", "0,0"},
         "quarlo-cli polar-angle: PHI,THETA: expected PHI,THETA (numbers), got '0,90,1'"},
        // Degrees beyond the 32-bit range of the kept radians give no angle.
        {{"polar-angle", "1e300,0", "0,0"},
         "quarlo-cli polar-angle: no angle: an angle in radians is not finite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const CliResult r = runCliForTest(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string(c.message) + "\n");
    }
}

}  // namespace
}  // namespace quarlo
