/*
 * Places directions on the map disc and tells the far hemisphere from the near one.
 */
#include "zonemap/map_projection.hpp"

#include <cmath>

#include "zonemap/map_constants.hpp"

namespace quarlo {

float MapRadius(float Theta, bool latitude) {
    return MapRadius(Theta, latitude, latitude ? 0.0 : std::sin(static_cast<double>(Theta)));
}

float MapRadius(float Theta, bool latitude, double sinTheta) {
    const double theta = Theta;
    if (!latitude) return static_cast<float>(sinTheta);
    // Linear in Theta: 0.7854 gives 0.5; past the rim the radius falls again.
    if (theta <= kRimAngle) return static_cast<float>(theta / kRimAngle);
    return static_cast<float>((kHalfTurn - theta) / kRimAngle);
}

bool isSouthern(float Theta) {
    // 1.571 lies just above the rim angle 1.5708, so a rim direction counts as northern.
    return static_cast<double>(Theta) > kNorthernLimit;
}

}  // namespace quarlo
