#pragma once

#include <string>
#include <vector>

#include "common/display_list.hpp"

namespace quarlo {

// The current point of a picture as its commands leave it: a circle at its
// centre, a line at its end, a text line at the picture's left edge one line
// lower, a clear at the user origin. The renderer and the tests replay the
// same rules; only the height of a text line comes from outside (the font).
class CurrentPoint {
  public:
    explicit CurrentPoint(const DisplayList& picture);

    Point at() const { return point_; }

    // Moves the point past `command`. `lineHeight` is the height of a text
    // line in user units (positive); only text lines use it.
    void advance(const DrawCommand& command, double lineHeight);

  private:
    double leftEdge_;
    double downward_;  // +1 or -1: the sign of a step down the picture in user y
    Point point_{};
};

// A text line of a picture with the top-left corner it is written at.
struct PlacedText {
    Point topLeft;
    std::string text;
    friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

// Every text line of `picture` in order, placed by the current-point rules
// with text lines `lineHeight` user units high.
std::vector<PlacedText> placeTextLines(const DisplayList& picture, double lineHeight);

}  // namespace quarlo
