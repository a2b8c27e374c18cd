#pragma once

#include <span>
#include <vector>

#include "common/display_list.hpp"

namespace quarlo {

// Which calculated spots a recording shows and which recorded spots the
// calculation explains: a pair matches when the two lie at most `tolerance`
// apart (in the units of the positions). A position that is no finite
// number, or a tolerance that is no positive finite number, matches nothing.
struct SpotMatch {
    std::vector<bool> calculatedSeen;     // by calculated spot
    std::vector<bool> recordedExplained;  // by recorded spot
};
SpotMatch matchSpots(std::span<const Point> calculated, std::span<const Point> recorded,
                     double tolerance);

}  // namespace quarlo
