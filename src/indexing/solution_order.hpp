#pragma once

#include <cstddef>
#include <vector>

#include "indexing/indexing_search.hpp"

namespace quarlo {

// The order of the solution list: as the search found the solutions, or by
// ascending Dev(abs) or Dev(sim) (ties keep the order of the search).
enum class SolutionOrder { AsFound, DevAbs, DevSim };

// The solutions of `result` in `order`: its rows, its table entries and its
// lines are put in that order together, so that line n of the list is still
// entry n of the table.
void sortSolutions(IndexingResult& result, SolutionOrder order);

}  // namespace quarlo
