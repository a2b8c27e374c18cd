// The film geometry checked against crystallography worked out here
// independently: the reciprocal metric as the inverse of the direct metric
// tensor, and the exact Bragg angle.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "pattern/pattern_disp.hpp"
#include "pattern_inputs.hpp"

namespace quarlo {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Indices = std::array<int, 3>;

constexpr double kDegree = 3.14159265358979323846 / 180;

Matrix inverse(const Matrix& m) {
    Matrix r{};
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
            r[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
        }
    return r;
}

// An oblique cell: monoclinic with beta = 101 degrees, seen along [1 1 1].
class ObliqueCell : public ::testing::Test {
  protected:
    static constexpr double a = 5.1, b = 7.3, c = 9.2, beta = 101;

    ObliqueCell() {
        const double cb = std::cos(beta * kDegree);
        const Matrix direct = {{{a * a, 0, a * c * cb}, {0, b * b, 0}, {a * c * cb, 0, c * c}}};
        reciprocal = inverse(direct);
        in = patternOf({a, b, c, 90, beta, 90}, 'P', {1, 1, 1});
        in.Rangle = 0.7f;
    }

    double dot(const Indices& p, const Indices& q) const {
        double sum = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) sum += p[i] * reciprocal[i][j] * q[j];
        return sum;
    }

    PatternSpot spot(const PatternResult& result, const Indices& hkl) const {
        const auto s = findSpot(result, hkl[0], hkl[1], hkl[2]);
        EXPECT_TRUE(s) << hkl[0] << " " << hkl[1] << " " << hkl[2];
        return s.value_or(PatternSpot{});
    }

    Matrix reciprocal{};
    PatternInput in;
};

// Zero-order reflections of [1 1 1]: h + k + l = 0.
constexpr std::array<Indices, 5> kZeroOrder = {
    {{1, -1, 0}, {0, 1, -1}, {1, 0, -1}, {1, 1, -2}, {2, -1, -1}}};

TEST_F(ObliqueCell, AnglesOnTheFilmAreTheAnglesBetweenReciprocalVectors) {
    const PatternResult result = PatternDisp(in, {});
    for (std::size_t i = 0; i < kZeroOrder.size(); ++i)
        for (std::size_t j = i + 1; j < kZeroOrder.size(); ++j) {
            const Indices& p = kZeroOrder[i];
            const Indices& q = kZeroOrder[j];
            const double expected =
                std::acos(dot(p, q) / std::sqrt(dot(p, p) * dot(q, q))) / kDegree;
            const PatternSpot sp = spot(result, p), sq = spot(result, q);
            const double film = std::acos((double{sp.x} * sq.x + double{sp.y} * sq.y) /
                                          std::hypot(sp.x, sp.y) / std::hypot(sq.x, sq.y)) /
                                kDegree;
            EXPECT_NEAR(film, expected, 0.05) << i << " " << j;
        }
}

TEST_F(ObliqueCell, DistanceIsTheCameraLengthTimesTanTwoTheta) {
    const PatternResult result = PatternDisp(in, {});
    for (const Indices& p : kZeroOrder) {
        const double braggAngle = std::asin(in.Ramda * std::sqrt(dot(p, p)) / 2);
        const double expected = in.Clength * std::tan(2 * braggAngle);
        const PatternSpot s = spot(result, p);
        EXPECT_NEAR(std::hypot(s.x, s.y), expected, 0.005 * expected);
    }
}

// The pattern is the reciprocal lattice plane, not a mirror of parts of it:
// the spot of g1 + g2 lies at the sum of the spots of g1 and g2 (up to the
// small bend of the tangent).
TEST_F(ObliqueCell, SpotsAddLikeTheirReciprocalVectors) {
    const PatternResult result = PatternDisp(in, {});
    for (const auto& [p, q] : {std::pair<Indices, Indices>{{1, -1, 0}, {0, 1, -1}},
                               std::pair<Indices, Indices>{{1, -1, 0}, {1, 0, -1}},
                               std::pair<Indices, Indices>{{0, 1, -1}, {1, 1, -2}}}) {
        const Indices sum = {p[0] + q[0], p[1] + q[1], p[2] + q[2]};
        const PatternSpot sp = spot(result, p), sq = spot(result, q), ss = spot(result, sum);
        const double tolerance = 0.002 * std::hypot(ss.x, ss.y);
        EXPECT_NEAR(ss.x, sp.x + sq.x, tolerance);
        EXPECT_NEAR(ss.y, sp.y + sq.y, tolerance);
    }
}

}  // namespace
}  // namespace quarlo
