#pragma once

#include <optional>

#include "image/box_drag.hpp"
#include "image/raster.hpp"

namespace quarlo {

// A measured position on the view, cut down to tenths of a pixel.
struct LocatedSpot {
    float X = 0;
    float Y = 0;
    friend bool operator==(const LocatedSpot&, const LocatedSpot&) = default;
};

// The brightest column and the brightest row of the box, from the summed
// pixel values of each column and each row (smoothed over three neighbours
// when the box is more than three pixels across); ties are averaged. The
// box is clipped to the view; nothing when no part of it lies inside.
std::optional<LocatedSpot> LocateSpot(const Raster& view, const ViewBox& box);

}  // namespace quarlo
