/*
 * Turns a film point into the lattice spacing, scattering angle and azimuth under it, and formats
 * the three as label captions.
 */
#include "pattern/pattern_readout.hpp"

#include <cmath>

#include "common/number_text.hpp"
#include "common/single_precision.hpp"
#include "crystal/cell_metric.hpp"

namespace quarlo {

// Degrees per radian of the read-out, in double precision.
constexpr double kDegree = 3.14159 / 180;

std::optional<PatternReadout> patternReadout(double x, double y, float Cconst, float Ramda) {
    const float r = toSingle(std::sqrt(x * x + y * y));
    if (r == 0 || !std::isfinite(r)) return std::nullopt;
    PatternReadout out;
    if (x != 0) {
        // atan gives -90 to 90 degrees, so points with x < 0 get 180 added, and a fourth-quadrant
        // result such as -30 becomes 330.
        out.phi = std::atan(y / x) / kDegree;
        if (x < 0) out.phi += 180;
        if (out.phi < 0) out.phi += 360;
    } else {
        out.phi = y > 0 ? 90 : 270;
    }
    out.d = toSingle(double{Cconst} / r);
    // Bragg's law, lambda = 2 d sin(theta), gives 2 theta = 2 asin(lambda / 2d).
    out.twoTheta = toSingle(2 * double{ArcSin(toSingle(double{Ramda} / 2 / out.d))});
    if (!std::isfinite(out.d) || !std::isfinite(out.twoTheta)) return std::nullopt;
    return out;
}

PatternReadoutTexts patternReadoutTexts(const PatternReadout& readout) {
    return {"D-value(A)= " + formatMask(readout.d, "##0.###"),
            "2-Theta(deg.)= " + formatMask(readout.twoTheta, "##0.###"),
            "Phi(deg.)= " + formatMask(readout.phi, "##0.###")};
}

}  // namespace quarlo
