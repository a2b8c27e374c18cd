#pragma once

#include <string>
#include <variant>

#include "image/box_drag.hpp"
#include "image/raster.hpp"

namespace quarlo {

// The boxes a manual measurement would drag, in pixels of the stored image:
// around the direct beam, the shortest reflection and the shortest one not
// in line with it. Each is clipped to the image.
struct AutoBoxes {
    ViewBox center;
    ViewBox spot1;
    ViewBox spot2;
};

// Why no boxes were found; a single line.
struct NoSpots {
    std::string reason;
};

// Finds the direct beam (the brightest blob near the centre of mass of what
// stands above the background) and two non-collinear reflections among the
// blobs above the background by several times its noise (median and median
// absolute deviation, so that a beam-stop shadow hardly moves either).
std::variant<AutoBoxes, NoSpots> findAutoBoxes(const Raster& image);

}  // namespace quarlo
