#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quarlo {

// A picture as data: the commands a picture area runs, in order, in the
// picture's user coordinates (x to the right, y upward). The pattern and the
// zone-axis map draw into one; the renderer paints it onto a screen or a file.
// Plain values only, so that computations and tests need no toolkit.

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

namespace draw {

// Fills the whole picture with `colour`, which becomes the background colour,
// and puts the current point at the user origin (0, 0).
struct Clear {
    Rgb colour;
    friend bool operator==(const Clear&, const Clear&) = default;
};

// Whether circles drawn from now on are filled; kept until changed.
struct FillMode {
    bool solid = true;
    friend bool operator==(const FillMode&, const FillMode&) = default;
};

// Colour that fills solid circles; kept until changed.
struct FillColour {
    Rgb colour;
    friend bool operator==(const FillColour&, const FillColour&) = default;
};

// Colour of text lines; kept until changed.
struct ForeColour {
    Rgb colour;
    friend bool operator==(const ForeColour&, const ForeColour&) = default;
};

enum class Dash { Solid, Dotted };

// Style of lines drawn from now on; kept until changed. Circle outlines are
// always solid.
struct LineStyle {
    Dash dash = Dash::Solid;
    friend bool operator==(const LineStyle&, const LineStyle&) = default;
};

// Circle of `radius` in x units, outlined in `outline`, filled with the fill
// colour when the fill mode is solid. Leaves the current point at the centre.
struct Circle {
    Point centre;
    double radius = 0;
    Rgb outline;
    friend bool operator==(const Circle&, const Circle&) = default;
};

// Line in the current line style. Leaves the current point at `to`.
struct Line {
    Point from;
    Point to;
    Rgb colour;
    friend bool operator==(const Line&, const Line&) = default;
};

// Moves the current point without drawing.
struct MoveTo {
    Point to;
    friend bool operator==(const MoveTo&, const MoveTo&) = default;
};

// Text written with its top-left corner at the current point in the
// foreground colour, in the picture's font (at `pointSize` when given).
// Leaves the current point at the picture's left edge, one text line lower.
struct TextLine {
    std::string text;
    std::optional<double> pointSize;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

}  // namespace draw

using DrawCommand = std::variant<draw::Clear, draw::FillMode, draw::FillColour, draw::ForeColour,
                                 draw::LineStyle, draw::Circle, draw::Line, draw::MoveTo,
                                 draw::TextLine>;

// Largest width or height (pixels) of a picture file: a picture of 4096 x
// 4096 takes about 0.6 s and 140 MB to paint and encode; larger ones soon
// take seconds and gigabytes.
inline constexpr int kMaxPictureSide = 4096;

// The user coordinate system is fixed by the picture's top-left and
// bottom-right corners, as a picture area sets it: for a y-up film square of
// half width m, topLeft = (-m, m) and bottomRight = (m, -m).
struct DisplayList {
    Point topLeft{0, 1};
    Point bottomRight{1, 0};
    std::vector<DrawCommand> commands;

    template <typename Command>
    void add(Command command)
    {
        commands.emplace_back(std::move(command));
    }
};

}  // namespace quarlo
