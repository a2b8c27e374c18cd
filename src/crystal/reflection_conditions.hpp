#pragma once

#include <cstdint>
#include <string_view>

#include "crystal/hkl.hpp"

namespace quarlo {

// Which of the two rhombohedral centring conditions a caller uses. In
// hexagonal axes the reverse form picks the reflections of the obverse form
// with h and k negated: the same spacings under other labels.
enum class RhombohedralForm {
    Obverse,  // -h + k + l divisible by 3 (indexing search, pattern)
    Reverse,  // h - k + l divisible by 3 (reflection list)
};

// 1 when the centring of the lattice letter forbids hkl, else 0. A letter
// other than P A B C I F R forbids nothing. 0 0 0 always passes.
int16_t LatticeExtinction(char lattice, RhombohedralForm form, int16_t h, int16_t k, int16_t l);

// The user's indices in the axis setting `axisSet` ("abc", "ac-b", "bca",
// "ba-c", "cab", "c-ba") as indices of the standard setting. An unknown code
// maps as "abc".
Hkl AxisSetIndices(std::string_view axisSet, int16_t h, int16_t k, int16_t l);

// 1 when a glide-plane or screw-axis condition of space group n (standard
// setting) forbids hkl, else 0. Centring is not part of it. A number outside
// 1 to 230 forbids nothing.
int16_t Extinction(int16_t h, int16_t k, int16_t l, int16_t n);

}  // namespace quarlo
