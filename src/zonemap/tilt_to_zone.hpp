#pragma once

#include <optional>
#include <string>

#include "zonemap/zone_map_input.hpp"

namespace quarlo {

// The largest holder tilt, either way, that a double-tilt holder usually
// allows (degrees).
inline constexpr float kDefaultTiltLimit = 40;

// Holder tilts that bring a direction onto the beam, degrees as the map's
// tilt boxes take them, and whether both lie within the holder's limit.
struct TiltToZone {
    float TiltX = 0;
    float TiltY = 0;
    bool reachable = false;
};

// StageTilt turned round: the TiltX and TiltY that, with the TiltRotation of
// `in`, put `target` on the beam, counted from the holder position where the
// zone axis [U V W] is on the beam (the map's untilted state; the TiltX and
// TiltY of `in` play no part). Of the two tilt pairs that do it, the one
// with |TiltY| <= 90 degrees, which is the smaller. Reachable when both tilts
// lie within +-`limit` degrees. Nothing when the map gives the target no
// angles (no zone axis, no cell, [0 0 0], no reference reflection).
std::optional<TiltToZone> tiltToZone(const ZoneMapInput& in, const MapDirection& target,
                                     float limit = kDefaultTiltLimit);

// The two texts the map window shows for its typed direction: the tilts in
// degrees to one decimal ("tilt X=12.3 Y=-4.5"), and "reachable" or
// "out of reach".
struct TiltTexts {
    std::string tilts;
    std::string reach;
    friend bool operator==(const TiltTexts&, const TiltTexts&) = default;
};

TiltTexts tiltTexts(const TiltToZone& tilts);

}  // namespace quarlo
