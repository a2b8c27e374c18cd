#pragma once

#include "zonemap/zone_map_input.hpp"

namespace quarlo {

// Where a direction lies after the holder is tilted: first about the tilt
// axis (TiltX, the axis at TiltRotation in the map), then about the axis
// perpendicular to it (TiltY). Every intermediate angle is a 32-bit real.
// Phi comes out in 0 to 6.28318 around the tilt axis, turned back by
// TiltRotation; a direction on the beam gets 6.28318 (plus TiltRotation).
MapAngles StageTilt(const StageTilts& tilts, MapAngles angles);

// The tilts as every direction of one map uses them: the rotation (rad) and
// the sines and cosines of the two tilts.
struct TiltFrame {
    double rotation = 0;
    double sinX = 0, cosX = 1;
    double sinY = 0, cosY = 1;
};
TiltFrame tiltFrame(const StageTilts& tilts);

// StageTilt with the frame computed once; `sinTheta`, when given, receives
// the sine of the tilted Theta (in double, from the 32-bit Theta).
MapAngles applyTilt(const TiltFrame& frame, MapAngles angles, double* sinTheta = nullptr);

}  // namespace quarlo
