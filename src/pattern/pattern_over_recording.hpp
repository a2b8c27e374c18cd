#pragma once

#include <vector>

#include "pattern/pattern_disp.hpp"
#include "pattern/pattern_input.hpp"
#include "pattern/pattern_spot.hpp"

namespace quarlo {

// The calculated spots that fall on a recording: the pattern of `input`
// (turned, at its camera constant) as far as `reachMm` from the direct beam
// on the film (mm, x right, y up), without the reflections the space group
// forbids. Nothing when the pattern cannot be drawn or is refused as too
// large.
std::vector<PatternSpot> patternOverRecording(PatternInput input, double reachMm);

}  // namespace quarlo
