/*
 * Checks findAutoBoxes on synthetic recordings by running LocateSpot inside each returned box and
 * comparing the result with where the spots were drawn. lattice() draws a direct beam and its
 * reflections on a 400 by 360 recording, optionally with a dark beam-stop bar. The spots found in
 * the centre, spot1 and spot2 boxes must lie within one pixel of the beam, of ±a and of ±b. Images
 * without a usable lattice must give a one-line NoSpots reason, and boxes around a beam at the
 * corner must stay inside the image.
 */
#include "image/auto_spots.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "image/locate_spot.hpp"
#include "synthetic_recording.hpp"

namespace quarlo {
namespace {

// A lattice pattern: the direct beam at `centre`, the reflections h a + k b
// for |h|, |k| <= 2, fainter with the order.
struct LatticeCase {
    std::string name;
    GaussianSpot centre;
    double ax, ay, bx, by;  // a is the shorter
    double noise = 4;
    bool beamStop = false;  // a dark bar from the top edge down towards the beam
};

Raster lattice(const LatticeCase& c) {
    std::vector<GaussianSpot> spots = {c.centre};
    for (int h = -2; h <= 2; ++h)
        for (int k = -2; k <= 2; ++k) {
            if (h == 0 && k == 0) continue;
            const double x = c.centre.x + h * c.ax + k * c.bx;
            const double y = c.centre.y + h * c.ay + k * c.by;
            // The fourth spot value falls as 170 over the order: 170 for (1,0), 85 for (1,1) and
            // 42.5 for (2,2).
            const double order = std::abs(h) + std::abs(k);
            spots.push_back({x, y, 2.2, 170 / order});
        }
    Raster image = syntheticRecording(400, 360, spots, c.noise);
    if (c.beamStop) {
        // The bar is 12 columns wide and centred on the beam column. It ends 14 rows above the
        // beam, so the beam itself stays uncovered. For a centre of (210.4, 190.7), it covers
        // columns 204 to 215 and rows 0 to 175.
        const int x0 = static_cast<int>(c.centre.x) - 6;
        for (int y = 0; y < static_cast<int>(c.centre.y) - 14; ++y)
            for (int x = x0; x < x0 + 12; ++x) image.set(x, y, 2 * 65793);
    }
    return image;
}

// ASSERT_TRUE leaves only this helper, so the calling test goes on to its next check.
void expectNear(const Raster& image, const ViewBox& box, double x, double y, const char* what) {
    const std::optional<LocatedSpot> found = LocateSpot(image, box);
    ASSERT_TRUE(found) << what;
    EXPECT_NEAR(found->X, x, 1.0) << what;
    EXPECT_NEAR(found->Y, y, 1.0) << what;
}

TEST(FindAutoBoxes, FindsTheBeamAndTheTwoShortestReflections) {
    const std::vector<LatticeCase> cases = {
        {"noisy", {200.3, 180.6, 3, 230}, 41.2, 0.4, 0.3, 52.7, 6},
        {"saturated beam", {199.6, 170.2, 4, 900}, 38.5, -3.1, -5.2, -47.9},
        {"beam stop shadow", {210.4, 190.7, 3, 230}, 36.3, 4.2, 8.1, 44.6, 4, true},
        {"rotated lattice",
         {190.2, 175.8, 3, 230},
         45 * std::cos(0.6),
         -45 * std::sin(0.6),
         58 * std::cos(0.6 + 1.2),
         -58 * std::sin(0.6 + 1.2)},
        {"clean", {200, 180, 3, 230}, 40, 0, 0, 50, 0},
    };
    for (const LatticeCase& c : cases) {
        const Raster image = lattice(c);
        const auto found = findAutoBoxes(image);
        ASSERT_TRUE(std::holds_alternative<AutoBoxes>(found))
            << c.name << ": " << std::get<NoSpots>(found).reason;
        const AutoBoxes& boxes = std::get<AutoBoxes>(found);
        SCOPED_TRACE(c.name);
        expectNear(image, boxes.center, c.centre.x, c.centre.y, "centre");
        // Either of the Friedel pair is as short; the sign does not matter.
        const std::optional<LocatedSpot> s1 = LocateSpot(image, boxes.spot1);
        ASSERT_TRUE(s1);
        // The sign of the dot product of the found offset with a tells which of the Friedel pair
        // was boxed. For example, a spot found 41 pixels left of the centre with a = (41.2, 0.4)
        // gives -1, so the spot is expected at centre - a.
        const double sign1 = (s1->X - c.centre.x) * c.ax + (s1->Y - c.centre.y) * c.ay > 0 ? 1 : -1;
        expectNear(image, boxes.spot1, c.centre.x + sign1 * c.ax, c.centre.y + sign1 * c.ay,
                   "spot 1");
        const std::optional<LocatedSpot> s2 = LocateSpot(image, boxes.spot2);
        ASSERT_TRUE(s2);
        const double sign2 = (s2->X - c.centre.x) * c.bx + (s2->Y - c.centre.y) * c.by > 0 ? 1 : -1;
        expectNear(image, boxes.spot2, c.centre.x + sign2 * c.bx, c.centre.y + sign2 * c.by,
                   "spot 2");
    }
}

TEST(FindAutoBoxes, SaysWhyWhenThereAreNoSpots) {
    const std::vector<std::pair<std::string, Raster>> cases = {
        {"empty", Raster()},
        {"flat", Raster(100, 80, 40 * 65793)},
        {"noise only", syntheticRecording(200, 150, {}, 6)},
        {"beam only", syntheticRecording(200, 150, {{100, 75, 3, 220}}, 4)},
        {"one row of reflections",
         syntheticRecording(200, 150, {{100, 75, 3, 220}, {140, 75, 2, 150}, {60, 75, 2, 150}},
                            4)},
    };
    for (const auto& [name, image] : cases) {
        const auto found = findAutoBoxes(image);
        ASSERT_TRUE(std::holds_alternative<NoSpots>(found)) << name;
        const std::string& reason = std::get<NoSpots>(found).reason;
        // rfind with a start position of 0 only matches at the front, so this checks that the
        // reason starts with "no spots".
        EXPECT_EQ(reason.rfind("no spots", 0), 0u) << reason;
        EXPECT_EQ(reason.find('\n'), std::string::npos);
    }
}

TEST(FindAutoBoxes, BoxesStayInsideTheImage) {
    // A beam at the corner: its box is clipped.
    const Raster image = syntheticRecording(
        120, 100, {{2, 3, 3, 230}, {40, 3, 2, 150}, {2, 50, 2, 150}}, 3);
    const auto found = findAutoBoxes(image);
    ASSERT_TRUE(std::holds_alternative<AutoBoxes>(found)) << std::get<NoSpots>(found).reason;
    for (const ViewBox& b : {std::get<AutoBoxes>(found).center, std::get<AutoBoxes>(found).spot1,
                             std::get<AutoBoxes>(found).spot2}) {
        // Both corners must be inside the image, including the corners of the centre box, which is
        // clipped at the image edge.
        EXPECT_TRUE(image.contains(b.x0, b.y0));
        EXPECT_TRUE(image.contains(b.x1, b.y1));
    }
}

}  // namespace
}  // namespace quarlo
