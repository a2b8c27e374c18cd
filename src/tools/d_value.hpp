#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quarlo {

struct MainState;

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
std::optional<DValue> dcalc(const MainState& state, int16_t h, int16_t k, int16_t l);

// New texts for the calculator's five boxes; a box without one keeps its text.
struct DValueTexts {
    std::optional<std::string> dStar, d, cameraDistance, theta, twoTheta;
};

// The texts of dcalc's result, through the boxes' masks.
DValueTexts dcalcTexts(const DValue& value);

// The conversions started by Enter in one box, from the number typed there.
// Each stores the values it uses in CalcD, CalcDStar, CalcTheta and
// CalcTwoTheta, and stops where a zero would be divided by.
DValueTexts convertFromDStar(MainState& state, float typed);
DValueTexts convertFromD(MainState& state, float typed);
DValueTexts convertFromCameraDistance(MainState& state, float typed);
DValueTexts convertFromTheta(MainState& state, float typed);
DValueTexts convertFromTwoTheta(MainState& state, float typed);

}  // namespace quarlo
