/*
 * Compares every calculated spot with every recorded one, so any spot may match several others;
 * each pair within the tolerance marks both sides.
 */
#include "image/spot_match.hpp"

#include <cmath>

namespace quarlo {

SpotMatch matchSpots(std::span<const Point> calculated, std::span<const Point> recorded,
                     double tolerance) {
    SpotMatch match{std::vector<bool>(calculated.size(), false),
                    std::vector<bool>(recorded.size(), false)};
    if (!std::isfinite(tolerance) || !(tolerance > 0)) return match;
    // Squared distances are compared, so no square root is taken: a tolerance of 2 gives 4, and
    // offsets of 1 and 1.5 (3.25) match.
    const double limit = tolerance * tolerance;
    for (std::size_t i = 0; i < calculated.size(); ++i)
        for (std::size_t j = 0; j < recorded.size(); ++j) {
            const double dx = calculated[i].x - recorded[j].x;
            const double dy = calculated[i].y - recorded[j].y;
            // NaN fails the comparison: no match.
            if (dx * dx + dy * dy <= limit) {
                match.calculatedSeen[i] = true;
                match.recordedExplained[j] = true;
            }
        }
    return match;
}

}  // namespace quarlo
