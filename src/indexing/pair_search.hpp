#pragma once

#include "indexing/indexing_search.hpp"
#include "indexing/reciprocal_lengths.hpp"

namespace quarlo {

// Every pair of a D1 candidate g1 and a D2 candidate g2 (g1 outer, g2 inner)
// whose spot distance D12c lies strictly within Derror of D1D2 and whose
// distance ratios agree within RError percent: fills the result's solution
// table and rows. Returns true when the table
// was full and a further pair was dropped. `lengths` must cover the
// differences of any two candidates.
bool findSolutions(const IndexingInput& input, const ReciprocalLengths& lengths, IndexingResult& result);

}  // namespace quarlo
