/*
 * Runs the pattern simulation with the picture's half width set to the recording's reach, then
 * keeps only the allowed spots inside that circle.
 */
#include "pattern/pattern_over_recording.hpp"

#include <algorithm>
#include <cmath>

#include "common/single_precision.hpp"

namespace quarlo {

std::vector<PatternSpot> patternOverRecording(PatternInput input, double reachMm) {
    if (!std::isfinite(reachMm) || !(reachMm > 0)) return {};
    input.DispMax = toSingle(reachMm);
    if (!std::isfinite(input.DispMax)) return {};
    PatternResult result = quarlo::PatternDisp(input, PatternOptions{});
    if (result.status != PatternStatus::Drawn) return {};
    std::vector<PatternSpot>& spots = result.spots;
    // The square picture reaches into its corners, so a spot at, say, (reach, reach) lies beyond
    // the circle and is dropped.
    std::erase_if(spots, [reachMm](const PatternSpot& s) {
        return s.extinct || !(std::hypot(double{s.x}, double{s.y}) <= reachMm);
    });
    return std::move(spots);
}

}  // namespace quarlo
