#pragma once

#include <cstdint>

#include "indexing/indexing_search.hpp"

namespace quarlo {

// Largest number of reflections the search without a camera constant pairs
// (HKLMax up to 15): every one of them may be g1, each with its share of g2.
inline constexpr int64_t kMaxFreeSearchReflections = int64_t{1} << 15;

// Largest number of pairs it tries (a few tenths of a second): beyond, it
// stops and says that its lists are incomplete.
inline constexpr int64_t kMaxFreeSearchPairs = int64_t{1} << 23;

// The indexing search for a pattern whose camera constant is not known: only
// the shape of the triangle of D1, D2 and D1D2 is compared, not its size.
// Every reflection with |h|, |k|, |l| <= HKLMax that the centring allows
// may be g1; the camera constant that puts g1 exactly at D1 must then put
// g2 within RError percent of D2 and g2 - g1 within RError percent of D1D2
// (the ratio tests of the ordinary search, Derror plays no part). Pairs are
// listed g1 outer, g2 inner, both in enumeration order.
//
// Each solution gets the camera constant that fits its three distances best
// (least squares) and the largest difference between it and the constant of
// one distance alone; its calculated distances, ratios and figures of merit
// are those at the fitted constant, and its list line ends with both. The
// candidate tables hold the reflections that occur as g1 and as g2, with
// Dcalc at the camera constant of the input (0 when it has none).
IndexingResult freeCameraConstantSearch(const IndexingInput& input);

}  // namespace quarlo
