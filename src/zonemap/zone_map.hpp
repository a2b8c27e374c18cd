#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/progress.hpp"
#include "crystal/hkl.hpp"
#include "zonemap/zone_map_input.hpp"

namespace quarlo {

// One direction on the map.
struct MapPoint {
    Hkl uvw;              // the direction [u v w]
    float Theta = 0;      // from the beam after the tilt (rad)
    float Phi = 0;        // azimuth after the tilt (rad)
    float r = 0;          // MapRadius, the rim at 1
    double x = 0, y = 0;  // r cos Phi, r sin Phi: map coordinates, y upward
    bool southern = false;
};

// The points in the order of the enumeration, which the drawing keeps, so
// that later points cover earlier ones. When the maxima are refused there
// are no points and `notice` says why.
struct ZoneMapResult {
    std::vector<MapPoint> points;
    std::string notice;
};

// DirectionAngles followed by StageTilt: where a direction lies on the map.
// Nothing when its angles are undefined or the tilt leaves them not finite.
std::optional<MapAngles> tiltedAngles(const ZoneMapInput& in, const MapDirection& direction);

// The directions [u v w] for u, v, w from -max to +max (u slowest, w
// fastest). Triples of three even indices are skipped ([0 0 0] and every
// multiple of 2 of another triple; [3 0 3] stays, on the point of [1 0 1]),
// as are directions without angles; southern points only on request.
// With `progress`, it reports as it goes and stops, with whatever it has,
// once cancelled.
ZoneMapResult enumerateZoneMap(const ZoneMapInput& in, Progress* progress = nullptr);

}  // namespace quarlo
