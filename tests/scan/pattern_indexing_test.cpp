/*
 * Tests PatternIndexer on spot sets simulated from known crystals. simulatedSpots runs PatternDisp
 * for a zone and a turn, maps each allowed reflection onto a 256-pixel pattern centred at 128 and
 * sorts the spots nearest first. Each answer is checked by zone family, fit error and by
 * resimulating its zone and angle and taking the worst miss against the input spots. Further tests
 * fit an unknown camera constant and check the status reported for empty, collinear and
 * unindexable spot sets.
 */
#include "scan/pattern_indexing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "crystal/cell_metric.hpp"
#include "pattern/pattern_disp.hpp"

namespace quarlo {
namespace {

// The same scale places the simulated spots and is passed as the indexer's mag option, so the two
// agree.
constexpr double kMag = 0.3;  // mm per pixel
constexpr double kCentre = 128;

Crystal crystalOf(std::array<double, 6> cell, int16_t sg, char lattice) {
    Crystal c;
    setCell(c.cell, cell);
    c.sgNo = sg;
    c.lattice = lattice;
    return c;
}

// The spots of zone [u v w] turned by `degrees`, as a finder would report
// them on a 256-pixel pattern (the allowed ones within 120 pixels).
SpotFinding simulatedSpots(const Crystal& crystal, std::array<float, 3> zone, double degrees) {
    PatternInput in;
    in.crystal = crystal;
    in.U = zone[0];
    in.V = zone[1];
    in.W = zone[2];
    in.DispMax = 40;
    // Degrees to radians, with pi rounded to 3.14159.
    in.Rangle = static_cast<float>(degrees / 180 * 3.14159);
    const PatternResult result = PatternDisp(in, PatternOptions{});
    SpotFinding p;
    p.hasCenter = true;
    p.centerX = kCentre;
    p.centerY = kCentre;
    for (const PatternSpot& s : result.spots) {
        // Pattern coordinates divided by kMag give pixels, and y is subtracted because image rows
        // grow downward; for example s.x = 3 gives 128 + 10 = 138.
        const double x = kCentre + s.x / kMag, y = kCentre - s.y / kMag;
        // Extinct reflections and those 120 or more pixels from the centre are dropped, and each
        // kept spot gets fixed values for its other two fields.
        if (!s.extinct && std::hypot(x - kCentre, y - kCentre) < 120) p.spots.push_back({x, y, 100, 50});
    }
    // Sorted by distance from the centre, nearest first.
    std::sort(p.spots.begin(), p.spots.end(), [](const FoundSpot& a, const FoundSpot& b) {
        return std::hypot(a.x - kCentre, a.y - kCentre) < std::hypot(b.x - kCentre, b.y - kCentre);
    });
    return p;
}

// The largest distance from a spot of `p` to the nearest spot of the
// solution `r`, simulated again.
double resimulationError(const Crystal& crystal, const PatternIndex& r, const SpotFinding& p) {
    // The integer zone is converted to floats, and the angle is handed back to simulatedSpots,
    // which takes degrees.
    const SpotFinding again = simulatedSpots(
        crystal, {float(r.zone[0]), float(r.zone[1]), float(r.zone[2])}, r.angle);
    double worst = 0;
    for (const FoundSpot& s : p.spots) {
        // If the resimulation gives no spots, this 1e9 becomes the worst miss and the check fails.
        double nearest = 1e9;
        for (const FoundSpot& t : again.spots)
            nearest = std::min(nearest, std::hypot(s.x - t.x, s.y - t.y));
        worst = std::max(worst, nearest);
    }
    return worst;
}

// Absolute values, sorted, so zones that differ only by sign or order of indices compare equal; [0
// -1 -1] and [1 1 0] both give {0, 1, 1}.
std::array<int32_t, 3> family(std::array<int32_t, 3> zone) {
    for (int32_t& i : zone) i = std::abs(i);
    std::sort(zone.begin(), zone.end());
    return zone;
}

struct IndexCase {
    std::string name;
    Crystal crystal;
    std::array<float, 3> zone;
    double degrees;
};

TEST(PatternIndexer, FindsTheZoneAndTheTurnThatPutEverySpotInPlace) {
    const Crystal aluminium = crystalOf({4.0495, 4.0495, 4.0495, 90, 90, 90}, 225, 'F');
    const Crystal zirconia = crystalOf({5.1505, 5.2116, 5.3173, 90, 99.23, 90}, 14, 'P');
    const Crystal magnesium = crystalOf({3.2094, 3.2094, 5.2108, 90, 90, 120}, 194, 'P');
    const std::vector<IndexCase> cases = {
        {"Al [0 0 1]", aluminium, {0, 0, 1}, 0},
        {"Al [0 1 1] turned", aluminium, {0, 1, 1}, 37},
        {"Al [1 1 2] turned back", aluminium, {1, 1, 2}, -120},
        // The nets of these zones have no mirror: their patterns and those of
        // the opposite directions are mirror images of each other.
        {"ZrO2 [1 2 3]", zirconia, {1, 2, 3}, 20},
        {"ZrO2 [-1 -2 -3]", zirconia, {-1, -2, -3}, 20},
        {"ZrO2 [0 1 2]", zirconia, {0, 1, 2}, -75},
        {"ZrO2 [0 -1 -2]", zirconia, {0, -1, -2}, -75},
        {"Mg [0 0 1]", magnesium, {0, 0, 1}, 10},
    };
    for (const IndexCase& c : cases) {
        PatternIndexOptions options;
        options.mag = kMag;
        // The camera constant is given here, so only the zone and the turn have to be found.
        options.cconst = 20.4f;
        PatternIndexer indexer(c.crystal, options);
        const SpotFinding spots = simulatedSpots(c.crystal, c.zone, c.degrees);
        const PatternIndex r = indexer.index(spots);
        ASSERT_EQ(r.status, PatternIndexStatus::Indexed) << c.name;
        EXPECT_EQ(family(r.zone), family({int32_t(c.zone[0]), int32_t(c.zone[1]), int32_t(c.zone[2])}))
            << c.name;
        EXPECT_LT(r.fitError, 0.2) << c.name;
        EXPECT_LT(resimulationError(c.crystal, r, spots), 0.5) << c.name;
        // There must be at least one family and at least as many solutions as families.
        EXPECT_GE(r.nSolutions, r.nFamilies) << c.name;
        EXPECT_GE(r.nFamilies, 1) << c.name;
        // The same spots again: the same answer, whatever was simulated before.
        const PatternIndex again = indexer.index(spots);
        EXPECT_EQ(again.zone, r.zone) << c.name;
        EXPECT_EQ(again.angle, r.angle) << c.name;
    }
}

TEST(PatternIndexer, FitsTheCameraConstantWhenNotGiven) {
    const Crystal aluminium = crystalOf({4.0495, 4.0495, 4.0495, 90, 90, 90}, 225, 'F');
    PatternIndexOptions options;
    options.mag = kMag;
    const PatternIndex r = PatternIndexer(aluminium, options).index(
        simulatedSpots(aluminium, {0, 1, 1}, 15));
    ASSERT_EQ(r.status, PatternIndexStatus::Indexed);
    // Without a given constant, the fitted one must come within 0.2 of 20.4, the value the first
    // test supplies for these same simulated spots.
    EXPECT_NEAR(r.cconst, 20.4, 0.2);
    EXPECT_EQ(family(r.zone), (std::array<int32_t, 3>{0, 1, 1}));
}

TEST(PatternIndexer, SaysWhyAPatternIsNotIndexed) {
    const Crystal aluminium = crystalOf({4.0495, 4.0495, 4.0495, 90, 90, 90}, 225, 'F');
    PatternIndexOptions options;
    options.mag = kMag;
    options.cconst = 20.4f;
    PatternIndexer indexer(aluminium, options);
    SpotFinding none;
    EXPECT_EQ(indexer.index(none).status, PatternIndexStatus::NoSpots);
    // With no spots and no centre given, the reported centre is NaN.
    EXPECT_TRUE(std::isnan(indexer.index(none).centerX));
    SpotFinding line;
    line.hasCenter = true;
    line.centerX = line.centerY = 100;
    // Four spots on one line through the centre give only one direction, which counts as NoSpots.
    for (double d : {-60.0, -30.0, 30.0, 60.0}) line.spots.push_back({100 + d, 100 + d, 1, 10});
    EXPECT_EQ(indexer.index(line).status, PatternIndexStatus::NoSpots);
    // Spacings no reflection of the crystal has (far longer than its cell).
    SpotFinding foreign = line;
    // Spots only 1 to 1.2 pixels from the centre stand for spacings far longer than any of the
    // cell's, so the result is NoSolution with zero solutions.
    foreign.spots = {{101, 100, 1, 10}, {100, 101.2, 1, 10}, {99, 100, 1, 10}, {100, 98.8, 1, 10}};
    const PatternIndex r = indexer.index(foreign);
    EXPECT_EQ(r.status, PatternIndexStatus::NoSolution);
    EXPECT_EQ(r.nSolutions, 0);
}

}  // namespace
}  // namespace quarlo
