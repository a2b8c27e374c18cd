/*
 * Computes each spot's |F| from the crystal's structure factors and stores its intensity relative
 * to the list's strongest spot.
 */
#include "pattern/pattern_intensity.hpp"


namespace quarlo {

void addSpotIntensities(std::vector<PatternSpot>& spots, const CrystalAtoms& atoms,
                        const UnitCell& cell) {
    // Without known atoms no factors are built and the spots are left as they are.
    if (!atoms.known()) return;
    StructureFactors factors(atoms, cell);
    addSpotIntensities(spots, factors);
}

void addSpotIntensities(std::vector<PatternSpot>& spots, StructureFactors& factors) {
    std::vector<double> intensities;
    intensities.reserve(spots.size());
    for (PatternSpot& spot : spots) {
        const double fAbs = std::abs(factors.of(spot.h, spot.k, spot.l));
        spot.fAbs = static_cast<float>(fAbs);
        // The intensity is |F| squared, so |F| = 3 counts as 9.
        intensities.push_back(fAbs * fAbs);
    }
    const std::vector<float> relative = relativeIntensities(intensities);
    for (std::size_t i = 0; i < spots.size(); ++i) spots[i].intensity = relative[i];
}

}  // namespace quarlo
