#pragma once

#include <array>

#include "crystal/cell_metric.hpp"
#include "zonemap/zone_map_input.hpp"

namespace quarlo {

// A map of a cell with zone axis [U V W] and the reference reflection the
// calculated pattern uses for it: (0 0 1) when W = 0, else (W, W, -(U + V)).
inline ZoneMapInput mapInput(const std::array<double, 6>& cell, float U, float V, float W) {
    ZoneMapInput in;
    setCell(in.cell, cell);
    in.U = U;
    in.V = V;
    in.W = W;
    if (W == 0) {
        in.L0 = 1;
    } else {
        in.H0 = W;
        in.K0 = W;
        in.L0 = -(U + V);
    }
    return in;
}

// The map of the examples: a cubic cell of 4 A looking down [0 0 1], the
// reference reflection (1 1 0), no rotation and no tilt.
inline ZoneMapInput cubicMap() {
    return mapInput({4, 4, 4, 90, 90, 90}, 0, 0, 1);
}

}  // namespace quarlo
