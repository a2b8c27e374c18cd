/*
 * Maps a crystal-system name to a fixed, ordered list of cell-box writes; the caller applies them
 * in turn, and an entry whose text is kCopyOfA copies the current a into that box.
 */
#include "crystal/cell_shape.hpp"

#include <array>

namespace quarlo {
namespace {

// An empty view marks copying a; none of the fixed values below is empty.
constexpr std::string_view kCopyOfA{};

constexpr std::array<CellShapeWrite, 5> kCubic{
    {{2, kCopyOfA}, {3, kCopyOfA}, {4, "90"}, {5, "90"}, {6, "90"}}};
// Trigonal groups, the rhombohedral ones included, use hexagonal axes.
constexpr std::array<CellShapeWrite, 4> kHexagonal{{{2, kCopyOfA}, {4, "90"}, {5, "90"}, {6, "120"}}};
constexpr std::array<CellShapeWrite, 4> kTetragonal{{{2, kCopyOfA}, {4, "90"}, {5, "90"}, {6, "90"}}};
constexpr std::array<CellShapeWrite, 3> kOrthorhombic{{{4, "90"}, {5, "90"}, {6, "90"}}};
// Monoclinic with b unique: beta stays free.
constexpr std::array<CellShapeWrite, 2> kMonoclinic{{{4, "90"}, {6, "90"}}};

}  // namespace

std::span<const CellShapeWrite> cellShapeWrites(std::string_view system) {
    if (system == "CUBIC") return kCubic;
    if (system == "HEXA" || system == "TRIGO") return kHexagonal;
    if (system == "TETRA") return kTetragonal;
    if (system == "ORTHO") return kOrthorhombic;
    if (system == "MONO") return kMonoclinic;
    // TRIC and unknown names get an empty span, so nothing is written.
    return {};
}

}  // namespace quarlo
