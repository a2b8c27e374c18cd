#pragma once

#include <cstdint>
#include <optional>

namespace quarlo {

// One reflection accepted into the pattern.
struct PatternSpot {
    int16_t h = 0, k = 0, l = 0;  // as entered, in the axes of the typed cell
    float N = 0;                  // Laue index h U + k V + l W
    float g = 0;                  // reciprocal-vector length (1/A)
    float s = 0;                  // excitation error (1/A), signed
    float x = 0, y = 0;           // film position (mm)
    uint8_t E = 0;                // grey level
    bool extinct = false;         // forbidden by the space group
    bool highlighted = false;     // one of the two spots of the chosen solution
    float a1 = 0, a2 = 0;         // convergent beam only: ends of the line chord (rad)
    // With the crystal's atoms: the intensity relative to the pattern's
    // strongest spot (100) and |F| (A).
    std::optional<float> intensity;
    float fAbs = 0;
};

}  // namespace quarlo
