#pragma once

#include <cstdint>
#include <string>

#include "crystal/unit_cell.hpp"

namespace quarlo {

// A crystal as the computations read it: the cell with its reciprocal, the
// lattice letter, the space-group number (0 while none is chosen) and the
// axis setting the indices are typed in.
struct Crystal {
    UnitCell cell;
    char lattice = 'P';
    int16_t sgNo = 0;
    std::string axisSet = "abc";
};

}  // namespace quarlo
