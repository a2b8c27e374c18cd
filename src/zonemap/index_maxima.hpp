#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "zonemap/zone_map_input.hpp"

namespace quarlo {

// Most directions one map may pass; the work and the picture grow with the
// cube of the maxima. Every direction may be drawn with its label (the far
// hemisphere too): an SVG picture of 2^16 takes about 2 s and 300 MB, the
// limit for one command; a map of more no longer shows its points apart.
inline constexpr int64_t kMapDirectionLimit = int64_t{1} << 16;

// Number of index triples the enumeration passes: (2 UMax + 1)(2 VMax + 1)
// (2 WMax + 1), 0 when a maximum is negative.
int64_t enumeratedTriples(const IndexMaxima& maxima);

// Why the map refuses these maxima, or empty when it can enumerate them.
std::string maximaNotice(const IndexMaxima& maxima);

// One maximum as its box gives it: 1 for an empty box, else the number read
// leniently and rounded half to even; nothing when it does not fit 16 bits.
std::optional<int16_t> readIndexMaximum(std::string_view text);

// The three maxima read from their boxes, or, when they are refused, no
// maxima and the notice that says why.
struct MaximaReading {
    std::optional<IndexMaxima> maxima;
    std::string notice;
};
MaximaReading readIndexMaxima(std::string_view uText, std::string_view vText,
                              std::string_view wText);

}  // namespace quarlo
