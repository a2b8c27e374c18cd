#pragma once

#include <cstdint>

#include "crystal/crystal.hpp"

namespace quarlo {

// The spot sizes (Psize) that draw a spot: more than 0, and at most the
// picture's width (1, 100 %); larger discs only cover the picture, and the
// painting leaves out the huge ones altogether.
inline constexpr float kLargestSpotSize = 1;
constexpr bool spotSizeDraws(float Psize) {
    return Psize > 0 && Psize <= kLargestSpotSize;
}

struct MainState;

// What the pattern simulation reads from the main state: the crystal, the
// microscope, the zone axis and the display settings, and the two spots of
// the chosen indexing solution.
struct PatternInput {
    Crystal crystal;
    float Ramda = 0.0251f;            // electron wavelength (A)
    float Clength = 20.4f / 0.0251f;  // camera length (mm)
    float Cconst = 20.4f;             // camera constant (mm A)
    float U = 0, V = 0, W = 0;        // zone axis
    float DispMax = 20.4f;            // half width of the picture (mm)
    float Rangle = 0;                 // rotation of the pattern (rad)
    float Smax = 0.02f;               // excitation-error limit (1/A); 0 means 0.02
    float Iangle = 0.005f;            // convergence semi-angle (rad)
    float Psize = 0.015f;             // spot size, a fraction of DispMax (see spotSizeDraws)
    int16_t HKLMax = 3;               // margin of the index bounds
    float HOLZMax = 10;               // highest Laue zone drawn
    int16_t IPatternDisp = 0;         // 1: mark the two spots of the chosen solution
    float Spot1H = 0, Spot1K = 0, Spot1L = 0;
    float Spot2H = 0, Spot2K = 0, Spot2L = 0;
};

// The display options of the pattern window.
struct PatternOptions {
    bool grid = false;             // "Grid"
    bool hideExtinction = false;   // "hide extinction"
    bool index = false;            // "Index"
    bool excitationError = false;  // "S(excit.Error)"
    bool cbed = false;             // "CBED"
    bool colorInverse = false;     // "Color Inverse"
    bool intensity = false;        // "intensity": spot size (and grey) by the atoms' intensity
    float aperture = 0;            // aperture radius (1/A), the number in its box
};

// The simulation input held by the main state.
PatternInput patternInput(const MainState& state);

}  // namespace quarlo
