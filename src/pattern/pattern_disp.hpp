#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pattern/folz_ring.hpp"
#include "pattern/pattern_input.hpp"
#include "pattern/pattern_spot.hpp"

namespace quarlo {

// Largest number of index triples one pattern visits (2^24, about 0.2 s).
inline constexpr int64_t kMaxPatternTriples = int64_t{1} << 24;
// Largest number of spots one pattern holds: far more than a picture can
// show apart, and a bound on the memory and time of the spot list and its
// drawing (an SVG picture of 2^16 indexed spots: about 2 s and 300 MB).
inline constexpr std::size_t kMaxPatternSpots = std::size_t{1} << 16;

enum class PatternStatus {
    Drawn,      // the spot list is complete (possibly empty)
    NoPattern,  // a divisor is 0 or a value is not a number: only the frame is drawn
    TooLarge,   // too many index triples or spots: refused, only the frame is drawn
};

// A simulated pattern and what the main state and the window get back.
struct PatternResult {
    float Smax = 0;                        // the limit used, to be stored (0 became 0.02)
    float H0 = 0, K0 = 0, L0 = 0;          // reference reflection: spots at angle 0 lie along it
    std::optional<FolzRing> folz;          // nothing: the FOLZ labels keep their captions
    int16_t Hmax = 0, Kmax = 0, Lmax = 0;  // index bounds of the enumeration
    std::vector<PatternSpot> spots;        // in the order of the enumeration
    PatternStatus status = PatternStatus::NoPattern;
    std::string notice;  // empty unless the pattern was refused
};

// The reference reflection of the zone axis [U V W]: (0 0 1) when W is 0,
// else (W W -(U + V)); it lies in the zero-order zone, and the pattern puts
// it on the positive x axis before the rotation.
struct ReferenceReflection {
    float H0 = 0, K0 = 0, L0 = 0;
};
ReferenceReflection referenceReflection(float U, float V, float W);

// Simulates the spot pattern of the zone axis [U V W]: every reflection of
// the zero- and higher-order Laue zones within the picture's index bounds,
// accepted by its excitation error (or, with the convergent beam, by the
// convergence angle), placed on the film. Never throws and never divides by
// zero whatever the input holds.
PatternResult PatternDisp(const PatternInput& input, const PatternOptions& options);

}  // namespace quarlo
