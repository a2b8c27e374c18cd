/*
 * Turns the larger observed distance, the camera constant and the three reciprocal axes into the
 * index bounds a search walks, and marks the result as searchable, undefined or too large. The
 * checks run in order: a missing camera constant or axis gives Undefined; any bound that does not
 * fit 16 bits gives TooLarge; so does a range past the index or triple limits.
 */
#include "indexing/index_bounds.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "common/rounding.hpp"
#include "indexing/indexing_search.hpp"

namespace quarlo {
namespace {

// Int(perCconst / reciprocalAxis) + HKLMax as a 16-bit integer; nothing when
// the value does not fit (an infinite or NaN quotient included).
std::optional<int16_t> bound(float perCconst, double reciprocalAxis, int16_t hklMax) {
    const std::optional<int32_t> whole = floorToInt32(perCconst / reciprocalAxis);
    if (!whole) return std::nullopt;
    // Widened to 64 bits so that adding HKLMax cannot overflow before the range check.
    const int64_t value = int64_t{*whole} + hklMax;
    if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
    return static_cast<int16_t>(value);
}

int64_t span(int16_t b) {
    // A negative bound gives no indices: b = -2 yields 2 * -2 + 1 = -3, clamped to 0.
    return std::max<int64_t>(0, 2 * int64_t{b} + 1);
}

}  // namespace

int64_t SearchBounds::triples() const {
    return span(Hm) * span(Km) * span(Lm);
}

SearchBounds indexBounds(const IndexingInput& s) {
    SearchBounds b;
    const auto usable = [](double x) { return x != 0 && std::isfinite(x); };
    if (s.Cconst == 0 || !usable(s.cell.AStar) || !usable(s.cell.BStar) ||
        !usable(s.cell.CStar)) {
        b.range = SearchRange::Undefined;
        return b;
    }
    const float dmax = s.D1 >= s.D2 ? s.D1 : s.D2;
    // For example, D1 = 20 mm, Cconst = 10 mm A and a* = 0.5 give 20 / 10 / 0.5 = 4, so Hm = 4 +
    // HKLMax.
    const float perCconst = dmax / s.Cconst;
    if (std::isnan(perCconst)) {
        b.range = SearchRange::Undefined;
        return b;
    }
    const auto h = bound(perCconst, s.cell.AStar, s.HKLMax);
    const auto k = bound(perCconst, s.cell.BStar, s.HKLMax);
    const auto l = bound(perCconst, s.cell.CStar, s.HKLMax);
    if (!h || !k || !l) {
        b.range = SearchRange::TooLarge;
        return b;
    }
    b.Hm = *h;
    b.Km = *k;
    b.Lm = *l;
    // Bounds of 2047 on every axis would give 4095^3 triples, far past the 2^24 limit.
    if (std::max({b.Hm, b.Km, b.Lm}) > kMaxIndexBound || b.triples() > kMaxSearchTriples)
        b.range = SearchRange::TooLarge;
    return b;
}

}  // namespace quarlo
