#include "zonemap/tilt_to_zone.hpp"

#include <cmath>

#include "common/number_text.hpp"
#include "zonemap/direction_angles.hpp"
#include "zonemap/map_constants.hpp"

namespace quarlo {

std::optional<TiltToZone> tiltToZone(const ZoneMapInput& in, const MapDirection& target,
                                     float limit) {
    const std::optional<MapAngles> angles = DirectionAngles(in, target.u, target.v, target.w);
    if (!angles) return std::nullopt;

    // The target as a unit vector in the frame of the tilt axis.
    const double theta = angles->Theta;
    const double phi = angles->Phi - static_cast<double>(in.tilts.TiltRotation) * kMapDegree;
    const double x = std::sin(theta) * std::cos(phi);
    const double y = std::sin(theta) * std::sin(phi);
    const double z = std::cos(theta);

    // About x until the target lies in the x-z plane, in front of the beam;
    // then about y onto the beam.
    const double alpha = std::atan2(y, z);
    const double beta = std::atan2(-x, std::hypot(y, z));

    TiltToZone tilts;
    tilts.TiltX = static_cast<float>(alpha / kMapDegree);
    tilts.TiltY = static_cast<float>(beta / kMapDegree);
    if (!std::isfinite(tilts.TiltX) || !std::isfinite(tilts.TiltY)) return std::nullopt;
    tilts.reachable = std::fabs(tilts.TiltX) <= limit && std::fabs(tilts.TiltY) <= limit;
    return tilts;
}

namespace {

// Degrees to one decimal; a tilt that rounds to nothing is shown as 0.0,
// never as -0.0.
std::string tiltText(float degrees) {
    double tenths = std::round(static_cast<double>(degrees) * 10) / 10;
    if (tenths == 0) tenths = 0;
    return formatMask(tenths, "#0.0");
}

}  // namespace

TiltTexts tiltTexts(const TiltToZone& t) {
    return {"tilt X=" + tiltText(t.TiltX) + " Y=" + tiltText(t.TiltY),
            t.reachable ? "reachable" : "out of reach"};
}

}  // namespace quarlo
