/*
 * Fills the map's seven-row table, six fixed directions and the typed one, each taken through
 * tiltedAngles and shown in degrees with one decimal.
 */
#include "zonemap/map_rows.hpp"

#include <cmath>

#include "common/number_text.hpp"
#include "zonemap/map_constants.hpp"
#include "zonemap/zone_map.hpp"

namespace quarlo {
namespace {

std::string degreesText(float radians) {
    // Floored rather than rounded: -12.34 degrees shows as -12.4, and 12.39 as 12.3.
    return plainText(std::floor(radians / kMapDegree * 10) / 10);
}

}  // namespace

RowTexts rowTexts(const MapAngles& angles) {
    return {degreesText(angles.Phi), degreesText(angles.Theta)};
}

MapRows Display(const ZoneMapInput& in, const MapDirection& typed, MapRows rows) {
    for (std::size_t row = 0; row < kMapRowCount; ++row) {
        const MapDirection& d = row < kRowDirections.size() ? kRowDirections[row] : typed;
        if (d.u == 0 && d.v == 0 && d.w == 0) continue;
        if (const std::optional<MapAngles> angles = tiltedAngles(in, d))
            rows[row] = rowTexts(*angles);
    }
    return rows;
}

}  // namespace quarlo
