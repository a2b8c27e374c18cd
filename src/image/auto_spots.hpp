#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "image/box_drag.hpp"
#include "image/raster.hpp"
#include "image/sample_raster.hpp"
#include "image/spot_finder.hpp"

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

// The two reflections a measurement takes, as indices into a finding's
// spots: the shortest from the beam (of equally short ones the strongest),
// and the shortest not within 15 degrees of its line; among all spots, or
// among `candidates` (indices into the spots, in their order).
struct SpotPair {
    std::size_t spot1 = 0;
    std::size_t spot2 = 0;
};
std::variant<SpotPair, NoSpots> chooseSpotPair(const SpotFinding& found);
std::variant<SpotPair, NoSpots> chooseSpotPair(const SpotFinding& found,
                                               const std::vector<std::size_t>& candidates);

// The boxes around the beam and the pair a finding offers, in an image of
// width x height pixels.
std::variant<AutoBoxes, NoSpots> autoBoxes(const SpotFinding& found, int width, int height);

// The spot finder's beam and pair on a recording's values, as boxes.
std::variant<AutoBoxes, NoSpots> findAutoBoxes(const SampleView& values);

// The same on a picture's colours, a pixel's value being R + G + B.
std::variant<AutoBoxes, NoSpots> findAutoBoxes(const Raster& image);

}  // namespace quarlo
