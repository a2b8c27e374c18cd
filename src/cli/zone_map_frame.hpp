#pragma once

#include "zonemap/zone_map_input.hpp"

namespace quarlo {

struct Invocation;

// The frame of a map as --zone and --rotate give it: the cell, the zone axis
// on the beam, the reference reflection the calculated pattern of that axis
// uses and the pattern's rotation, so that the map turns with the pattern.
// Maxima, tilts and drawing options stay at their defaults.
ZoneMapInput zoneMapFrame(const Invocation& inv);

}  // namespace quarlo
