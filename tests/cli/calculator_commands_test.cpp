#include <gtest/gtest.h>

#include <array>
#include <cmath>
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

// What the calculator shows follows from the system's constants, not from
// exact trigonometry: cell angles turn into radians with Rd, the single
// nearest 3.14159/180, so a right angle has a cosine of about 1.35e-6; and the
// arc cosine is 1.5708 - atan(x / sqrt(1 - x^2)) in units of Rd. The angles
// below are derived from those constants alone.
constexpr double kRd = 0.0174532778;  // as a single
constexpr double kHalfPi = 1.5708;

// The arc cosine of a single-precision cosine, in degrees, as the calculator
// takes it.
double shownArcCos(double cosine) {
    const double x = static_cast<float>(cosine);
    return (kHalfPi - std::atan(x / std::sqrt(1 - x * x))) / static_cast<float>(kRd);
}

using Matrix = std::array<std::array<double, 3>, 3>;

// The direct metric of a cell, its angles turned into radians with Rd.
Matrix directMetric(const std::array<double, 6>& cell) {
    const double rd = static_cast<float>(kRd);
    const double ca = std::cos(cell[3] * rd), cb = std::cos(cell[4] * rd),
                 cg = std::cos(cell[5] * rd);
    const double a = cell[0], b = cell[1], c = cell[2];
    return {{{a * a, a * b * cg, a * c * cb}, {a * b * cg, b * b, b * c * ca},
             {a * c * cb, b * c * ca, c * c}}};
}

Matrix inverse(const Matrix& m) {
    Matrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[j][i] = m[(i + 1) % 3][(j + 1) % 3] * m[(i + 2) % 3][(j + 2) % 3] -
                      m[(i + 1) % 3][(j + 2) % 3] * m[(i + 2) % 3][(j + 1) % 3];
    const double det = m[0][0] * r[0][0] + m[0][1] * r[1][0] + m[0][2] * r[2][0];
    for (auto& row : r)
        for (double& v : row) v /= det;
    return r;
}

// The angle between two vectors of a metric, as the calculator shows it.
double shownAngle(const Matrix& g, const std::array<double, 3>& u,
                  const std::array<double, 3>& v) {
    const auto dot = [&g](const std::array<double, 3>& p, const std::array<double, 3>& q) {
        double sum = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) sum += p[i] * g[i][j] * q[j];
        return sum;
    };
    return shownArcCos(dot(u, v) / std::sqrt(dot(u, u) * dot(v, v)));
}

// The number after "Angle(deg.)=" agrees with `expected` to the seven
// significant digits it is printed with.
void expectAngle(const Args& args, double expected) {
    SCOPED_TRACE(joined(args));
    const CliResult r = runCliForTest(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string prefix = "Angle(deg.)=";
    ASSERT_EQ(r.out.substr(0, prefix.size()), prefix) << r.out;
    const double shown = std::stod(r.out.substr(prefix.size()));
    EXPECT_NEAR(shown, expected, 6e-7 * expected + 2e-6) << r.out;
}

TEST(AngleCommand, ShowsTheAngleTheSystemsConstantsGive) {
    const std::array<double, 6> cubic = {4, 4, 4, 90, 90, 90};
    const std::array<double, 6> hexagonal = {3, 3, 5, 90, 90, 120};
    const Matrix cubicDirect = directMetric(cubic);
    const Matrix hexagonalDirect = directMetric(hexagonal);
    const struct {
        Args args;
        double angle;
    } cases[] = {
        // Slightly above 45: 1.5708 is not pi/2, nor Rd pi/180.
        {{"angle", "--cell", "4,4,4,90,90,90", "--uvw", "1,0,0", "1,1,0"},
         shownAngle(cubicDirect, {1, 0, 0}, {1, 1, 0})},
        {{"angle", "--cell", "4,4,4,90,90,90", "--uvw", "1,0,0", "-1,1,0"},
         shownAngle(cubicDirect, {1, 0, 0}, {-1, 1, 0})},
        {{"angle", "--cell", "4,4,4,90,90,90", "--hkl", "1,1,1", "1,1,-1"},
         shownAngle(inverse(cubicDirect), {1, 1, 1}, {1, 1, -1})},
        // Triples are reals, as the boxes hold them.
        {{"angle", "--cell", "4,4,4,90,90,90", "--uvw", "0.5,0,0", "0,0.25,0"},
         shownAngle(cubicDirect, {0.5, 0, 0}, {0, 0.25, 0})},
        // The direct and reciprocal metrics differ in a hexagonal cell.
        {{"angle", "--cell", "3,3,5,90,90,120", "--uvw", "1,0,0", "0,1,0"},
         shownAngle(hexagonalDirect, {1, 0, 0}, {0, 1, 0})},
        {{"angle", "--cell", "3,3,5,90,90,120", "--hkl", "1,0,0", "0,1,0"},
         shownAngle(inverse(hexagonalDirect), {1, 0, 0}, {0, 1, 0})},
    };
    for (const auto& c : cases) expectAngle(c.args, c.angle);
}

TEST(AngleCommand, PrintsTheAngleAsTheCalculatorShowsIt) {
    const Args cubic = {"angle", "--cell", "4,4,4,90,90,90"};
    const auto call = [&](Args extra) {
        Args args = cubic;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    const Shown cases[] = {
        // Seven significant digits, as the calculator's box shows them.
        {call({"--uvw", "1,0,0", "1,1,0"}), "Angle(deg.)= 45.00021"},
        {call({"--uvw", "1,0,0", "-1,1,0"}), "Angle(deg.)= 135.0003"},
        // Planes: the supplement, the angle inside the wedge of the two planes.
        {call({"--plane", "1,1,1", "1,1,-1"}), "Angle(deg.)= 109.4709"},
        {call({"--plane", "1,0,0", "2,0,0"}), "Angle(deg.)= 180"},
        {call({"--uvw", "1,0,0", "-1,0,0"}), "Angle(deg.)= 180"},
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
    // Degrees turn into radians with 3.14159/180; the arc cosine as above.
    const double toRadians = 3.14159 / 180;
    const auto polar = [&](double phi1, double theta1, double phi2, double theta2) {
        const auto single = [&](double degrees) { return double(float(degrees * toRadians)); };
        const double t1 = single(theta1), t2 = single(theta2), p1 = single(phi1),
                     p2 = single(phi2);
        return shownArcCos(std::sin(t1) * std::sin(t2) * std::cos(p1 - p2) +
                           std::cos(t1) * std::cos(t2));
    };
    expectAngle({"polar-angle", "0,90", "90,90"}, polar(0, 90, 90, 90));
    expectAngle({"polar-angle", "0,45", "0,0"}, polar(0, 45, 0, 0));
    const Shown cases[] = {
        // 90.00021, not 90: the constants 3.14159 and 1.5708.
        {{"polar-angle", "0,90", "90,90"}, "Angle(deg.)=  90.00021"},
        {{"polar-angle", "0,0", "0,0"}, "Angle(deg.)=  0"},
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
