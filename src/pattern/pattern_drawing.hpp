#pragma once

#include "common/display_list.hpp"
#include "pattern/pattern_disp.hpp"

namespace quarlo {

// The picture of a simulated pattern in film coordinates (mm, y up, the
// square of half width DispMax): background, grid, aperture ring, direct
// beam, then every spot of `result` in order with its labels. A result
// without spots draws the frame alone. Text lines use the picture's font.
DisplayList drawPattern(const PatternInput& input, const PatternOptions& options,
                        const PatternResult& result);

}  // namespace quarlo
