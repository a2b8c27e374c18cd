#pragma once

#include <vector>

#include "crystal/crystal_atoms.hpp"
#include "crystal/unit_cell.hpp"
#include "pattern/pattern_spot.hpp"

namespace quarlo {

// Gives every spot its |F| and its intensity relative to the strongest spot
// of the list (100), from the crystal's atoms; without atoms the spots stay
// as they are.
void addSpotIntensities(std::vector<PatternSpot>& spots, const CrystalAtoms& atoms,
                        const UnitCell& cell);

}  // namespace quarlo
