#include "indexing/zone_axis.hpp"

#include <cmath>

namespace quarlo {

ZoneAxis zoneAxisOf(int16_t h1, int16_t k1, int16_t l1, int16_t h2, int16_t k2, int16_t l2) {
    // int32 products: two 16-bit factors never overflow them.
    const int32_t u = int32_t{k1} * l2 - int32_t{k2} * l1;
    const int32_t v = int32_t{l1} * h2 - int32_t{l2} * h1;
    const int32_t w = int32_t{h1} * k2 - int32_t{h2} * k1;
    return {static_cast<float>(u), static_cast<float>(v), static_cast<float>(w)};
}

ZoneAxis reduceZoneAxis(ZoneAxis a) {
    for (int f = 20; f >= 2; --f) {
        const auto divisor = static_cast<float>(f);
        // fmod is exact, and NaN for an infinite component, which then stays.
        if (std::fmod(a.u, divisor) == 0 && std::fmod(a.v, divisor) == 0 &&
            std::fmod(a.w, divisor) == 0) {
            a.u /= divisor;
            a.v /= divisor;
            a.w /= divisor;
        }
    }
    return a;
}

}  // namespace quarlo
