#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "crystal/microscope.hpp"

namespace quarlo {

struct UnitCell;

// d*, d, the camera distance D and the Bragg angle of one reflection.
struct DValue {
    float dStar = 0;                      // 1/A
    float d = 0;                          // A
    std::optional<float> cameraDistance;  // mm, when the camera constant is known
    std::optional<float> theta;           // degrees, when a Bragg angle exists
    std::optional<float> twoTheta;        // degrees
};

// The values of reflection h k l; nothing when d* is 0 (no reciprocal cell
// yet, or 0 0 0).
std::optional<DValue> dcalc(const UnitCell& cell, const Microscope& microscope, int16_t h,
                            int16_t k, int16_t l);

// New texts for the calculator's five boxes; a box without one keeps its text.
struct DValueTexts {
    std::optional<std::string> dStar, d, cameraDistance, theta, twoTheta;
};

// The texts of dcalc's result, through the boxes' masks.
DValueTexts dcalcTexts(const DValue& value);

// The calculator's own values, kept from one conversion to the next.
struct CalculatorValues {
    float CalcD = 0, CalcDStar = 0, CalcTheta = 0, CalcTwoTheta = 0;
};

// A conversion's new box texts and the calculator values it leaves.
struct Conversion {
    DValueTexts texts;
    CalculatorValues values;
};

// The conversions started by Enter in one box, from the number typed there.
// Each updates the values it uses and stops where a zero would be divided by.
Conversion convertFromDStar(const Microscope& microscope, const CalculatorValues& values,
                            float typed);
Conversion convertFromD(const Microscope& microscope, const CalculatorValues& values, float typed);
Conversion convertFromCameraDistance(const Microscope& microscope,
                                     const CalculatorValues& values, float typed);
Conversion convertFromTheta(const Microscope& microscope, const CalculatorValues& values,
                            float typed);
Conversion convertFromTwoTheta(const Microscope& microscope, const CalculatorValues& values,
                               float typed);

}  // namespace quarlo
