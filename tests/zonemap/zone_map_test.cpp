/*
 * Checks the zone-map projection. MapRadius turns a polar angle into a disc radius, isSouthern
 * flags angles past the rim, and enumerateZoneMap lists MapPoint directions for a ZoneMapInput.
 * Most tests start from cubicMap(), change one input field, enumerate, and look points up by uvw
 * through find. For cubicMap, expected positions lie on a unit disc with the beam at the centre
 * and the reference direction along +x.
 */
#include "zonemap/zone_map.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

#include "cubic_map.hpp"
#include "zonemap/map_constants.hpp"
#include "zonemap/map_projection.hpp"

namespace quarlo {
namespace {

// Linear search that returns a copy of the first point whose uvw matches, or nullopt, so a test
// can assert both presence and absence.
std::optional<MapPoint> find(const ZoneMapResult& map, Hkl uvw) {
    const auto it = std::find_if(map.points.begin(), map.points.end(),
                                 [&uvw](const MapPoint& p) { return p.uvw == uvw; });
    if (it == map.points.end()) return std::nullopt;
    return *it;
}

// The expected radii match r = sin θ and a linear θ/90° rule. Angles past 90° mirror back, so 135°
// gives the same radius as 45°.
TEST(MapRadius, SineOrLatitudeWithTheFarSideFolded) {
    struct Case {
        double thetaDegrees;
        bool latitude;
        double r;
    };
    // clang-format off
    const Case cases[] = {
        {0,   false, 0},     {45,  false, 0.7071}, {90,  false, 1},
        {135, false, 0.7071}, {180, false, 0},
        {0,   true,  0},     {45,  true,  0.5},    {90,  true,  1},
        {135, true,  0.5},   {180, true,  0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thetaDegrees << (c.latitude ? " latitude" : ""));
        // Angles are given in degrees and converted by kMapDegree before the float call; the
        // tolerance of 1e-4 covers the four-digit 0.7071.
        EXPECT_NEAR(MapRadius(static_cast<float>(c.thetaDegrees * kMapDegree), c.latitude), c.r,
                    1e-4);
    }
}

TEST(MapRadius, SouthernBeyondTheLimit) {
    // The threshold lies between 1.571 and 1.5711 rad, just past a quarter turn (about 1.5708). An
    // angle on the rim or marginally beyond it still counts as northern.
    EXPECT_FALSE(isSouthern(static_cast<float>(kRimAngle)));
    EXPECT_FALSE(isSouthern(1.571f));
    EXPECT_TRUE(isSouthern(1.5711f));
}

// (1,0,1) is 45° from the beam, giving r = sin 45° ≈ 0.7071. It is 45° clockwise of the reference,
// giving x = 0.7071·cos(−45°) = 0.5 and y = −0.5.
TEST(EnumerateZoneMap, CubicPointsAroundZeroZeroOne) {
    struct Case {
        Hkl uvw;
        double x, y;
    };
    // clang-format off
    const Case cases[] = {
        {{0, 0, 1},  0,      0},       // the beam at the centre
        {{1, 1, 0},  1,      0},       // the reference reflection's direction on the rim
        {{-1, -1, 0}, -1,    0},       // and its opposite, also northern
        {{0, 1, 0},  0.7071, 0.7071},
        {{1, 0, 0},  0.7071, -0.7071},
        {{1, 0, 1},  0.5,    -0.5},
    };
    // clang-format on
    const ZoneMapResult map = enumerateZoneMap(cubicMap());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uvw.h << " " << c.uvw.k << " " << c.uvw.l);
        const std::optional<MapPoint> p = find(map, c.uvw);
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->southern);
        EXPECT_NEAR(p->x, c.x, 1e-3);
        EXPECT_NEAR(p->y, c.y, 1e-3);
    }
    // The beam point is expected to carry an azimuth of a full turn rather than zero.
    EXPECT_NEAR(find(map, {0, 0, 1})->Phi, kFullTurn, 1e-6);
    EXPECT_NEAR(find(map, {1, 0, 1})->Theta / kMapDegree, 45, 0.01);
}

TEST(EnumerateZoneMap, LatitudePutsFortyFiveDegreesHalfWay) {
    ZoneMapInput in = cubicMap();
    in.latitude = true;
    const std::optional<MapPoint> p = find(enumerateZoneMap(in), {1, 0, 1});
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->r, 0.5, 1e-4);
    // With the latitude rule, r = 0.5 at 45°, so x = 0.5·cos 45° ≈ 0.3536 and y is its negative.
    EXPECT_NEAR(p->x, 0.3536, 1e-3);
    EXPECT_NEAR(p->y, -0.3536, 1e-3);
}

TEST(EnumerateZoneMap, TiltsMoveTheBeamDirection) {
    struct Case {
        StageTilts tilts;
        double x, y;
    };
    const double r10 = std::sin(10 * kMapDegree);  // about 0.174
    // In the third case, a stage rotation of 30° moves the tilt's direction to −60°. The expected
    // point is then (r10·0.5, −r10·0.866), about (0.087, −0.150).
    const Case cases[] = {
        {{0, 10, 0}, 0, -r10},  // about the x axis: onto the -y axis
        {{0, 0, 10}, r10, 0},   // about the y axis: onto the +x axis
        {{30, 10, 0}, r10 * std::cos(-60 * kMapDegree), r10 * std::sin(-60 * kMapDegree)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.tilts.TiltRotation << " " << c.tilts.TiltX << " " << c.tilts.TiltY);
        ZoneMapInput in = cubicMap();
        in.tilts = c.tilts;
        const std::optional<MapPoint> p = find(enumerateZoneMap(in), {0, 0, 1});
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->Theta / kMapDegree, 10, 0.01);
        // About 0.4 degrees off the axes: "about 300" shows as 299.9.
        EXPECT_NEAR(p->x, c.x, 2e-3);
        EXPECT_NEAR(p->y, c.y, 2e-3);
    }
}

TEST(EnumerateZoneMap, MaximaOneGiveTwentySixDirectionsUSlowestWFastest) {
    ZoneMapInput in = cubicMap();
    in.southern = true;
    const ZoneMapResult map = enumerateZoneMap(in);
    EXPECT_TRUE(map.notice.empty());
    // Each index runs from −1 to 1, giving 3³ = 27 triples; dropping (0,0,0) leaves 26.
    ASSERT_EQ(map.points.size(), 26u);
    EXPECT_EQ(map.points.front().uvw, (Hkl{-1, -1, -1}));
    EXPECT_EQ(map.points[1].uvw, (Hkl{-1, -1, 0}));
    // Index 3 follows (−1,−1,−1), (−1,−1,0) and (−1,−1,1), which confirms that l varies fastest.
    EXPECT_EQ(map.points[3].uvw, (Hkl{-1, 0, -1}));
    EXPECT_EQ(map.points.back().uvw, (Hkl{1, 1, 1}));
    EXPECT_TRUE(std::is_sorted(
        map.points.begin(), map.points.end(), [](const MapPoint& a, const MapPoint& b) {
            return std::tie(a.uvw.h, a.uvw.k, a.uvw.l) < std::tie(b.uvw.h, b.uvw.k, b.uvw.l);
        }));
    EXPECT_FALSE(find(map, {0, 0, 0}));
}

TEST(EnumerateZoneMap, SkipsAllEvenTriplesOnly) {
    ZoneMapInput in = cubicMap();
    in.maxima = {3, 3, 3};
    const ZoneMapResult map = enumerateZoneMap(in);
    EXPECT_FALSE(find(map, {2, 0, 0}));
    EXPECT_FALSE(find(map, {2, 2, 0}));
    EXPECT_FALSE(find(map, {2, -2, 2}));
    // (2,1,0) stays because only triples whose indices are all even are dropped.
    EXPECT_TRUE(find(map, {2, 1, 0}));
    // A common factor 3 stays, on the point of the reduced direction.
    const std::optional<MapPoint> multiple = find(map, {3, 0, 3});
    const std::optional<MapPoint> reduced = find(map, {1, 0, 1});
    ASSERT_TRUE(multiple);
    ASSERT_TRUE(reduced);
    // A multiple of a direction projects to the same point, so both coordinates must agree.
    EXPECT_NEAR(multiple->x, reduced->x, 1e-5);
    EXPECT_NEAR(multiple->y, reduced->y, 1e-5);
}

TEST(EnumerateZoneMap, SouthernPointsOnlyOnRequest) {
    ZoneMapInput in = cubicMap();
    const ZoneMapResult north = enumerateZoneMap(in);
    // The w = 0 layer has 9 triples minus (0,0,0), giving 8; adding the 9 triples with w = 1 gives
    // 17.
    EXPECT_EQ(north.points.size(), 17u);  // w = 0 and w = 1
    EXPECT_FALSE(find(north, {0, 0, -1}));
    EXPECT_TRUE(std::none_of(north.points.begin(), north.points.end(),
                             [](const MapPoint& p) { return p.southern; }));

    in.southern = true;
    const std::optional<MapPoint> below = find(enumerateZoneMap(in), {0, 0, -1});
    ASSERT_TRUE(below);
    EXPECT_TRUE(below->southern);
    // (0,0,−1) is 180° from the beam, and the folded radius at 180° is zero.
    EXPECT_NEAR(below->r, 0, 1e-5);  // folded onto the centre
}

TEST(EnumerateZoneMap, NegativeMaximumEnumeratesNothing) {
    ZoneMapInput in = cubicMap();
    // A negative maximum gives an empty range for that index; this is not treated as an error, so
    // no notice is set.
    in.maxima = {1, -1, 1};
    const ZoneMapResult map = enumerateZoneMap(in);
    EXPECT_TRUE(map.points.empty());
    EXPECT_TRUE(map.notice.empty());
}

TEST(EnumerateZoneMap, RefusesMaximaBeyondTheDirectionLimitAtOnce) {
    ZoneMapInput in = cubicMap();
    // Oversized maxima yield a notice and no points, instead of a long enumeration.
    in.maxima = {32767, 32767, 32767};
    const ZoneMapResult map = enumerateZoneMap(in);
    EXPECT_TRUE(map.points.empty());
    EXPECT_FALSE(map.notice.empty());
}

TEST(EnumerateZoneMap, NoPointWithoutDefinedAngles) {
    ZoneMapInput noZone = cubicMap();
    noZone.W = 0;
    EXPECT_TRUE(enumerateZoneMap(noZone).points.empty());

    ZoneMapInput noCell = cubicMap();
    noCell.cell = UnitCell{};
    EXPECT_TRUE(enumerateZoneMap(noCell).points.empty());

    // Without a reference reflection only the beam directions have an azimuth.
    ZoneMapInput noReference = cubicMap();
    // A zero reference reflection leaves only ±(0,0,1) with a defined azimuth. These come out
    // ordered with l = −1 first.
    noReference.H0 = noReference.K0 = noReference.L0 = 0;
    noReference.southern = true;
    const ZoneMapResult beamOnly = enumerateZoneMap(noReference);
    ASSERT_EQ(beamOnly.points.size(), 2u);
    EXPECT_EQ(beamOnly.points[0].uvw, (Hkl{0, 0, -1}));
    EXPECT_EQ(beamOnly.points[1].uvw, (Hkl{0, 0, 1}));

    ZoneMapInput wildTilt = cubicMap();
    // An infinite tilt gives no points at all, rather than points with undefined coordinates.
    wildTilt.tilts.TiltX = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(enumerateZoneMap(wildTilt).points.empty());
}

}  // namespace
}  // namespace quarlo
