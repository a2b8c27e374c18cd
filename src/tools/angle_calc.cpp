#include "tools/angle_calc.hpp"

#include <cmath>

#include "crystal/cell_metric.hpp"
#include "crystal/unit_cell.hpp"

namespace quarlo {

AngleResult Anglecalc(const UnitCell& cell, AngleKind kind, const std::array<float, 3>& a,
                      const std::array<float, 3>& b) {
    const auto length = [&](float h, float k, float l) {
        return kind == AngleKind::Directions ? DHKLT(cell, h, k, l) : DHKLS(cell, h, k, l);
    };
    AngleResult result;
    result.length1 = length(a[0], a[1], a[2]);
    result.length2 = length(b[0], b[1], b[2]);
    result.lengthDifference = length(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
    if (result.length1 * result.length2 == 0) return result;
    // Law of cosines on the triangle of the two vectors, kept as a float.
    const double l1 = result.length1, l2 = result.length2, l12 = result.lengthDifference;
    float cosine = static_cast<float>((l1 * l1 + l2 * l2 - l12 * l12) / 2 / l1 / l2);
    if (std::isnan(cosine)) return result;  // an infinite length has no angle
    const float angle = ArcCos(cosine);
    result.angle = kind == AngleKind::Planes ? 180 - angle : angle;
    return result;
}

}  // namespace quarlo
