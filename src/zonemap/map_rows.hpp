#pragma once

#include <array>
#include <optional>
#include <string>

#include "zonemap/zone_map_input.hpp"

namespace quarlo {

// The texts of one table row: Phi and Theta in degrees.
struct RowTexts {
    std::string phi;
    std::string theta;
    friend bool operator==(const RowTexts&, const RowTexts&) = default;
};

// Rows 0 to 5 show these directions; row 6 the typed one.
inline constexpr std::array<MapDirection, 6> kRowDirections{
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}}};
inline constexpr std::size_t kMapRowCount = 7;
using MapRows = std::array<RowTexts, kMapRowCount>;

// A row's texts for angles after the tilt: degrees cut down to one decimal
// (toward minus infinity), Phi as it comes, not brought into any range.
RowTexts rowTexts(const MapAngles& angles);

// The seven rows after a map: each row whose direction has angles gets new
// texts; [0 0 0], a zero zone axis, cell or reference reflection, leaves the
// row's previous texts.
MapRows Display(const ZoneMapInput& in, const MapDirection& typed, MapRows rows);

}  // namespace quarlo
