#include "zonemap/map_projection.hpp"

#include <cmath>

#include "zonemap/map_constants.hpp"

namespace quarlo {

float MapRadius(float Theta, bool latitude) {
    const double theta = Theta;
    if (!latitude) return static_cast<float>(std::sin(theta));
    if (theta <= kRimAngle) return static_cast<float>(theta / kRimAngle);
    return static_cast<float>((kHalfTurn - theta) / kRimAngle);
}

bool isSouthern(float Theta) {
    return static_cast<double>(Theta) > kNorthernLimit;
}

}  // namespace quarlo
