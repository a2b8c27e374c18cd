#pragma once

#include <cstdint>

namespace quarlo {

// A zone axis [u v w], held as 32-bit reals like every direction the user sees.
struct ZoneAxis {
    float u = 0, v = 0, w = 0;
    friend bool operator==(const ZoneAxis&, const ZoneAxis&) = default;
};

// The zone axis of two reflections, g1 x g2, before reduction. The products
// are formed in integers, so they are exact for the index ranges a search
// visits (|index| <= 2047 keeps every component below 2^24).
ZoneAxis zoneAxisOf(int16_t h1, int16_t k1, int16_t l1, int16_t h2, int16_t k2, int16_t l2);

// Common factors taken out the way the lists have always shown them: each f
// from 20 down to 2 is tried once, so 25 0 0 becomes 5 0 0 and 23 0 0 stays.
ZoneAxis reduceZoneAxis(ZoneAxis axis);

}  // namespace quarlo
