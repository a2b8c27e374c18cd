#pragma once

#include <optional>

#include "zonemap/zone_map_input.hpp"

namespace quarlo {

// Angles of the direction [u v w] before any tilt: Theta, the angle to the
// zone axis [U V W], and Phi, the azimuth of the plane that holds the
// direction and the zone axis, measured like the polar angle of a reflection
// in the calculated pattern (from the reference reflection H0 K0 L0, turned by
// Rangle). A direction parallel or antiparallel to the zone axis gets Phi 0.
//
// Nothing when the angles are undefined: the zone axis or the direction has
// no length (no zone axis, no cell, [0 0 0]), the reference reflection has no
// length while the direction leaves the zone axis, or the result is not finite.
std::optional<MapAngles> DirectionAngles(const ZoneMapInput& in, float u, float v, float w);

// The lengths that every direction of one map shares: the zone axis's
// and the reference reflection's.
struct ZoneLengths {
    float zone = 0;
    float reference = 0;
    float U = 0, V = 0, W = 0;  // the zone axis divided by its largest component
};
ZoneLengths zoneLengths(const ZoneMapInput& in);

// DirectionAngles with the shared lengths computed once.
std::optional<MapAngles> DirectionAngles(const ZoneMapInput& in, const ZoneLengths& lengths,
                                         float u, float v, float w);

}  // namespace quarlo
