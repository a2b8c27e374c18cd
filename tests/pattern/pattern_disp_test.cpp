/*
 * Tests PatternDisp, which simulates a diffraction pattern from a PatternInput and PatternOptions
 * and returns a status, the reference reflection, index bounds, the spots, an optional FOLZ ring
 * and a notice. Most tests start from the 4 A cube fixture, change one input or option, and look
 * spots up by their indices with findSpot. Separate tests cover convergent-beam chords, lattice
 * centring, space-group extinctions, degenerate inputs and zone axes with a zero W or no
 * components at all.
 */
#include "pattern/pattern_disp.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "crystal/reflection_conditions.hpp"
#include "pattern_inputs.hpp"

namespace quarlo {
namespace {

// Distance of a spot from the pattern centre, in the same units as Clength.
double radiusOf(const PatternSpot& s) {
    return std::hypot(double{s.x}, double{s.y});
}

// The worked example: a = 4 A primitive cubic, 0.0251 A, 1000 mm, [0 0 1].
class FourAngstromCube : public ::testing::Test {
  protected:
    // Each test gets a fresh copy of the fixture, so changes to in and options do not leak between
    // tests.
    PatternInput in = cubicPattern(4, 'P', {0, 0, 1});
    PatternOptions options;
};

TEST_F(FourAngstromCube, ReferenceReflectionAndBounds) {
    const PatternResult result = PatternDisp(in, options);
    EXPECT_EQ(result.status, PatternStatus::Drawn);
    // std::tie against make_tuple compares all three floats exactly.
    EXPECT_EQ(std::tie(result.H0, result.K0, result.L0), std::make_tuple(1.0f, 1.0f, 0.0f));
    // 1 / a* is a hair under 4, so floor gives 3, plus HKLMax 3.
    EXPECT_EQ(std::tie(result.Hmax, result.Kmax, result.Lmax),
              std::make_tuple(int16_t{6}, int16_t{6}, int16_t{6}));
}

TEST_F(FourAngstromCube, ZeroOrderReflectionOnTheBraggCircle) {
    const auto spot = findSpot(PatternDisp(in, options), 1, 0, 0);
    ASSERT_TRUE(spot);
    // 1 0 0 lies in the zero-order zone of [0 0 1], so N is 0.
    EXPECT_EQ(spot->N, 0);
    EXPECT_NEAR(spot->g, 0.25, 1e-6);
    EXPECT_NEAR(spot->s, -0.25 * 0.25 * 0.0251 / 2, 1e-7);               // -g theta, about -7.8e-4
    EXPECT_NEAR(radiusOf(*spot), 1000 * std::tan(0.0251 * 0.25), 1e-3);  // about 6.275
    EXPECT_NEAR(radiusOf(*spot), 6.27, 0.01);
    EXPECT_EQ(spot->E, 10);  // floor(7.84e-4 / 0.02 * 256)
    EXPECT_FALSE(spot->extinct);
}

TEST_F(FourAngstromCube, ReferenceReflectionLiesOnThePositiveXAxis) {
    const auto spot = findSpot(PatternDisp(in, options), 1, 1, 0);
    ASSERT_TRUE(spot);
    EXPECT_GT(spot->x, 0);
    EXPECT_NEAR(spot->y, 0, 1e-3);
}

TEST_F(FourAngstromCube, RotationTurnsThePatternClockwise) {
    // A positive Rangle of 0.3 moves the reference spot to polar angle -0.3, a clockwise turn.
    in.Rangle = 0.3f;
    const auto spot = findSpot(PatternDisp(in, options), 1, 1, 0);
    ASSERT_TRUE(spot);
    EXPECT_NEAR(std::atan2(spot->y, spot->x), -0.3, 1e-4);
}

TEST_F(FourAngstromCube, FolzRing) {
    const PatternResult result = PatternDisp(in, options);
    ASSERT_TRUE(result.folz);
    // sqrt(2 / 0.0251 / 4) = sqrt(19.92) = 4.463, and the displayed radius 112.03 is that value
    // times Cconst 25.1.
    EXPECT_NEAR(result.folz->r, std::sqrt(2 / 0.0251 / 4), 1e-5);
    EXPECT_EQ(result.folz->rText, "4.463");
    EXPECT_EQ(result.folz->radiusText, "112.03");
}

TEST_F(FourAngstromCube, SpotsFollowTheEnumerationOrder) {
    // Smax 1 admits enough reflections for the order check to mean something; a strict
    // lexicographic rise in h, k, l also rules out duplicate spots.
    in.Smax = 1;
    const PatternResult result = PatternDisp(in, options);
    ASSERT_GT(result.spots.size(), 10u);
    for (std::size_t i = 1; i < result.spots.size(); ++i) {
        const auto& a = result.spots[i - 1];
        const auto& b = result.spots[i];
        EXPECT_LT(std::tie(a.h, a.k, a.l), std::tie(b.h, b.k, b.l)) << i;
    }
}

TEST_F(FourAngstromCube, ZeroSmaxBecomesTheDefault) {
    in.Smax = 0;
    const PatternResult result = PatternDisp(in, options);
    // The replaced value is reported back in result.Smax.
    EXPECT_EQ(result.Smax, 0.02f);
    EXPECT_TRUE(findSpot(result, 1, 0, 0));
}

TEST_F(FourAngstromCube, NegativeSmaxKeepsEveryReflectionOut) {
    // No excitation error has a magnitude below a negative limit, so the spot list is empty.
    in.Smax = -0.02f;
    EXPECT_TRUE(PatternDisp(in, options).spots.empty());
}

TEST_F(FourAngstromCube, HolzMaxLimitsOnlyPositiveZones) {
    in.Smax = 1;  // wide enough for reflections of the first zones
    const PatternResult all = PatternDisp(in, options);
    EXPECT_TRUE(findSpot(all, 1, 0, 1));   // N = 1
    EXPECT_TRUE(findSpot(all, 1, 0, -1));  // N = -1
    // HOLZMax 0 drops the zones with N > 0 but keeps those with N < 0.
    in.HOLZMax = 0;
    const PatternResult zeroOnly = PatternDisp(in, options);
    EXPECT_FALSE(findSpot(zeroOnly, 1, 0, 1));
    EXPECT_TRUE(findSpot(zeroOnly, 1, 0, -1));  // no lower limit
    for (const PatternSpot& s : zeroOnly.spots) EXPECT_LE(s.N, 0);
}

TEST_F(FourAngstromCube, GreyLevelInColourInverse) {
    options.colorInverse = true;
    const auto spot = findSpot(PatternDisp(in, options), 1, 0, 0);
    ASSERT_TRUE(spot);
    // 245 is 255 minus the normal grey level of 10 found for 1 0 0 above.
    EXPECT_EQ(spot->E, 245);
}

TEST_F(FourAngstromCube, ObservedSpotsAreHighlightedOnlyForASolution) {
    // With the other spot indices left at zero, the two observed spots are 1 0 0 and 0 1 0.
    in.Spot1H = 1;
    in.Spot2K = 1;  // (1 0 0) and (0 1 0)
    for (const int16_t solution : {0, 1}) {
        in.IPatternDisp = solution;
        const PatternResult result = PatternDisp(in, options);
        for (const PatternSpot& s : result.spots) {
            const bool observed =
                (s.h == 1 && s.k == 0 && s.l == 0) || (s.h == 0 && s.k == 1 && s.l == 0);
            EXPECT_EQ(s.highlighted, solution == 1 && observed);
        }
    }
}

// Convergent beam: a reflection is taken when its deviation from the Bragg
// angle lies inside the convergence cone, whatever Smax says.
TEST_F(FourAngstromCube, ConvergentBeamAcceptsByTheConvergenceAngle) {
    // Iangle 0.005 admits 1 0 0, where |s| / g = 7.84e-4 / 0.25 = 0.0031, and rejects 2 0 0, where
    // 0.00314 / 0.5 = 0.0063; a large Smax does not bring 2 0 0 back, and every convergent-beam
    // spot has E = 0.
    options.cbed = true;
    in.Iangle = 0.005f;
    in.Smax = 1e-9f;
    const PatternResult narrow = PatternDisp(in, options);
    EXPECT_TRUE(findSpot(narrow, 1, 0, 0));   // |s| / g = theta = 0.0031
    EXPECT_FALSE(findSpot(narrow, 2, 0, 0));  // |s| / g = 0.0063
    in.Smax = 10;
    EXPECT_FALSE(findSpot(PatternDisp(in, options), 2, 0, 0));
    for (const PatternSpot& s : narrow.spots) EXPECT_EQ(s.E, 0);
}

// The chord in a reflection's disc lies on the far side for s > 0 and on the
// side facing the centre for s <= 0; the matching chord in the central disc
// points the same way.
TEST(ConvergentBeamChord, SideFollowsTheSignOfTheExcitationError) {
    // The small tilt towards b gives 0 1 0 and 0 -1 0 excitation errors of opposite sign, so each
    // side of the chord rule is tested once.
    PatternInput in = cubicPattern(4, 'P', {0, 0.01f, 1});  // tilted a little towards b
    in.Iangle = 0.02f;
    PatternOptions options;
    options.cbed = true;
    const PatternResult result = PatternDisp(in, options);
    // S is the disc radius, Clength times Iangle; the mid-point of the chord ends at angles a1 and
    // a2, dotted with the spot position, shows which side the chord lies on.
    const double S = double{in.Clength} * in.Iangle;
    int checked = 0;
    for (const auto& [k, positive] : {std::pair{1, true}, std::pair{-1, false}}) {
        const auto spot = findSpot(result, 0, k, 0);
        ASSERT_TRUE(spot) << k;
        EXPECT_EQ(spot->s > 0, positive) << k;
        const double mx = S * (std::cos(spot->a1) + std::cos(spot->a2)) / 2;
        const double my = S * (std::sin(spot->a1) + std::sin(spot->a2)) / 2;
        const double outward = mx * spot->x + my * spot->y;  // along the spot's direction
        EXPECT_EQ(outward > 0, positive) << k;
        ++checked;
    }
    // Guards against the loop silently checking nothing.
    EXPECT_EQ(checked, 2);
}

TEST(LatticeCentring, TestedOnTheIndicesAsEntered) {
    PatternInput body = cubicPattern(4, 'I', {0, 0, 1});
    body.Smax = 1;
    // For body centring every listed spot has h + k + l even.
    for (const PatternSpot& s : PatternDisp(body, {}).spots) EXPECT_EQ((s.h + s.k + s.l) % 2, 0);

    PatternInput rhombohedral = patternOf({5, 5, 12, 90, 90, 120}, 'R', {0, 0, 1});
    rhombohedral.crystal.axisSet = "bca";
    rhombohedral.Smax = 1;
    const PatternResult result = PatternDisp(rhombohedral, {});
    ASSERT_FALSE(result.spots.empty());
    // With axes typed as b c a, the rhombohedral condition is checked on the typed indices: -h + k
    // + l is a multiple of 3.
    for (const PatternSpot& s : result.spots) EXPECT_EQ((-s.h + s.k + s.l) % 3, 0);
}

TEST(SpaceGroupTest, ForbiddenReflectionsAreMarkedNotDropped) {
    // Silicon in group 227 along [1 1 0]: 0 0 2 is forbidden yet still listed with extinct set,
    // while 1 -1 1 stays allowed.
    PatternInput silicon = cubicPattern(5.4309, 'F', {1, 1, 0}, 227);
    const PatternResult result = PatternDisp(silicon, {});
    const auto forbidden = findSpot(result, 0, 0, 2);
    const auto allowed = findSpot(result, 1, -1, 1);
    ASSERT_TRUE(forbidden);
    ASSERT_TRUE(allowed);
    EXPECT_TRUE(forbidden->extinct);
    EXPECT_FALSE(allowed->extinct);
}

// The space group is tested in its standard setting: with the axes typed as
// b c a, the typed (1 0 0) is the 0 1 0 that the 2_1 screw axis forbids.
TEST(SpaceGroupTest, IndicesAreMappedToTheStandardSetting) {
    // In group 14 the typed 1 0 0 is extinct only when the axes are typed as b c a.
    for (const auto& [axisSet, extinct] : {std::pair{"abc", false}, std::pair{"bca", true}}) {
        PatternInput in = cubicPattern(5, 'P', {0, 0, 1}, 14);
        in.crystal.axisSet = axisSet;
        const auto spot = findSpot(PatternDisp(in, {}), 1, 0, 0);
        ASSERT_TRUE(spot) << axisSet;
        EXPECT_EQ(spot->extinct, extinct) << axisSet;
    }
}

// Values that leave a divisor at 0 or are not numbers draw the frame alone.
struct DegenerateCase {
    std::string name;
    void (*change)(PatternInput&);
    PatternStatus status;
};

class DegenerateInput : public ::testing::TestWithParam<DegenerateCase> {};

// Each case runs with and without convergent beam; a result that is not Drawn must carry no spots,
// and any spot drawn must have finite coordinates.
TEST_P(DegenerateInput, GivesNoSpotsAndNeverANonFiniteOne) {
    PatternInput in = cubicPattern(4, 'F', {1, 1, 0});
    in.Smax = 100;
    GetParam().change(in);
    for (const bool cbed : {false, true}) {
        PatternOptions options;
        options.cbed = cbed;
        const PatternResult result = PatternDisp(in, options);
        EXPECT_EQ(result.status, GetParam().status);
        if (result.status != PatternStatus::Drawn) {
            EXPECT_TRUE(result.spots.empty());
        }
        for (const PatternSpot& s : result.spots) {
            EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
        }
    }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Zero, NaN or infinite values give NoPattern; tiny or huge zone axes, a NaN Smax and negative
// camera length, area or margin still draw; index ranges that grow too large give TooLarge.
INSTANTIATE_TEST_SUITE_P(
    Cases, DegenerateInput,
    ::testing::Values(
        DegenerateCase{"NoWavelength", [](PatternInput& in) { in.Ramda = 0; },
                       PatternStatus::NoPattern},
        DegenerateCase{"NoCameraConstant", [](PatternInput& in) { in.Cconst = 0; },
                       PatternStatus::NoPattern},
        DegenerateCase{"NoCell", [](PatternInput& in) { in.crystal.cell = UnitCell{}; },
                       PatternStatus::NoPattern},
        DegenerateCase{"NoZoneAxis", [](PatternInput& in) { in.U = in.V = in.W = 0; },
                       PatternStatus::NoPattern},
        DegenerateCase{"AreaNotANumber", [](PatternInput& in) { in.DispMax = kNaN; },
                       PatternStatus::NoPattern},
        DegenerateCase{"InfiniteRotation", [](PatternInput& in) { in.Rangle = kInf; },
                       PatternStatus::NoPattern},
        DegenerateCase{"ZoneNotANumber", [](PatternInput& in) { in.V = kNaN; },
                       PatternStatus::NoPattern},
        DegenerateCase{"TinyZoneAxis", [](PatternInput& in) { in.U = in.V = 0, in.W = 1e-44f; },
                       PatternStatus::Drawn},
        DegenerateCase{"HugeZoneAxis", [](PatternInput& in) { in.U = in.V = in.W = 3e38f; },
                       PatternStatus::Drawn},
        DegenerateCase{"SmaxNotANumber", [](PatternInput& in) { in.Smax = kNaN; },
                       PatternStatus::Drawn},
        DegenerateCase{"NegativeCameraLength", [](PatternInput& in) { in.Clength = -1000; },
                       PatternStatus::Drawn},
        DegenerateCase{"NegativeArea", [](PatternInput& in) { in.DispMax = -25.1f; },
                       PatternStatus::Drawn},
        DegenerateCase{"NegativeMargin", [](PatternInput& in) { in.HKLMax = -100; },
                       PatternStatus::Drawn},
        DegenerateCase{"HugeAreaOverATinyCameraConstant",
                       [](PatternInput& in) {
                           // Shrinking Cconst to 1e-6 while DispMax grows to 1000 widens the index
                           // range past the limit.
                           in.Cconst = 1e-6f;
                           in.DispMax = 1000;
                       },
                       PatternStatus::TooLarge},
        DegenerateCase{"AreaBeyondAnyIndex",
                       [](PatternInput& in) {
                           in.Cconst = 1e-30f;
                           in.DispMax = 3e38f;
                       },
                       PatternStatus::TooLarge},
        DegenerateCase{"MarginBeyondTheTripleLimit", [](PatternInput& in) { in.HKLMax = 200; },
                       PatternStatus::TooLarge}),
    [](const auto& info) { return info.param.name; });

TEST(DegenerateInput, ARefusedPatternSaysWhy) {
    PatternInput in = cubicPattern(4, 'P', {0, 0, 1});
    in.Cconst = 1e-6f;
    in.DispMax = 1000;
    const PatternResult result = PatternDisp(in, {});
    // The notice explains a refusal, while a normally drawn pattern leaves it empty.
    EXPECT_NE(result.notice.find("too large an index range"), std::string::npos);
    EXPECT_TRUE(PatternDisp(cubicPattern(4, 'P', {0, 0, 1}), {}).notice.empty());
}

// A range within the triple limit whose reflections all pass is refused by
// the spot limit rather than filling the memory.
TEST(DegenerateInput, TooManySpotsAreRefused) {
    // A 20 A cell with DispMax four times Cconst and very large Smax and HOLZMax lets every
    // reflection in the range pass, so the spot count limit refuses the pattern.
    PatternInput in = cubicPattern(20, 'P', {1, 2, 3});
    in.DispMax = 4 * in.Cconst;
    in.Smax = 1e6f;
    in.HOLZMax = 1e6f;
    const PatternResult result = PatternDisp(in, {});
    EXPECT_EQ(result.status, PatternStatus::TooLarge);
    EXPECT_TRUE(result.spots.empty());
    EXPECT_NE(result.notice.find("spots"), std::string::npos);
}

TEST(ZeroZoneAxis, LeavesTheFolzLabelsAndSetsTheReference) {
    // A zero zone axis gives no FOLZ ring but still sets the reference reflection to 0 0 1.
    PatternInput in = cubicPattern(4, 'P', {0, 0, 0});
    const PatternResult result = PatternDisp(in, {});
    EXPECT_FALSE(result.folz);
    EXPECT_EQ(std::tie(result.H0, result.K0, result.L0), std::make_tuple(0.0f, 0.0f, 1.0f));
}

TEST(ZoneAxisInTheBasePlane, ReferenceIsZeroZeroOneOnThePositiveXAxis) {
    // For [1 1 0], with W = 0, the reference is 0 0 1 and that spot is drawn on the positive x
    // axis.
    const PatternResult result = PatternDisp(cubicPattern(4, 'P', {1, 1, 0}), {});
    EXPECT_EQ(std::tie(result.H0, result.K0, result.L0), std::make_tuple(0.0f, 0.0f, 1.0f));
    const auto spot = findSpot(result, 0, 0, 1);
    ASSERT_TRUE(spot);
    EXPECT_GT(spot->x, 0);
    EXPECT_NEAR(spot->y, 0, 1e-3);
}

}  // namespace
}  // namespace quarlo
