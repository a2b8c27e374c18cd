#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "indexing/indexing_search.hpp"

namespace quarlo {

// Header of both candidate lists and of the solution list.
inline constexpr std::string_view kCandidateHeader = "h   k   l    d    Dcalc(mm)";
inline constexpr std::string_view kSolutionHeader =
    " [  u    v    w  ]      h1    k1    l1     h2    k2    l2     D1c   D2c   D12c  "
    "Theta(deg.)  D1o/D1c D2o/D2c D12o/D12c  Dev(abs)%  Dev(sim)%";

// The heads of the two columns the search without a camera constant adds to
// each solution line (the fitted constant, then its spread), each over its
// column.
inline constexpr std::string_view kFittedConstantHeader = "  C.C(fit) +- (mmA)";

// The header of a solution list; with the fitted constant's columns.
inline std::string solutionHeader(bool cameraConstantFitted) {
    std::string header(kSolutionHeader);
    if (cameraConstantFitted) header += kFittedConstantHeader;
    return header;
}

// h, k, l, d and Dcalc through masks that begin with blanks, joined as they are.
std::string candidateLine(const IndexCandidate& row);

// The lines of a whole candidate list, each the same as candidateLine.
std::vector<std::string> candidateLines(const std::vector<IndexCandidate>& rows);

// The eighteen right-aligned fields of a solution, in header order.
std::string solutionLine(const SolutionRow& row);

// The lines of a whole solution list: the same as solutionLine for each row,
// with the columns that repeat (indices, D1c, D2c) formatted once per value.
std::vector<std::string> solutionLines(const std::vector<SolutionRow>& rows);

}  // namespace quarlo
