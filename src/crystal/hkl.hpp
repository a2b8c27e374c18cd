#pragma once

#include <cstdint>

namespace quarlo {

// Miller indices (or a direction's indices) as the enumerations hold them:
// 16-bit whole numbers.
struct Hkl {
    int16_t h = 0;
    int16_t k = 0;
    int16_t l = 0;
    friend bool operator==(const Hkl&, const Hkl&) = default;
};

}  // namespace quarlo
