#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "crystal/crystal_atoms.hpp"
#include "tools/reflection_list.hpp"

namespace quarlo {

// Fills the intensity and |F| of every entry of a built list from the atoms,
// relative to the list's strongest reflection, and extends the header and
// each line by the intensity column ("I(rel)"): the existing columns stay as
// they are, a line without the "E" mark gets a blank in its place.
void addIntensityColumn(ReflectionListResult& list, const CrystalAtoms& atoms,
                        const UnitCell& cell);

// |F| (A) of a reflection and its intensity relative to the strongest
// reflection of the list (100), the reflection itself included.
struct ReflectionStrength {
    double fAbs = 0;
    float relative = 0;
};

// The strength of h k l among the reflections of the list that `input`
// builds; nothing without atoms.
std::optional<ReflectionStrength> reflectionStrength(const ReflectionListInput& input,
                                                     const CrystalAtoms& atoms, int16_t h,
                                                     int16_t k, int16_t l);

// "|F|=4.321 I=83.2", as the d-value calculator shows it.
std::string reflectionStrengthText(const ReflectionStrength& strength);

}  // namespace quarlo
