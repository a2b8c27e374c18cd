#include "tools/d_value.hpp"

#include <cmath>

#include "crystal/cell_metric.hpp"
#include "crystal/main_state.hpp"

namespace quarlo {

std::optional<DValue> dcalc(const MainState& s, int16_t h, int16_t k, int16_t l) {
    DValue v;
    v.dStar = DHKL(s, h, k, l);
    if (v.dStar == 0) return std::nullopt;
    v.d = 1 / v.dStar;
    if (s.Cconst != 0) v.cameraDistance = v.dStar * s.Cconst;
    if (s.Ramda == 0) return v;
    const float sinTheta = (s.Ramda / 2) * v.dStar;
    if (sinTheta >= 1) return v;  // beyond the wavelength limit: no Bragg angle
    const double sd = sinTheta;
    const auto theta = static_cast<float>(std::atan(sd / std::sqrt(1 - sd * sd)) / static_cast<double>(s.Rd));
    v.theta = theta;
    v.twoTheta = 2 * theta;
    return v;
}

}  // namespace quarlo
