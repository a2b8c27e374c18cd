#pragma once

#include <cstdint>

namespace quarlo {

struct IndexingInput;

// Whether a search can run over the bounds.
enum class SearchRange {
    Ok,
    Undefined,  // no camera constant or reciprocal cell yet: nothing to search
    TooLarge,   // the distances ask for an absurd index range: refused
};

// Largest index bound searched. Beyond it the spacings are below a/2047,
// and the zone-axis products of two such indices stay exact in a float.
inline constexpr int kMaxIndexBound = 2047;

// Largest number of index triples one search visits (2^24, about 0.1 s).
// A range this large holds so many reflections within any useful distance
// error that the candidate tables would overflow anyway.
inline constexpr int64_t kMaxSearchTriples = int64_t{1} << 24;

// The index bounds of a search: h runs from -Hm to Hm, k from -Km to Km,
// l from -Lm to Lm. A negative bound gives an empty range.
struct SearchBounds {
    int16_t Hm = 0, Km = 0, Lm = 0;
    SearchRange range = SearchRange::Ok;

    // Number of index triples in the range (0 when a bound is negative).
    int64_t triples() const;
};

// Hm = Int(Dmax / Cconst / a*) + HKLMax and likewise Km, Lm, with Dmax the
// larger of D1 and D2 and Int rounding down.
SearchBounds indexBounds(const IndexingInput& input);

}  // namespace quarlo
