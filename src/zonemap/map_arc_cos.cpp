/*
 * Converts double cosines into map radians through ArcCos, whose degrees are scaled by kMapDegree.
 */
#include "zonemap/map_arc_cos.hpp"

#include <algorithm>

#include "crystal/cell_metric.hpp"
#include "zonemap/map_constants.hpp"

namespace quarlo {

float arcCosRadians(double cosine) {
    float x = static_cast<float>(std::clamp(cosine, -2.0, 2.0));
    return static_cast<float>(static_cast<double>(ArcCos(x)) * kMapDegree);
}

}  // namespace quarlo
