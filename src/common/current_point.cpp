/*
 * Replays a picture's commands to track the current point, and places each text line at the point
 * the commands before it left.
 */
#include "common/current_point.hpp"

#include <type_traits>

namespace quarlo {

CurrentPoint::CurrentPoint(const DisplayList& picture)
    : leftEdge_(picture.topLeft.x),
      downward_(picture.bottomRight.y < picture.topLeft.y ? -1.0 : 1.0) {}

void CurrentPoint::advance(const DrawCommand& command, double lineHeight) {
    // Kinds of command not named below leave the point where it was.
    std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, draw::Clear>) {
                point_ = Point{};
            } else if constexpr (std::is_same_v<C, draw::Circle>) {
                point_ = c.centre;
            } else if constexpr (std::is_same_v<C, draw::Line>) {
                point_ = c.to;
            } else if constexpr (std::is_same_v<C, draw::MoveTo>) {
                point_ = c.to;
            } else if constexpr (std::is_same_v<C, draw::TextLine>) {
                point_ = Point{leftEdge_, point_.y + downward_ * lineHeight};
            }
        },
        command);
}

std::vector<PlacedText> placeTextLines(const DisplayList& picture, double lineHeight) {
    std::vector<PlacedText> placed;
    CurrentPoint current(picture);
    for (const DrawCommand& command : picture.commands) {
        // The point is read before advancing, so a text line sits where the previous command left
        // off.
        if (const auto* text = std::get_if<draw::TextLine>(&command))
            placed.push_back({current.at(), text->text});
        current.advance(command, lineHeight);
    }
    return placed;
}

}  // namespace quarlo
