#pragma once

#include <vector>

#include "crystal/crystal_atoms.hpp"
#include "crystal/unit_cell.hpp"
#include "pattern/pattern_spot.hpp"
#include "tools/structure_factors.hpp"

namespace quarlo {

// Gives every spot its |F| and its intensity relative to the strongest spot
// of the list (100), from the crystal's atoms; without atoms the spots stay
// as they are.
void addSpotIntensities(std::vector<PatternSpot>& spots, const CrystalAtoms& atoms,
                        const UnitCell& cell);
// The same with the structure factors of the crystal already built (a
// window keeps them from one redraw to the next).
void addSpotIntensities(std::vector<PatternSpot>& spots, StructureFactors& factors);

}  // namespace quarlo
