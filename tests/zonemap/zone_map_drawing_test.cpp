/*
 * Tests the display list drawZoneMap builds: its bounds, a clear to white, a frame of 37 spokes
 * and 10 circles, then a filled dot and an index text for each map point. The helper all picks the
 * commands of one variant type out of a list in their order, and point builds a MapPoint. Several
 * checks use positions in the list, so they depend on the order in which the commands are emitted.
 */
#include "zonemap/zone_map_drawing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "common/current_point.hpp"

namespace quarlo {
namespace {

// Colour the frame tests expect for the spokes, the rings and the centre circle.
constexpr Rgb kFrameColour{127, 127, 255};

// Uses std::get_if on each variant and keeps list order, so tests can index the results:
// circles[10] is the first dot.
template <typename Command>
std::vector<Command> all(std::span<const DrawCommand> commands) {
    std::vector<Command> found;
    for (const DrawCommand& c : commands)
        if (const auto* command = std::get_if<Command>(&c)) found.push_back(*command);
    return found;
}

template <typename Command>
std::vector<Command> all(const DisplayList& list) {
    return all<Command>(std::span(list.commands));
}

// Sets only uvw, x, y and southern; every other field keeps its default.
MapPoint point(Hkl uvw, double x, double y, bool southern) {
    MapPoint p;
    p.uvw = uvw;
    p.x = x;
    p.y = y;
    p.southern = southern;
    return p;
}

TEST(DrawZoneMap, FrameOfTheDiscInMapCoordinates) {
    const DisplayList list = drawZoneMap({}, false);
    // A margin of 0.2 around the unit disc. The top left has the larger y, so y grows upward.
    EXPECT_EQ(list.topLeft, (Point{-1.2, 1.2}));
    EXPECT_EQ(list.bottomRight, (Point{1.2, -1.2}));
    ASSERT_FALSE(list.commands.empty());
    EXPECT_EQ(std::get<draw::Clear>(list.commands.front()).colour, (Rgb{255, 255, 255}));

    const std::vector<draw::Line> spokes = all<draw::Line>(list);
    // Spokes every 10 degrees from 0 to 360 inclusive make 37, and the last one lies on the first.
    ASSERT_EQ(spokes.size(), 37u);
    for (std::size_t i = 0; i < spokes.size(); ++i) {
        SCOPED_TRACE(i);
        const double a = static_cast<double>(i) * 10 * std::numbers::pi / 180;
        EXPECT_EQ(spokes[i].from, (Point{0, 0}));
        EXPECT_NEAR(spokes[i].to.x, std::cos(a), 1e-5);
        EXPECT_NEAR(spokes[i].to.y, std::sin(a), 1e-5);
        EXPECT_EQ(spokes[i].colour, kFrameColour);
    }

    // Rim, eight rings and the centre circle, all open.
    const std::vector<draw::Circle> circles = all<draw::Circle>(list);
    // The rim comes first (radius 1, blue), then eight rings, and the centre circle of radius 0.02
    // comes last.
    ASSERT_EQ(circles.size(), 10u);
    EXPECT_EQ(circles.front(), (draw::Circle{{0, 0}, 1, Rgb{0, 0, 255}}));
    EXPECT_EQ(circles.back(), (draw::Circle{{0, 0}, 0.02, kFrameColour}));
    // The third command turns fill off, so the frame circles are drawn open.
    EXPECT_EQ(std::get<draw::FillMode>(list.commands[2]), draw::FillMode{false});
}

TEST(DrawZoneMap, RingsAreThetaTenToEightyOfTheProjectionInUse) {
    for (const bool latitude : {false, true}) {
        SCOPED_TRACE(latitude ? "latitude" : "sine");
        const std::vector<draw::Circle> circles = all<draw::Circle>(drawZoneMap({}, latitude));
        ASSERT_EQ(circles.size(), 10u);
        for (int ring = 1; ring <= 8; ++ring) {
            // With latitude, ring n sits at 10n degrees with radius theta / 90, so ring 1 is 10 /
            // 90 = 1/9. Otherwise ring n sits at 90 - 10n degrees with radius sin theta, so ring 1
            // is sin 80 = 0.98481.
            const double theta = (latitude ? ring : 9 - ring) * 10.0;  // the ring a = 10 ring
            const double radius = latitude ? theta / 90 : std::sin(theta * std::numbers::pi / 180);
            EXPECT_NEAR(circles[ring].radius, radius, 1e-5);
            EXPECT_EQ(circles[ring].outline, kFrameColour);
        }
    }
    EXPECT_NEAR(all<draw::Circle>(drawZoneMap({}, true))[1].radius, 1.0 / 9, 1e-12);
    EXPECT_NEAR(all<draw::Circle>(drawZoneMap({}, false))[1].radius, 0.98481, 1e-5);
}

TEST(DrawZoneMap, DotsInOrderWithTheirIndicesAtTheDot) {
    const std::vector<MapPoint> points{point({1, 0, -1}, 0.5, -0.5, false),
                                       point({0, 0, -1}, 0, 0, true)};
    const DisplayList list = drawZoneMap(points, false);

    const std::vector<draw::Circle> circles = all<draw::Circle>(list);
    // 10 frame circles plus one dot per point, of radius 0.01: black, or cyan for a southern
    // point.
    ASSERT_EQ(circles.size(), 12u);
    EXPECT_EQ(circles[10], (draw::Circle{{0.5, -0.5}, 0.01, Rgb{0, 0, 0}}));
    EXPECT_EQ(circles[11], (draw::Circle{{0, 0}, 0.01, Rgb{0, 255, 255}}));  // southern

    const std::vector<draw::TextLine> texts = all<draw::TextLine>(list);
    ASSERT_EQ(texts.size(), 2u);
    // Labels keep the exact spacing shown, at size 8.0.
    EXPECT_EQ(texts[0], (draw::TextLine{" 1  0 -1 ", 8.0}));
    EXPECT_EQ(texts[1], (draw::TextLine{" 0  0 -1 ", 8.0}));
    // Each label is placed with its top left on its dot's map coordinates.
    const std::vector<PlacedText> placed = placeTextLines(list, 0.05);
    EXPECT_EQ(placed[0].topLeft, (Point{0.5, -0.5}));
    EXPECT_EQ(placed[1].topLeft, (Point{0, 0}));

    // The dots are filled black in the foreground colour; later circles are open again.
    const auto firstDot =
        std::find(list.commands.begin(), list.commands.end(), DrawCommand{circles[10]});
    ASSERT_NE(firstDot, list.commands.end());
    const std::span<const DrawCommand> before(list.commands.begin(), firstDot);
    // The last FillMode and FillColour before the dot are the ones it is drawn with.
    EXPECT_EQ(all<draw::FillMode>(before).back(), draw::FillMode{true});
    EXPECT_EQ(all<draw::FillColour>(before).back().colour, (Rgb{0, 0, 0}));
    EXPECT_EQ(all<draw::ForeColour>(list).back().colour, (Rgb{0, 0, 0}));
    // The list ends by turning fill off again.
    EXPECT_EQ(std::get<draw::FillMode>(list.commands.back()), draw::FillMode{false});
}

}  // namespace
}  // namespace quarlo
