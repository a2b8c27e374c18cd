#pragma once

#include <span>
#include <string_view>

namespace quarlo {

// One write of the crystal-system shape rules into a cell box: box 2 to 6 is
// b, c, alpha, beta, gamma; an empty text means "the current text of a".
struct CellShapeWrite {
    int box;
    std::string_view text;
};

// The writes, in order, that force a cell into the shape of a crystal system
// ("CUBIC", "HEXA", "TRIGO", "TETRA", "ORTHO", "MONO", "TRIC"). Triclinic and
// unknown systems write nothing.
std::span<const CellShapeWrite> cellShapeWrites(std::string_view system);

}  // namespace quarlo
