#pragma once

#include <vector>

#include "common/display_list.hpp"
#include "zonemap/zone_map.hpp"

namespace quarlo {

// The map as a picture, (-1.2, 1.2) at the top-left and (1.2, -1.2) at the
// bottom-right: the rim, spokes every 10 degrees, the rings Theta = 10 to 80
// degrees of the projection in use, a small centre circle, then each point
// in order as a black dot (outlined cyan when southern) with its indices in
// text of size 8 from the dot.
DisplayList drawZoneMap(const std::vector<MapPoint>& points, bool latitude);

}  // namespace quarlo
