#include "zonemap/direction_angles.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "cubic_map.hpp"
#include "zonemap/map_constants.hpp"

namespace quarlo {
namespace {

constexpr float kDegree = static_cast<float>(kMapDegree);

TEST(DirectionAngles, CubicDirectionsAroundZeroZeroOne) {
    struct Case {
        MapDirection uvw;
        float thetaDegrees, phiDegrees;
    };
    // Before the tilt Phi is not brought into a range: [1 0 0] lies at -45.
    // clang-format off
    const Case cases[] = {
        {{1, 1, 0},  90,  0},
        {{0, 1, 0},  90,  45},
        {{1, 0, 0},  90, -45},
        {{-1, 0, 0}, 90,  135},
        {{1, 0, 1},  45, -45},
        {{2, 0, 0},  90, -45},    // the same direction as [1 0 0]
        {{1, 0, -1}, 135, -45},   // the far hemisphere, same azimuth
        {{0.5f, 0, 0.5f}, 45, -45},
    };
    // clang-format on
    const ZoneMapInput in = cubicMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uvw.u << " " << c.uvw.v << " " << c.uvw.w);
        const std::optional<MapAngles> a = DirectionAngles(in, c.uvw.u, c.uvw.v, c.uvw.w);
        ASSERT_TRUE(a);
        EXPECT_NEAR(a->Theta / kDegree, c.thetaDegrees, 0.01);
        EXPECT_NEAR(a->Phi / kDegree, c.phiDegrees, 0.01);
    }
}

TEST(DirectionAngles, OnTheBeamAxisPhiIsZeroAndNotTurnedByRangle) {
    ZoneMapInput in = cubicMap();
    in.Rangle = 0.5f;
    const std::optional<MapAngles> along = DirectionAngles(in, 0, 0, 2);
    ASSERT_TRUE(along);
    EXPECT_EQ(along->Theta, 0);
    EXPECT_EQ(along->Phi, 0);
    const std::optional<MapAngles> against = DirectionAngles(in, 0, 0, -1);
    ASSERT_TRUE(against);
    EXPECT_FLOAT_EQ(against->Theta, static_cast<float>(180 * kMapDegree));
    EXPECT_EQ(against->Phi, 0);
}

TEST(DirectionAngles, RangleTurnsEveryOtherDirectionBack) {
    ZoneMapInput in = cubicMap();
    const MapAngles before = *DirectionAngles(in, 0, 1, 0);
    in.Rangle = 0.5f;
    const MapAngles after = *DirectionAngles(in, 0, 1, 0);
    EXPECT_EQ(after.Theta, before.Theta);
    EXPECT_NEAR(after.Phi, before.Phi - 0.5f, 1e-6);
}

TEST(DirectionAngles, NormalAntiparallelToTheReferenceIsAHalfTurn) {
    // [1 -1 0] x [0 0 1] = (-1 -1 0) = -(1 1 0): the rounded lengths alone
    // would give an angle short of 180 degrees by some hundredths.
    const std::optional<MapAngles> a = DirectionAngles(cubicMap(), 1, -1, 0);
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a->Phi, static_cast<float>(-kHalfTurn + kQuarterTurn));
}

TEST(DirectionAngles, UndefinedAnglesGiveNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    ZoneMapInput noZone = cubicMap();
    noZone.W = 0;
    ZoneMapInput noCell = cubicMap();
    noCell.cell = UnitCell{};
    ZoneMapInput noReference = cubicMap();
    noReference.H0 = noReference.K0 = noReference.L0 = 0;

    EXPECT_FALSE(DirectionAngles(noZone, 1, 0, 0));
    EXPECT_FALSE(DirectionAngles(noCell, 1, 0, 0));
    EXPECT_FALSE(DirectionAngles(cubicMap(), 0, 0, 0));
    EXPECT_FALSE(DirectionAngles(noReference, 1, 0, 0));
    EXPECT_FALSE(DirectionAngles(cubicMap(), inf, 0, 0));
    // The azimuth of a direction on the beam needs no reference.
    EXPECT_TRUE(DirectionAngles(noReference, 0, 0, 1));
}

}  // namespace
}  // namespace quarlo
