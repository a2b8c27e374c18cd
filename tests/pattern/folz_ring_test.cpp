/*
 * Tests folzCentringFactor against a table of lattice letters and zone axes, and folzRing's radius
 * and its refusal of degenerate input. The factor cases run as a parameterised suite, each named
 * by its first field.
 */
#include "pattern/folz_ring.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pattern_inputs.hpp"

namespace quarlo {
namespace {

// The name becomes the test-name suffix, so it must be unique and made of letters and digits only.
struct FactorCase {
    std::string name;
    char lattice;
    Zone zone;
    double factor;
};

// An empty fixture that exists only to take FactorCase parameters.
class FolzCentringFactor : public ::testing::TestWithParam<FactorCase> {};

TEST_P(FolzCentringFactor, FollowsTheCentringTable) {
    const FactorCase& c = GetParam();
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the factor must be exactly 1,
    // root 2 or root 3.
    EXPECT_DOUBLE_EQ(folzCentringFactor(c.lattice, c.zone.U, c.zone.V, c.zone.W), c.factor);
}

const double kRoot2 = std::sqrt(2.0);
const double kRoot3 = std::sqrt(3.0);

// Each centring letter has a case giving root 2 and one giving 1, rhombohedral also reaches root
// 3, and the last rows fix how non-integer and out-of-range components are rounded before the
// table is read.
INSTANTIATE_TEST_SUITE_P(
    Table, FolzCentringFactor,
    ::testing::Values(FactorCase{"Primitive", 'P', {1, 1, 0}, 1},
                      FactorCase{"FaceCentred110", 'F', {1, 1, 0}, kRoot2},
                      FactorCase{"FaceCentred001", 'F', {0, 0, 1}, 1},
                      FactorCase{"FaceCentred111", 'F', {1, 1, 1}, 1},
                      FactorCase{"ACentred011", 'A', {0, 1, 1}, kRoot2},
                      FactorCase{"ACentred111", 'A', {1, 1, 1}, 1},
                      FactorCase{"BCentred101", 'B', {1, 0, 1}, kRoot2},
                      FactorCase{"CCentred110", 'C', {1, 1, 0}, kRoot2},
                      FactorCase{"CCentred111", 'C', {1, 1, 1}, 1},
                      FactorCase{"BodyCentred111", 'I', {1, 1, 1}, kRoot2},
                      FactorCase{"BodyCentred100", 'I', {1, 0, 0}, 1},
                      FactorCase{"RhombohedralBothZero", 'R', {1, -1, 1}, kRoot3},
                      FactorCase{"RhombohedralBothTwo", 'R', {1, 1, 1}, kRoot2},
                      FactorCase{"RhombohedralMixed", 'R', {0, 0, 1}, 1},
                      // -1 leaves -1 by 3, -2 leaves -2: never the last row.
                      FactorCase{"RhombohedralNegativeSums", 'R', {-1, 0, -1}, 1},
                      FactorCase{"RhombohedralMinusTwo", 'R', {-2, 0, -2}, 1},
                      FactorCase{"RhombohedralPlusTwo", 'R', {2, 0, 2}, kRoot2},
                      // Halves go to the even neighbour: 0.5 -> 0, 2.5 -> 2.
                      FactorCase{"HalfRoundsToEvenZero", 'F', {0.5f, 0, 0}, kRoot2},
                      FactorCase{"HalfRoundsToEvenTwo", 'F', {2.5f, 0, 0}, kRoot2},
                      FactorCase{"OddAfterRounding", 'F', {0.6f, 0, 0}, 1},
                      FactorCase{"ComponentBeyondAnyInteger", 'C', {1, 1, 3e38f}, 1}),
    [](const auto& info) { return info.param.name; });

// For [1 1 0] the face-centred ring is larger by root 2, the same factor as the FaceCentred110
// row.
TEST(FolzRing, FaceCentredRadiusIsRootTwoOfThePrimitive) {
    const PatternInput p = cubicPattern(4, 'P', {1, 1, 0});
    const auto primitive = folzRing(p.crystal.cell, 'P', p.Ramda, p.Cconst, 1, 1, 0);
    const auto faceCentred = folzRing(p.crystal.cell, 'F', p.Ramda, p.Cconst, 1, 1, 0);
    ASSERT_TRUE(primitive && faceCentred);
    EXPECT_NEAR(faceCentred->r / primitive->r, kRoot2, 1e-6);
}

// A zero zone axis, a zero or negative wavelength and a default cell each give no ring.
TEST(FolzRing, NoRadiusWithoutZoneAxisWavelengthOrCell) {
    const PatternInput p = cubicPattern(4, 'P', {0, 0, 1});
    EXPECT_FALSE(folzRing(p.crystal.cell, 'P', p.Ramda, p.Cconst, 0, 0, 0));
    EXPECT_FALSE(folzRing(p.crystal.cell, 'P', 0, p.Cconst, 0, 0, 1));
    EXPECT_FALSE(folzRing(UnitCell{}, 'P', p.Ramda, p.Cconst, 0, 0, 1));
    EXPECT_FALSE(folzRing(p.crystal.cell, 'P', -0.0251f, p.Cconst, 0, 0, 1));
}

}  // namespace
}  // namespace quarlo
