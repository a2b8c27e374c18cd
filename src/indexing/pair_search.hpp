#pragma once

#include "indexing/indexing_search.hpp"
#include "indexing/reciprocal_lengths.hpp"

namespace quarlo {

// Every pair of a D1 candidate g1 and a D2 candidate g2 (g1 outer, g2 inner)
// whose spot distance D12c lies strictly within Derror of D1D2 and whose
// distance ratios agree within RError percent: fills the state's
// IndexSolution table and the result's rows. Returns true when the table
// was full and a further pair was dropped. `lengths` must cover the
// differences of any two candidates.
bool findSolutions(MainState& state, const ReciprocalLengths& lengths, IndexingResult& result);

// The angle in degrees whose cosine is c, by the arctangent with 1.5708 for
// pi/2; 0 for c >= 1 and 180 for c <= -1.
float angleFromCosine(float c, float rd);

}  // namespace quarlo
