/*
 * Checks addSpotIntensities on silicon along [0 1 1] and how drawPattern uses those intensities.
 * Spots are sized by the log of their intensity, spots forbidden only by the atoms get crossed
 * rings, and outlines are black, white or grey depending on the options. simulate() runs
 * PatternDisp and then fills in each spot's intensity in place, so tests that never call it see
 * spots without intensities. drawnSpot finds the circle at a spot's position, the fill mode in
 * force at that point, and how many Line commands follow it directly.
 */
#include "pattern/pattern_intensity.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "pattern/pattern_drawing.hpp"
#include "pattern_inputs.hpp"
#include "tools/structure_factors.hpp"

namespace quarlo {
namespace {

// Silicon's eight atoms written out as a P1 cell.
CrystalAtoms silicon() {
    CrystalAtoms atoms;
    const double positions[8][3] = {{0, 0, 0},         {0, .5, .5},        {.5, 0, .5},
                                    {.5, .5, 0},       {.25, .25, .25},    {.25, .75, .75},
                                    {.75, .25, .75},   {.75, .75, .25}};
    for (const auto& p : positions) atoms.sites.push_back({"Si", "Si", {p[0], p[1], p[2]}});
    // With a single identity operation, the eight sites are used exactly as listed.
    atoms.operations = {"x,y,z"};
    atoms.source = "test";
    return atoms;
}

template <typename Command>
std::size_t count(const DisplayList& list) {
    // Counts the commands of one variant alternative anywhere in the list.
    return static_cast<std::size_t>(std::count_if(
        list.commands.begin(), list.commands.end(),
        [](const DrawCommand& c) { return std::holds_alternative<Command>(c); }));
}

// The circle drawn at a spot's place, and the fill mode set before it.
struct DrawnSpot {
    draw::Circle circle;
    // Taken as solid until a FillMode command is seen.
    bool filled = true;
    std::size_t linesAfter = 0;
};
std::optional<DrawnSpot> drawnSpot(const DisplayList& list, const PatternSpot& spot) {
    bool filled = true;
    for (auto it = list.commands.begin(); it != list.commands.end(); ++it) {
        // Updated on every command up to the matching circle, so it reflects the last mode set
        // before that circle.
        if (const auto* mode = std::get_if<draw::FillMode>(&*it)) filled = mode->solid;
        const auto* circle = std::get_if<draw::Circle>(&*it);
        if (!circle || circle->centre != Point{spot.x, spot.y}) continue;
        DrawnSpot drawn{*circle, filled};
        // Counts only the Line commands directly after the circle, which are the cross marks of an
        // atoms-forbidden spot.
        for (auto next = it + 1;
             next != list.commands.end() && std::holds_alternative<draw::Line>(*next); ++next)
            ++drawn.linesAfter;
        return drawn;
    }
    return std::nullopt;
}

class PatternIntensity : public ::testing::Test {
  protected:
    void simulate() {
        result = PatternDisp(in, options);
        // Adds intensities to result.spots in place; the atoms and the cell come from the fixture.
        addSpotIntensities(result.spots, atoms, in.crystal.cell);
    }
    PatternSpot spot(int h, int k, int l) {
        const auto s = findSpot(result, h, k, l);
        EXPECT_TRUE(s) << h << " " << k << " " << l;
        return s.value_or(PatternSpot{});
    }

    // Silicon's cell (a = 5.43102, face-centred, space group 227) seen along [0 1 1].
    PatternInput in = cubicPattern(5.43102, 'F', {0, 1, 1}, 227);
    PatternOptions options;
    CrystalAtoms atoms = silicon();
    PatternResult result;
};

TEST_F(PatternIntensity, SiliconAlongZeroOneOne) {
    simulate();
    ASSERT_EQ(result.status, PatternStatus::Drawn);
    float strongest = 0;
    for (const PatternSpot& s : result.spots) {
        ASSERT_TRUE(s.intensity);
        strongest = std::max(strongest, *s.intensity);
    }
    // Intensities are scaled so that the strongest spot gets exactly 100.
    EXPECT_EQ(strongest, 100);
    // Strong 1 1 -1 and 0 2 -2; 2 0 0 forbidden by the space group, 2 2 -2
    // by the atoms alone.
    EXPECT_GT(*spot(1, 1, -1).intensity, 10);
    EXPECT_GT(*spot(0, 2, -2).intensity, 10);
    EXPECT_TRUE(spot(2, 0, 0).extinct);
    EXPECT_FALSE(spot(2, 2, -2).extinct);
    // 2 2 -2 is allowed by the group, but its structure factor is below 1e-6, so forbiddenByAtoms
    // flags it from its intensity.
    EXPECT_TRUE(forbiddenByAtoms(*spot(2, 2, -2).intensity));
    EXPECT_GT(spot(1, 1, -1).fAbs, 1);
    EXPECT_LT(spot(2, 2, -2).fAbs, 1e-6);
}

TEST_F(PatternIntensity, WithoutAtomsTheSpotsStayAsTheyAre) {
    // With no atoms, no spot gets an intensity, and the intensity option then has no effect on the
    // drawing.
    atoms = {};
    simulate();
    for (const PatternSpot& s : result.spots) EXPECT_FALSE(s.intensity);
    // Nor does the option change the drawing then.
    const DisplayList plain = drawPattern(in, options, result);
    options.intensity = true;
    EXPECT_EQ(drawPattern(in, options, result).commands, plain.commands);
}

TEST_F(PatternIntensity, UncheckedTheDrawingIsTodays) {
    simulate();
    PatternResult withoutAtoms = PatternDisp(in, options);
    // With the option unchecked, computed intensities do not change a single command.
    EXPECT_EQ(drawPattern(in, options, result).commands,
              drawPattern(in, options, withoutAtoms).commands);
}

TEST_F(PatternIntensity, SizesGrowWithLogIAndAtomsForbiddenSpotsAreCrossedRings) {
    options.intensity = true;
    simulate();
    const DisplayList list = drawPattern(in, options, result);
    // The ordinary spot radius that the intensity scaling multiplies.
    const double size = double{in.Psize} / 2 * in.DispMax;

    // The strongest spot is drawn at twice the size, a weaker one smaller.
    const auto strongest = std::max_element(
        result.spots.begin(), result.spots.end(),
        [](const PatternSpot& a, const PatternSpot& b) { return *a.intensity < *b.intensity; });
    const auto big = drawnSpot(list, *strongest);
    ASSERT_TRUE(big);
    EXPECT_DOUBLE_EQ(big->circle.radius, 2 * size);
    EXPECT_TRUE(big->filled);
    const PatternSpot weak = spot(1, 1, -1);
    const auto weaker = drawnSpot(list, weak);
    ASSERT_TRUE(weaker);
    // Radius is size × (0.5 + 1.5 × (1 + log10(I / 100) / 4)). For example, I = 100 gives 2 ×
    // size, I = 1 gives 1.25 × size, and I = 0.01 gives 0.5 × size.
    const double expected = size * (0.5 + 1.5 * (1 + std::log10(*weak.intensity / 100.0) / 4));
    EXPECT_NEAR(weaker->circle.radius, expected, 1e-9 * size);

    // 2 2 -2: an open ring in the forbidden colour, crossed; 2 0 0 (the
    // group's) an open ring without the cross.
    const PatternSpot atomsForbidden = spot(2, 2, -2), groupForbidden = spot(2, 0, 0);
    const auto crossed = drawnSpot(list, atomsForbidden);
    const auto plain = drawnSpot(list, groupForbidden);
    ASSERT_TRUE(crossed && plain);
    EXPECT_FALSE(crossed->filled);
    EXPECT_FALSE(plain->filled);
    // Only the atoms-forbidden ring is crossed, by two lines. It is drawn red-tinted (255, E, E)
    // at the plain size, not scaled by its intensity.
    EXPECT_EQ(crossed->linesAfter, 2u);
    EXPECT_EQ(plain->linesAfter, 0u);
    EXPECT_EQ(crossed->circle.outline, (Rgb{255, atomsForbidden.E, atomsForbidden.E}));
    EXPECT_EQ(crossed->circle.radius, size);
}

TEST_F(PatternIntensity, GreyFollowsIntensityUnlessTheExcitationErrorIsShown) {
    options.intensity = true;
    simulate();
    const PatternSpot strong = *std::max_element(
        result.spots.begin(), result.spots.end(),
        [](const PatternSpot& a, const PatternSpot& b) { return *a.intensity < *b.intensity; });
    // The strongest spot's outline is black on white and white with inversion. Once the excitation
    // error is shown, the outline goes back to the grey level E.
    EXPECT_EQ(drawnSpot(drawPattern(in, options, result), strong)->circle.outline, (Rgb{0, 0, 0}));
    options.colorInverse = true;
    EXPECT_EQ(drawnSpot(drawPattern(in, options, result), strong)->circle.outline,
              (Rgb{255, 255, 255}));
    options.colorInverse = false;
    options.excitationError = true;
    EXPECT_EQ(drawnSpot(drawPattern(in, options, result), strong)->circle.outline,
              (Rgb{strong.E, strong.E, strong.E}));
}

TEST_F(PatternIntensity, HideExtinctionHidesTheAtomsMarksToo) {
    options.intensity = true;
    options.hideExtinction = true;
    simulate();
    const DisplayList list = drawPattern(in, options, result);
    const auto hidden = drawnSpot(list, spot(2, 2, -2));
    ASSERT_TRUE(hidden);
    // Hidden spots take the white background colour, and no cross lines are drawn anywhere in the
    // list.
    EXPECT_EQ(hidden->circle.outline, (Rgb{255, 255, 255}));
    EXPECT_EQ(hidden->linesAfter, 0u);
    EXPECT_EQ(count<draw::Line>(list), 0u);
}

}  // namespace
}  // namespace quarlo
