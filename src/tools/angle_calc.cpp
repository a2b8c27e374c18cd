#include "tools/angle_calc.hpp"

#include <cmath>

#include "crystal/cell_metric.hpp"
#include "crystal/main_state.hpp"

namespace quarlo {

std::optional<float> Anglecalc(MainState& s, AngleKind kind) {
    const auto& a = s.AngVec1;
    const auto& b = s.AngVec2;
    const auto length = [&](float h, float k, float l) {
        return kind == AngleKind::Directions ? DHKLT(s, h, k, l) : DHKLS(s, h, k, l);
    };
    s.D1 = length(a[0], a[1], a[2]);
    s.D2 = length(b[0], b[1], b[2]);
    s.D1D2 = length(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
    if (s.D1 * s.D2 == 0) return std::nullopt;
    // Law of cosines on the triangle of the two vectors, kept as a float.
    const double l1 = s.D1, l2 = s.D2, l12 = s.D1D2;
    float cosine = static_cast<float>((l1 * l1 + l2 * l2 - l12 * l12) / 2 / l1 / l2);
    if (std::isnan(cosine)) return std::nullopt;  // an infinite length has no angle
    const float angle = ArcCos(cosine);
    return kind == AngleKind::Planes ? 180 - angle : angle;
}

}  // namespace quarlo
