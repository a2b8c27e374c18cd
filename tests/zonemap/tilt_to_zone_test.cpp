#include "zonemap/tilt_to_zone.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "cubic_map.hpp"
#include "holder_rotation.hpp"
#include "zonemap/direction_angles.hpp"
#include "zonemap/map_constants.hpp"
#include "zonemap/stage_tilt.hpp"

namespace quarlo {
namespace {

double degrees(double radians) {
    return radians / kMapDegree;
}

struct TiltCase {
    const char* name;
    std::array<double, 6> cell;
    MapDirection zone;
    MapDirection target;
};

const TiltCase kCases[] = {
    {"cubic [011] to [001]", {4.05, 4.05, 4.05, 90, 90, 90}, {0, 1, 1}, {0, 0, 1}},
    {"cubic [001] to [112]", {4.05, 4.05, 4.05, 90, 90, 90}, {0, 0, 1}, {1, 1, 2}},
    {"cubic [111] to [0 1 1]", {4.05, 4.05, 4.05, 90, 90, 90}, {1, 1, 1}, {0, 1, 1}},
    {"hexagonal [001] to [1 0 3]", {3.21, 3.21, 5.21, 90, 90, 120}, {0, 0, 1}, {1, 0, 3}},
    {"hexagonal [1 -1 0] to [1 -1 1]", {3.21, 3.21, 5.21, 90, 90, 120}, {1, -1, 0}, {1, -1, 1}},
    {"monoclinic [010] to [1 1 0]", {5, 6, 7, 90, 100, 90}, {0, 1, 0}, {1, 1, 0}},
    {"monoclinic [1 0 1] to [1 1 2]", {5, 6, 7, 90, 100, 90}, {1, 0, 1}, {1, 1, 2}},
};

TEST(TiltToZone, TheTiltsBringTheTargetOntoTheBeam) {
    for (const TiltCase& c : kCases) {
        for (const float rotation : {0.0f, 30.0f, -75.0f, 160.0f}) {
            SCOPED_TRACE(testing::Message() << c.name << ", tilt axis at " << rotation);
            ZoneMapInput in = mapInput(c.cell, c.zone.u, c.zone.v, c.zone.w);
            in.Rangle = 0.4f;
            in.tilts.TiltRotation = rotation;
            // Tilts already typed play no part: the answer counts from the zone axis.
            in.tilts.TiltX = 12;
            const std::optional<MapAngles> before =
                DirectionAngles(in, c.target.u, c.target.v, c.target.w);
            const std::optional<TiltToZone> tilts = tiltToZone(in, c.target, 90);
            ASSERT_TRUE(before && tilts);
            EXPECT_TRUE(tilts->reachable);

            // Exact rotations of the holder.
            const Vector onBeam =
                tiltedByMatrix(unit(before->Theta, before->Phi), rotation * kMapDegree,
                               tilts->TiltX * kMapDegree, tilts->TiltY * kMapDegree);
            EXPECT_LT(degrees(std::acos(std::min(1.0, onBeam[2]))), 0.01);
            // The two tilts together turn the target through its angle to the beam.
            EXPECT_NEAR(std::cos(tilts->TiltX * kMapDegree) * std::cos(tilts->TiltY * kMapDegree),
                        std::cos(before->Theta), 1e-5);

            // The map's own tilt: its float angles and its arc cosine through
            // 1.5708 leave up to about 0.11 degrees at the pole.
            const MapAngles after = StageTilt({rotation, tilts->TiltX, tilts->TiltY}, *before);
            EXPECT_LT(degrees(after.Theta), 0.15);
        }
    }
}

// [0 0 1] lies 45 degrees from [0 1 1]: one tilt alone cannot reach it with
// a 40-degree holder, both together can.
TEST(TiltToZone, ReachDependsOnTheTiltAxisAndTheLimit) {
    ZoneMapInput in = mapInput({4.05, 4.05, 4.05, 90, 90, 90}, 0, 1, 1);
    const MapDirection target{0, 0, 1};
    const std::optional<MapAngles> angles = DirectionAngles(in, 0, 0, 1);
    ASSERT_TRUE(angles);
    const auto azimuth = static_cast<float>(degrees(angles->Phi));

    // Tilt axis along the target's azimuth: the holder's Y tilt does it all.
    in.tilts.TiltRotation = azimuth;
    std::optional<TiltToZone> t = tiltToZone(in, target);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->TiltX, 0, 0.01);
    EXPECT_NEAR(std::fabs(t->TiltY), 45, 0.01);
    EXPECT_FALSE(t->reachable);
    EXPECT_TRUE(tiltToZone(in, target, 50)->reachable);

    // Tilt axis at 45 degrees to the azimuth: 35.26 and 30 degrees.
    in.tilts.TiltRotation = azimuth - 45;
    t = tiltToZone(in, target);
    ASSERT_TRUE(t);
    EXPECT_NEAR(std::fabs(t->TiltX), 35.26, 0.01);
    EXPECT_NEAR(std::fabs(t->TiltY), 30, 0.01);
    EXPECT_TRUE(t->reachable);
}

TEST(TiltToZone, EdgeDirections) {
    const ZoneMapInput in = cubicMap();
    // The zone axis itself needs no tilt.
    const std::optional<TiltToZone> home = tiltToZone(in, {0, 0, 2});
    ASSERT_TRUE(home);
    EXPECT_NEAR(home->TiltX, 0, 1e-3);
    EXPECT_NEAR(home->TiltY, 0, 1e-3);
    EXPECT_TRUE(home->reachable);
    // Behind the specimen: half a turn, never reachable.
    const std::optional<TiltToZone> behind = tiltToZone(in, {0, 0, -1}, 90);
    ASSERT_TRUE(behind);
    EXPECT_NEAR(std::fabs(behind->TiltX), 180, 0.01);
    EXPECT_FALSE(behind->reachable);
    // No direction, no zone axis, no cell: no angles to turn round.
    EXPECT_FALSE(tiltToZone(in, {0, 0, 0}));
    EXPECT_FALSE(tiltToZone(mapInput({4, 4, 4, 90, 90, 90}, 0, 0, 0), {1, 0, 0}));
    EXPECT_FALSE(tiltToZone(ZoneMapInput{}, {1, 0, 0}));
    // A limit that is no number reaches nothing.
    EXPECT_FALSE(tiltToZone(in, {1, 1, 8}, NAN)->reachable);
}

TEST(TiltToZone, TextsOfTheMapWindow) {
    EXPECT_EQ(tiltTexts({12.34f, -4.56f, true}), (TiltTexts{"tilt X=12.3 Y=-4.6", "reachable"}));
    EXPECT_EQ(tiltTexts({-0.04f, 52.06f, false}), (TiltTexts{"tilt X=0.0 Y=52.1", "out of reach"}));
    EXPECT_EQ(tiltTexts({-0.05f, 0, true}).tilts, "tilt X=-0.1 Y=0.0");
}

}  // namespace
}  // namespace quarlo
