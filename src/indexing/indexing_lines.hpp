#pragma once

#include <string>
#include <string_view>

#include "indexing/indexing_search.hpp"

namespace quarlo {

// Header of both candidate lists and of the solution list.
inline constexpr std::string_view kCandidateHeader = "h   k   l    d    Dcalc(mm)";
inline constexpr std::string_view kSolutionHeader =
    " [  u    v    w  ]      h1    k1    l1     h2    k2    l2     D1c   D2c   D12c  "
    "Theta(deg.)  D1o/D1c D2o/D2c D12o/D12c  Dev(abs)%  Dev(sim)%";

// h, k, l, d and Dcalc through masks that begin with blanks, joined as they are.
std::string candidateLine(const CandidateRow& row);

// The eighteen right-aligned fields of a solution, in header order.
std::string solutionLine(const SolutionRow& row);

}  // namespace quarlo
