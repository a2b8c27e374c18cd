#pragma once

#include "zonemap/zone_map_input.hpp"

namespace quarlo {

// Where a direction lies after the holder is tilted: first about the tilt
// axis (TiltX, the axis at TiltRotation in the map), then about the axis
// perpendicular to it (TiltY). Every intermediate angle is a 32-bit real.
// Phi comes out in 0 to 6.28318 around the tilt axis, turned back by
// TiltRotation; a direction on the beam gets 6.28318 (plus TiltRotation).
MapAngles StageTilt(const StageTilts& tilts, MapAngles angles);

}  // namespace quarlo
