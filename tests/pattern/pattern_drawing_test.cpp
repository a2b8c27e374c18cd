/*
 * Checks the display list that drawPattern builds for a primitive cubic pattern along [0 0 1]. It
 * covers the frame, the grid, the aperture, spot fills and sizes, forbidden rings, colour
 * inversion, text labels, convergent-beam discs and a refused pattern. The fixture's draw() runs
 * PatternDisp into result first and then draws from that result, so spot() gives meaningful values
 * only after draw(). The helpers all<> and commandsOfSpot pick commands out of the flat list,
 * either by variant type or by a spot's position, so each test can compare just the slice it cares
 * about.
 */
#include "pattern/pattern_drawing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/current_point.hpp"
#include "common/number_text.hpp"
#include "pattern_inputs.hpp"

namespace quarlo {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// Collects every command of one variant alternative, keeping list order, so indices such as
// lines[4] or circles[1] in the tests depend on the order in which drawPattern emits them.
template <typename Command>
std::vector<Command> all(const DisplayList& list) {
    std::vector<Command> found;
    for (const DrawCommand& c : list.commands)
        if (const auto* command = std::get_if<Command>(&c)) found.push_back(*command);
    return found;
}

// The commands that draw one spot: from the fill settings before its first
// circle up to the next spot's.
std::vector<DrawCommand> commandsOfSpot(const DisplayList& list, const PatternSpot& spot) {
    // FillMode and FillColour commands just before a spot's circle are treated as part of that
    // spot.
    const auto settings = [](const DrawCommand& c) {
        return std::holds_alternative<draw::FillMode>(c) ||
               std::holds_alternative<draw::FillColour>(c);
    };
    const auto& commands = list.commands;
    for (auto it = commands.begin(); it != commands.end(); ++it) {
        const auto* circle = std::get_if<draw::Circle>(&*it);
        // Centres are matched by exact equality, and the first circle found at the spot's centre
        // decides the slice.
        if (!circle || circle->centre != Point{spot.x, spot.y}) continue;
        auto begin = it;
        while (begin != commands.begin() && settings(*(begin - 1))) --begin;
        auto end = it + 1;
        while (end != commands.end() && !std::holds_alternative<draw::FillMode>(*end)) ++end;
        return {begin, end};
    }
    // An empty result makes the equality checks fail instead of indexing past the list.
    return {};
}

class PatternDrawing : public ::testing::Test {
  protected:
    DisplayList draw() {
        // Stores the PatternDisp result in the fixture before drawing, because spot() searches
        // result.
        result = PatternDisp(in, options);
        return drawPattern(in, options, result);
    }
    PatternSpot spot(int h, int k, int l) {
        const auto s = findSpot(result, h, k, l);
        // A missing spot is reported but the test carries on with a default spot, so later checks
        // fail readably instead of crashing.
        EXPECT_TRUE(s);
        return s.value_or(PatternSpot{});
    }

    // patternOf sets Cconst to 0.0251 × 1000 = 25.1 and DispMax to that value, so the picture
    // reaches ±25.1.
    PatternInput in = cubicPattern(4, 'P', {0, 0, 1});
    PatternOptions options;
    PatternResult result;
};

TEST_F(PatternDrawing, FrameInTheFilmSquare) {
    const DisplayList list = draw();
    const double m = in.DispMax;
    // The film square runs from -DispMax to +DispMax with y pointing up, so the top-left corner is
    // (-m, m).
    EXPECT_EQ(list.topLeft, (Point{-m, m}));
    EXPECT_EQ(list.bottomRight, (Point{m, -m}));
    // The aperture ring has radius 0 with the default options and is drawn open. The filled direct
    // beam has radius Psize × DispMax, twice the Psize / 2 × DispMax radius of an ordinary spot.
    const std::vector<DrawCommand> frame = {
        draw::Clear{kWhite},      draw::FillColour{kBlack},
        draw::ForeColour{kBlack}, draw::FillMode{true},
        draw::FillMode{false},    draw::Circle{{0, 0}, 0, {0, 0, 255}},  // aperture box empty
        draw::FillMode{true},     draw::Circle{{0, 0}, double{in.Psize} * m, kBlack},
    };
    ASSERT_GT(list.commands.size(), frame.size());
    // The ASSERT_GT above guarantees there are at least eight commands to compare with the
    // eight-entry frame.
    EXPECT_EQ(std::vector<DrawCommand>(list.commands.begin(), list.commands.begin() + 8), frame);
}

TEST_F(PatternDrawing, GridOfSolidTensAndDottedFives) {
    options.grid = true;
    const DisplayList list = draw();
    const auto styles = all<draw::LineStyle>(list);
    // styles[0] is not checked, only the order dotted then solid for the two later ones.
    ASSERT_EQ(styles.size(), 3u);
    EXPECT_EQ(styles[1].dash, draw::Dash::Dotted);
    EXPECT_EQ(styles[2].dash, draw::Dash::Solid);
    // DispMax 25.1: solid at 0, 10, 20 and dotted at 5, 15, 25, four lines each.
    const auto lines = all<draw::Line>(list);
    ASSERT_EQ(lines.size(), 24u);
    const double m = in.DispMax;
    // The expected order is solid lines at 0, 10 and 20 (indices 0 to 11, four per value), then
    // dotted ones from 5 onwards. Index 4 is the vertical line at x = +10, and index 7 is the
    // horizontal one at y = -10, drawn from right to left.
    EXPECT_EQ(lines[4], (draw::Line{{10, -m}, {10, m}, {100, 255, 100}}));
    EXPECT_EQ(lines[7], (draw::Line{{m, -10}, {-m, -10}, {100, 255, 100}}));
    EXPECT_EQ(lines[12], (draw::Line{{5, -m}, {5, m}, {100, 255, 100}}));
}

TEST_F(PatternDrawing, NoGridBeyondAnyUsefulWidth) {
    options.grid = true;
    // With DispMax at 1e9 the list is expected to hold no Line commands at all.
    in.DispMax = 1e9f;
    EXPECT_TRUE(all<draw::Line>(draw()).empty());
}

TEST_F(PatternDrawing, ApertureRingIsOpenAndBlue) {
    options.aperture = 0.5f;
    const auto circles = all<draw::Circle>(draw());
    // The ring's radius is aperture × Cconst, here 0.5 × 25.1 = 12.55. It comes first among the
    // circles, ahead of the direct beam.
    EXPECT_EQ(circles[0], (draw::Circle{{0, 0}, 0.5 * in.Cconst, {0, 0, 255}}));
}

TEST_F(PatternDrawing, AllowedSpotIsFilledWithItsGreyLevel) {
    const DisplayList list = draw();
    const PatternSpot s = spot(1, 0, 0);
    const Rgb grey{s.E, s.E, s.E};
    const std::vector<DrawCommand> expected = {
        draw::FillMode{true}, draw::FillColour{grey},
        draw::Circle{{s.x, s.y}, double{in.Psize} / 2 * in.DispMax, grey}};
    EXPECT_EQ(commandsOfSpot(list, s), expected);
}

TEST_F(PatternDrawing, ObservedSpotGetsASecondCircleTwiceAsLarge) {
    // Setting IPatternDisp and Spot1H marks 1 0 0 as the observed spot, which should add a fourth
    // command to its slice.
    in.IPatternDisp = 1;
    in.Spot1H = 1;
    const DisplayList list = draw();
    const PatternSpot s = spot(1, 0, 0);
    const auto commands = commandsOfSpot(list, s);
    ASSERT_EQ(commands.size(), 4u);
    // The extra circle has the direct beam's radius, twice that of the spot circle.
    EXPECT_EQ(std::get<draw::Circle>(commands[3]).radius, double{in.Psize} * in.DispMax);
}

// Forbidden reflections are open rings: red-tinted (B, E, E) on the white
// background, (0, E, E) on black, the background colour when hidden.
struct ForbiddenCase {
    std::string name;
    bool inverse;
    bool hide;
    // Builds the expected ring colour from the spot's own E, since E differs from spot to spot.
    Rgb (*colour)(uint8_t E);
};

class ForbiddenSpot : public PatternDrawing, public ::testing::WithParamInterface<ForbiddenCase> {};

TEST_P(ForbiddenSpot, IsAnOpenRingInItsColour) {
    in = cubicPattern(5.4309, 'F', {1, 1, 0}, 227);
    options.colorInverse = GetParam().inverse;
    options.hideExtinction = GetParam().hide;
    const DisplayList list = draw();
    const PatternSpot s = spot(0, 0, 2);
    ASSERT_TRUE(s.extinct);
    const Rgb colour = GetParam().colour(s.E);
    const std::vector<DrawCommand> expected = {
        draw::FillMode{false}, draw::FillColour{colour},
        draw::Circle{{s.x, s.y}, double{in.Psize} / 2 * in.DispMax, colour}};
    EXPECT_EQ(commandsOfSpot(list, s), expected);
}

// The four cases cover both backgrounds, with and without hiding. Hidden rings are still drawn,
// only in the background colour.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForbiddenSpot,
    ::testing::Values(ForbiddenCase{"OnWhite", false, false,
                                    [](uint8_t E) {
                                        return Rgb{255, E, E};
                                    }},
                      ForbiddenCase{"OnBlack", true, false,
                                    [](uint8_t E) {
                                        return Rgb{0, E, E};
                                    }},
                      ForbiddenCase{"HiddenOnWhite", false, true, [](uint8_t) { return kWhite; }},
                      ForbiddenCase{"HiddenOnBlack", true, true, [](uint8_t) { return kBlack; }}),
    [](const auto& info) { return info.param.name; });

TEST_F(PatternDrawing, ColourInverseGivesWhiteOnBlack) {
    options.colorInverse = true;
    const DisplayList list = draw();
    EXPECT_EQ(std::get<draw::Clear>(list.commands[0]).colour, kBlack);
    EXPECT_EQ(all<draw::ForeColour>(list)[0].colour, kWhite);
    // circles[0] is the aperture, so circles[1] is the direct beam, whose outline turns white.
    EXPECT_EQ(all<draw::Circle>(list)[1].outline, kWhite);  // the direct beam
    const PatternSpot s = spot(1, 0, 0);
    EXPECT_EQ(s.E, 245);
    // With inversion the fill keeps the spot's grey level E, here 245 on every channel.
    EXPECT_EQ(std::get<draw::FillColour>(commandsOfSpot(list, s)[1]).colour, (Rgb{245, 245, 245}));
}

// Index labels start at their spot (the origin for "0 0 0"); the excitation
// error follows one line lower at the picture's left edge.
TEST_F(PatternDrawing, LabelsFollowTheCurrentPoint) {
    options.index = true;
    options.excitationError = true;
    const DisplayList list = draw();
    // Places each text line at the current point with a line height of 1.0; the first label placed
    // is the origin's.
    const std::vector<PlacedText> texts = placeTextLines(list, 1.0);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], (PlacedText{{0, 0}, "0 0 0"}));
    const PatternSpot s = spot(1, 0, 0);
    const auto label = std::find(texts.begin(), texts.end(), PlacedText{{s.x, s.y}, " 1  0  0 "});
    ASSERT_NE(label, texts.end());
    ASSERT_NE(label + 1, texts.end());
    // The excitation error starts at x = -DispMax and sits one line height (1.0) below the index
    // label. It is formatted with the mask "0.###", which gives "-0.001" for this spot.
    EXPECT_EQ(label[1], (PlacedText{{-in.DispMax, s.y - 1.0}, formatMask(s.s, "0.###")}));
    EXPECT_EQ(label[1].text, "-0.001");
}

TEST_F(PatternDrawing, ExcitationErrorAloneStartsAtTheSpot) {
    options.excitationError = true;
    const DisplayList list = draw();
    const PatternSpot s = spot(0, 1, 0);
    const std::vector<PlacedText> texts = placeTextLines(list, 1.0);
    // Without an index label, nothing moves the current point away from the spot, so the
    // excitation error is placed at the spot itself.
    EXPECT_NE(
        std::find(texts.begin(), texts.end(), PlacedText{{s.x, s.y}, formatMask(s.s, "0.###")}),
        texts.end());
}

TEST_F(PatternDrawing, HiddenForbiddenSpotsKeepTheirLabels) {
    in = cubicPattern(5.4309, 'F', {1, 1, 0}, 227);
    options.hideExtinction = true;
    options.index = true;
    const DisplayList list = draw();
    const PatternSpot s = spot(0, 0, 2);
    const std::vector<PlacedText> texts = placeTextLines(list, 1.0);
    // Hiding changes only the ring's colour; the index label is still placed at the spot.
    EXPECT_NE(std::find(texts.begin(), texts.end(), PlacedText{{s.x, s.y}, " 0  0  2 "}),
              texts.end());
}

TEST_F(PatternDrawing, ConvergentBeamDiscsChordsAndLabels) {
    options.cbed = true;
    options.index = true;
    const DisplayList list = draw();
    // S, the product of Clength and Iangle, is the radius of every convergent-beam disc.
    const double S = double{in.Clength} * in.Iangle;
    const Rgb disc{255, 200, 255};
    const auto circles = all<draw::Circle>(list);
    // The direct beam shrinks to 0.3 of its usual radius, and the central disc of radius S follows
    // it.
    EXPECT_EQ(circles[1], (draw::Circle{{0, 0}, double{in.Psize} * in.DispMax * 0.3, kBlack}));
    EXPECT_EQ(circles[2], (draw::Circle{{0, 0}, S, disc}));

    const PatternSpot s = spot(1, 0, 0);
    const std::vector<DrawCommand> commands = commandsOfSpot(list, s);
    // Seven commands run from this spot's fill settings up to the next FillMode. The fill mode at
    // [2] switches to open drawing for the disc at [3].
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[2], DrawCommand{draw::FillMode{false}});
    EXPECT_EQ(std::get<draw::Circle>(commands[3]), (draw::Circle{{s.x, s.y}, S, disc}));
    const Point end1{S * std::cos(s.a1), S * std::sin(s.a1)};
    const Point end2{S * std::cos(s.a2), S * std::sin(s.a2)};
    // The chord across the spot's disc joins the points at angles a1 and a2 on radius S, offset by
    // the spot's position.
    EXPECT_EQ(std::get<draw::Line>(commands[4]),
              (draw::Line{{s.x + end1.x, s.y + end1.y}, {s.x + end2.x, s.y + end2.y}, kBlack}));
    // The same chord, drawn again in the central disc around the origin.
    EXPECT_EQ(std::get<draw::Line>(commands[5]), (draw::Line{end1, end2, kBlack}));
    // The index label starts where the chord in the central disc ends.
    const std::vector<PlacedText> texts = placeTextLines(list, 1.0);
    // Ends at end2, the current point after the second chord.
    EXPECT_NE(std::find(texts.begin(), texts.end(), PlacedText{end2, " 1  0  0 "}), texts.end());
}

TEST_F(PatternDrawing, RefusedPatternDrawsTheFrameAlone) {
    // A camera constant of 0 makes PatternDisp refuse the pattern. The drawing then keeps only the
    // aperture, the direct beam and the origin's label, which is the last command.
    in.Cconst = 0;
    options.index = true;
    const DisplayList list = draw();
    EXPECT_EQ(result.status, PatternStatus::NoPattern);
    EXPECT_EQ(all<draw::Circle>(list).size(), 2u);  // aperture and direct beam
    EXPECT_EQ(std::get<draw::TextLine>(list.commands.back()).text, "0 0 0");
}

}  // namespace
}  // namespace quarlo
