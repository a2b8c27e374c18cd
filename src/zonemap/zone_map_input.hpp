#pragma once

#include <cstdint>

#include "crystal/unit_cell.hpp"

namespace quarlo {

// A direction [u v w] as the map takes it: 32-bit reals, typed ones may be
// fractional.
struct MapDirection {
    float u = 0, v = 0, w = 0;
};

// Angles of a direction on the map, radians: Theta from the beam, Phi the
// azimuth in the frame of the calculated pattern.
struct MapAngles {
    float Theta = 0;
    float Phi = 0;
};

// The holder tilts typed into the map window, degrees: the direction of the
// tilt axis in the map, the tilt about it and the tilt about the
// perpendicular axis.
struct StageTilts {
    float TiltRotation = 0;
    float TiltX = 0;
    float TiltY = 0;
};

// Largest absolute u, v, w the map enumerates; a negative one enumerates nothing.
struct IndexMaxima {
    int16_t UMax = 1, VMax = 1, WMax = 1;
};

// Everything one map is computed from.
struct ZoneMapInput {
    UnitCell cell;
    float U = 0, V = 0, W = 0;     // zone axis, the beam direction
    float H0 = 0, K0 = 0, L0 = 0;  // reference reflection of the calculated pattern
    float Rangle = 0;              // rotation of the calculated pattern (rad)
    IndexMaxima maxima;
    StageTilts tilts;
    bool latitude = false;  // radius proportional to Theta instead of sin Theta
    bool southern = false;  // also list directions of the far hemisphere
};

}  // namespace quarlo
