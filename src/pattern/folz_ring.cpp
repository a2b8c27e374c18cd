#include "pattern/folz_ring.hpp"

#include <cmath>
#include <cstdint>

#include "common/number_text.hpp"
#include "common/rounding.hpp"
#include "common/single_precision.hpp"
#include "crystal/cell_metric.hpp"

namespace quarlo {
namespace {

// A sum of zone-axis components as a whole number, halves to even; nothing
// when it does not fit, so that no row of the table holds.
std::optional<int32_t> whole(double sum) {
    return toInt32(toSingle(sum));
}

bool even(std::optional<int32_t> n) {
    return n && truncMod(*n, 2) == 0;
}

// Remainder by 3 with the sign of the dividend, or -3 (no row) when unknown.
int32_t byThree(std::optional<int32_t> n) {
    return n ? truncMod(*n, 3) : -3;
}

}  // namespace

double folzCentringFactor(char lattice, float U, float V, float W) {
    const double sqrt2 = std::sqrt(2.0);
    switch (lattice) {
        case 'A':
            return even(whole(double{V} + W)) && even(whole(U)) ? sqrt2 : 1;
        case 'B':
            return even(whole(double{W} + U)) && even(whole(V)) ? sqrt2 : 1;
        case 'C':
            return even(whole(double{U} + V)) && even(whole(W)) ? sqrt2 : 1;
        case 'F':
            return even(whole(double{U} + V + W)) ? sqrt2 : 1;
        case 'I':
            return even(whole(double{V} + W)) && even(whole(double{U} + V)) ? sqrt2 : 1;
        case 'R': {
            const int32_t uv = byThree(whole(double{U} + V));
            const int32_t vw = byThree(whole(double{V} + W));
            if (uv == 0 && vw == 0) return std::sqrt(3.0);
            if (uv == 2 && vw == 2) return sqrt2;
            return 1;
        }
        default:
            return 1;
    }
}

std::optional<FolzRing> folzRing(const UnitCell& cell, char lattice, float Ramda, float Cconst,
                                 float U, float V, float W) {
    if (U == 0 && V == 0 && W == 0) return std::nullopt;
    const float T = DHKLT(cell, U, V, W);
    if (Ramda == 0 || T == 0) return std::nullopt;
    const double squared = 2.0 / Ramda / T;
    if (!(squared >= 0) || !std::isfinite(squared)) return std::nullopt;
    FolzRing ring;
    ring.r = toSingle(toSingle(std::sqrt(squared)) * folzCentringFactor(lattice, U, V, W));
    ring.rText = formatMask(ring.r, "#0.###");
    ring.radiusText = formatMask(toSingle(double{Cconst} * ring.r), "##0.##");
    return ring;
}

}  // namespace quarlo
