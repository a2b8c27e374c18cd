#pragma once

#include <cstdint>
#include <optional>

namespace quarlo {

struct MainState;

// Masks of the d-value calculator's boxes after a computation from indices.
inline constexpr const char* kDStarMask = "##0.#####";
inline constexpr const char* kDMask = "##0.###";
inline constexpr const char* kCameraDistanceMask = "###0.##";
inline constexpr const char* kThetaMask = "##0.###";

// d*, d, the camera distance D and the Bragg angle of one reflection.
struct DValue {
    float dStar = 0;                       // 1/A
    float d = 0;                           // A
    std::optional<float> cameraDistance;   // mm, when the camera constant is known
    std::optional<float> theta;            // degrees, when a Bragg angle exists
    std::optional<float> twoTheta;         // degrees
};

// The values of reflection h k l; nothing when d* is 0 (no reciprocal cell
// yet, or 0 0 0).
std::optional<DValue> dcalc(const MainState& state, int16_t h, int16_t k, int16_t l);

}  // namespace quarlo
