#pragma once

#include "indexing/indexing_search.hpp"
#include "indexing/reciprocal_lengths.hpp"

namespace quarlo {

// Everything the list line of the accepted pair g1, g2 shows: the angle
// between them, their reduced zone axis, the three ratios of observed to
// calculated distance and the two figures of merit. Dcalc of g1 and g2 and
// d12c are the calculated camera distances (mm).
SolutionRow solutionRow(const IndexingInput& input, const IndexCandidate& g1,
                        const IndexCandidate& g2, float d12c);

// Every pair of a D1 candidate g1 and a D2 candidate g2 (g1 outer, g2 inner)
// whose spot distance D12c lies strictly within Derror of D1D2 and whose
// distance ratios agree within RError percent: fills the result's solution
// table and rows. Returns true when the table
// was full and a further pair was dropped. `lengths` must cover the
// differences of any two candidates.
bool findSolutions(const IndexingInput& input, const ReciprocalLengths& lengths, IndexingResult& result);

}  // namespace quarlo
