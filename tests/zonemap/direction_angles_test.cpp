#include "zonemap/direction_angles.hpp"

#include <gtest/gtest.h>

#include <cmath>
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

// A zone axis and a direction give the same angles as their multiples,
// however small or large: no length is lost to a difference of sizes.
TEST(DirectionAngles, MultiplesGiveTheSameAngles) {
    const MapDirection directions[] = {{1, 0, 0}, {1, 1, 0}, {2, 1, 3}, {-1, 2, 0}, {0, 0, 1}};
    const float factors[] = {1e-10f, 0.001f, 0.5f, 3, 1000, 1e10f};
    for (const MapDirection zone : {MapDirection{1, 0, 0}, MapDirection{1, 1, 2}}) {
        ZoneMapInput in = mapInput({4, 4, 4, 90, 90, 90}, zone.u, zone.v, zone.w);
        for (const MapDirection d : directions) {
            in.U = zone.u, in.V = zone.v, in.W = zone.w;
            const std::optional<MapAngles> plain = DirectionAngles(in, d.u, d.v, d.w);
            ASSERT_TRUE(plain);
            for (const float f : factors) {
                SCOPED_TRACE(testing::Message() << "zone x " << f << ", [" << d.u << " " << d.v
                                                << " " << d.w << "] x " << f);
                in.U = zone.u * f, in.V = zone.v * f, in.W = zone.w * f;
                const std::optional<MapAngles> zoneScaled = DirectionAngles(in, d.u, d.v, d.w);
                in.U = zone.u, in.V = zone.v, in.W = zone.w;
                const std::optional<MapAngles> directionScaled =
                    DirectionAngles(in, d.u * f, d.v * f, d.w * f);
                ASSERT_TRUE(zoneScaled && directionScaled);
                for (const MapAngles& a : {*zoneScaled, *directionScaled}) {
                    EXPECT_NEAR(a.Theta, plain->Theta, 2e-6f);
                    // A half turn either way is the same azimuth.
                    EXPECT_NEAR(std::remainder(a.Phi - plain->Phi, 2 * kHalfTurn), 0, 2e-6);
                }
            }
        }
    }
    // The case that showed it: [1 0 0] on a zone axis typed as 1E-10,0,0.
    ZoneMapInput tiny = cubicMap();
    tiny.U = 1e-10f, tiny.V = 0, tiny.W = 0;
    EXPECT_EQ(DirectionAngles(tiny, 1, 0, 0)->Theta, 0);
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
