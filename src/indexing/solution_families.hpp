#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "indexing/indexing_search.hpp"
#include "indexing/laue_operations.hpp"

namespace quarlo {

// Solutions that are one answer seen through the crystal's symmetry: an
// operation of the Laue class carries g1 to g1' and g2 to g2' at once (the
// zone axis, their cross product, follows). Lines count from 0, like the
// lines of the solution list.
struct SolutionFamily {
    std::size_t representative = 0;    // the member with the best Dev(abs), first line on a tie
    std::vector<std::size_t> members;  // ascending, the representative among them
    float bestDevAbs = 0;              // the smallest Dev(abs) of the members (%)
};

// The families of a solution list, in the order of their first lines.
std::vector<SolutionFamily> solutionFamilies(const std::vector<SolutionRow>& rows,
                                             const std::vector<ReflectionOperation>& laue);

// One list line per family: the representative's line of the solution list
// followed by the number of members ("x24"), so that the columns stay under
// the header.
std::vector<std::string> familyLines(const std::vector<std::string>& solutionLines,
                                     const std::vector<SolutionFamily>& families);

}  // namespace quarlo
