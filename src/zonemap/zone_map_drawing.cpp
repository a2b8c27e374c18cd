#include "zonemap/zone_map_drawing.hpp"

#include <cmath>

#include "common/index_text.hpp"
#include "zonemap/map_constants.hpp"

namespace quarlo {
namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRimColour{0, 0, 255};
constexpr Rgb kFrameColour{127, 127, 255};
constexpr Rgb kSouthernColour{0, 255, 255};
constexpr double kHalfWidth = 1.2;  // the disc of radius 1 fills five sixths
constexpr double kCentreRadius = 0.02;
constexpr double kDotRadius = 0.01;
constexpr double kTextSize = 8;

void frame(DisplayList& list, bool latitude) {
    list.add(draw::Circle{{0, 0}, 1, kRimColour});
    // 37 spokes: the last lies on the first.
    for (int a = 0; a <= 360; a += 10) {
        const double angle = a * kMapDegree;
        list.add(draw::Line{{0, 0}, {std::cos(angle), std::sin(angle)}, kFrameColour});
    }
    // Theta = 90 - a on the orthographic disc, Theta = a with latitude:
    // either way the rings 10 to 80 degrees.
    for (int a = 10; a <= 80; a += 10) {
        const double radius = latitude ? a / 90.0 : std::cos(a * kMapDegree);
        list.add(draw::Circle{{0, 0}, radius, kFrameColour});
    }
    list.add(draw::Circle{{0, 0}, kCentreRadius, kFrameColour});
}

}  // namespace

DisplayList drawZoneMap(const std::vector<MapPoint>& points, bool latitude) {
    DisplayList list;
    list.topLeft = {-kHalfWidth, kHalfWidth};
    list.bottomRight = {kHalfWidth, -kHalfWidth};
    list.commands.reserve(64 + 2 * points.size());

    list.add(draw::Clear{kWhite});
    list.add(draw::ForeColour{kBlack});
    list.add(draw::FillMode{false});
    frame(list, latitude);

    list.add(draw::FillMode{true});
    list.add(draw::FillColour{kBlack});
    for (const MapPoint& p : points) {
        // The text starts where the circle leaves the current point: at the dot.
        list.add(draw::Circle{{p.x, p.y}, kDotRadius, p.southern ? kSouthernColour : kBlack});
        list.add(draw::TextLine{indexTripleText(p.uvw.h, p.uvw.k, p.uvw.l), kTextSize});
    }
    list.add(draw::FillMode{false});
    return list;
}

}  // namespace quarlo
