#pragma once

#include "indexing/index_bounds.hpp"
#include "indexing/indexing_search.hpp"
#include "indexing/reciprocal_lengths.hpp"

namespace quarlo {

// Which candidate tables were full when another reflection fitted.
struct CandidateOverflow {
    bool d1 = false, d2 = false;
};

// Every reflection within the bounds that the centring allows and whose camera
// distance lies strictly within Derror of D1 (or of D2), in enumeration order
// (h outer, l inner, all signs): fills the state's D1Candidate and
// D2Candidate tables of the result. `lengths` must cover the bounds.
CandidateOverflow findCandidates(const IndexingInput& input, const SearchBounds& bounds,
                                 const ReciprocalLengths& lengths, IndexingResult& result);

}  // namespace quarlo
