/*
 * Adds diffraction intensities to the reflection list from the crystal's atom sites:
 * StructureFactors gives each reflection's F, and the square of its modulus is the intensity.
 * addIntensityColumn extends an already built list in place, while reflectionStrength rebuilds the
 * list from its input to rate one h k l against it.
 */
#include "tools/reflection_intensity.hpp"

#include <algorithm>
#include <vector>

#include "common/number_text.hpp"
#include "tools/structure_factors.hpp"

namespace quarlo {

void addIntensityColumn(ReflectionListResult& list, const CrystalAtoms& atoms,
                        const UnitCell& cell) {
    // Without atoms the list, its header and its lines stay untouched.
    if (!atoms.known()) return;
    StructureFactors factors(atoms, cell);
    std::vector<double> intensities;
    intensities.reserve(list.entries.size());
    list.fAbs.clear();
    for (const ReflectionEntry& entry : list.entries) {
        const double fAbs = std::abs(factors.of(entry.h, entry.k, entry.l));
        list.fAbs.push_back(static_cast<float>(fAbs));
        intensities.push_back(fAbs * fAbs);
    }
    list.intensities = relativeIntensities(intensities);
    list.header += "    I(rel)";
    for (std::size_t i = 0; i < list.entries.size() && i < list.lines.size(); ++i) {
        std::string& line = list.lines[i];
        // Forbidden lines already end in 'E', and the blank takes its place on the others so the
        // column lines up.
        if (!list.entries[i].forbidden) line += ' ';
        appendMaskField(line, list.intensities[i], "##0.00", 8, 8);
    }
}

std::optional<ReflectionStrength> reflectionStrength(const ReflectionListInput& input,
                                                     const CrystalAtoms& atoms, int16_t h,
                                                     int16_t k, int16_t l) {
    if (!atoms.known()) return std::nullopt;
    const ReflectionListResult list = buildReflectionList(input);
    StructureFactors factors(atoms, input.crystal.cell);
    const double fAbs = std::abs(factors.of(h, k, l));
    // Starting from the reflection's own |F|^2 counts it even when it falls outside the list.
    double strongest = fAbs * fAbs;
    for (const ReflectionEntry& entry : list.entries)
        strongest = std::max(strongest, factors.intensity(entry.h, entry.k, entry.l));
    ReflectionStrength strength;
    strength.fAbs = fAbs;
    // A strongest of 0 gives 0 instead of a division by zero; for example, |F| 3 against a
    // strongest of 36 gives 25.
    strength.relative = strongest > 0 ? static_cast<float>(100 * fAbs * fAbs / strongest) : 0.0f;
    return strength;
}

std::string reflectionStrengthText(const ReflectionStrength& strength) {
    return "|F|=" + formatMask(strength.fAbs, "0.000") + " I=" +
           formatMask(strength.relative, "0.0");
}

}  // namespace quarlo
