#pragma once

#include <array>
#include <string>

namespace quarlo {

struct UnitCell;

// The reciprocal cell as the main window shows it: a*, b*, c* (1/A),
// alpha*, beta*, gamma* (degrees) and the volume (A^3), each through its mask.
struct ReciprocalCellTexts {
    std::array<std::string, 3> edges;
    std::array<std::string, 3> angles;
    std::string volume;
};

ReciprocalCellTexts reciprocalCellTexts(const UnitCell& cell);

}  // namespace quarlo
