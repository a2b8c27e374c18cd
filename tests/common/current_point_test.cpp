/*
 * Checks how CurrentPoint moves after each kind of drawing command, in a picture whose y axis
 * points up and in one whose y axis points down. It also checks that placeTextLines places every
 * text line at the point left by the commands before it.
 */
#include "common/current_point.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quarlo {
namespace {

// A film square of half width 10 (y up) and a pixel-like window (y down).
DisplayList yUp() {
    DisplayList picture;
    picture.topLeft = {-10, 10};
    picture.bottomRight = {10, -10};
    return picture;
}

DisplayList yDown() {
    DisplayList picture;
    picture.topLeft = {0, 0};
    picture.bottomRight = {100, 100};
    return picture;
}

// One command, the picture it runs in, and where the current point must end up.
struct AdvanceCase {
    std::string name;
    DisplayList picture;
    DrawCommand command;
    Point expected;
};

class CurrentPointRules : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(CurrentPointRules, MovesAsThePictureAreaDoes) {
    const AdvanceCase& c = GetParam();
    CurrentPoint current(c.picture);
    // Every case starts from (3, 4). The 2.0 on the next line is how far a text line moves the
    // point down: y goes from 4 to 2 when y points up, and from 4 to 6 when it points down.
    current.advance(draw::MoveTo{{3, 4}}, 0);
    current.advance(c.command, 2.0);
    EXPECT_EQ(current.at(), c.expected);
}

// Each case's name becomes its test name. Text sends x to the picture's left edge, -10 or 0, and a
// state command such as FillMode leaves the point at (3, 4).
INSTANTIATE_TEST_SUITE_P(
    Commands, CurrentPointRules,
    ::testing::Values(
        AdvanceCase{"CircleLeavesItAtTheCentre", yUp(), draw::Circle{{1, -2}, 5, {}}, {1, -2}},
        AdvanceCase{"LineLeavesItAtTheEnd", yUp(), draw::Line{{0, 0}, {-7, 8}, {}}, {-7, 8}},
        AdvanceCase{"TextGoesToTheLeftEdgeOneLineLower", yUp(), draw::TextLine{"x", {}}, {-10, 2}},
        AdvanceCase{"TextGoesDownInAYDownPicture", yDown(), draw::TextLine{"x", {}}, {0, 6}},
        AdvanceCase{"ClearGoesToTheOrigin", yUp(), draw::Clear{}, {0, 0}},
        AdvanceCase{"StateCommandsDoNotMoveIt", yUp(), draw::FillMode{false}, {3, 4}}),
    [](const auto& info) { return info.param.name; });

TEST(PlaceTextLines, FollowTheCurrentPointThroughAPicture) {
    DisplayList picture = yUp();
    picture.add(draw::Circle{{2, 3}, 0.5, {}});
    picture.add(draw::TextLine{" 1  0  0 ", {}});
    picture.add(draw::TextLine{"-.001", {}});
    picture.add(draw::Line{{0, 0}, {4, -4}, {}});
    picture.add(draw::TextLine{"end", 8.0});
    // The first text sits at the circle's centre. A step of 1.5 then moves the point to the left
    // edge at y 3 - 1.5 = 1.5, where the second text lands. The line ends at (4, -4), and the last
    // text lands there.
    const std::vector<PlacedText> expected = {
        {{2, 3}, " 1  0  0 "}, {{-10, 1.5}, "-.001"}, {{4, -4}, "end"}};
    EXPECT_EQ(placeTextLines(picture, 1.5), expected);
}

}  // namespace
}  // namespace quarlo
