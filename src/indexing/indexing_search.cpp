/*
 * Runs the zone-axis search with a known camera constant. It computes the index bounds first, then
 * the D1 and D2 candidates, then the pairs among them, and last the counts and list lines the
 * display shows. A refused range leaves every table empty but still gets a notice. A full table
 * marks the result incomplete, and the notice names each list that was cut, with its capacity.
 */
#include "indexing/indexing_search.hpp"

#include "common/number_text.hpp"
#include "indexing/candidate_search.hpp"
#include "indexing/index_bounds.hpp"
#include "indexing/indexing_lines.hpp"
#include "indexing/pair_search.hpp"
#include "indexing/reciprocal_lengths.hpp"

namespace quarlo {
namespace {

std::string tooLargeNotice() {
    return "The distances ask for too large an index range (more than " +
           std::to_string(kMaxSearchTriples) + " reflections or an index above " +
           std::to_string(kMaxIndexBound) +
           "); nothing was searched. Check D1, D2, the camera constant and HKLMax.";
}

std::string incompleteNotice(const CandidateOverflow& candidates, bool solutions) {
    std::string lists;
    // Puts a comma between names but none before the first, so one cut list reads without a
    // separator.
    const auto add = [&lists](std::string text) { lists += (lists.empty() ? "" : ", ") + text; };
    if (candidates.d1) add("candidates for D1 (" + std::to_string(kD1CandidateCapacity) + ")");
    if (candidates.d2) add("candidates for D2 (" + std::to_string(kD2CandidateCapacity) + ")");
    if (solutions) add("solutions (" + std::to_string(kIndexSolutionCapacity) + ")");
    return "Incomplete: more entries fit than the lists hold: " + lists +
           ". Enter a smaller Distance Error to narrow the search.";
}

}  // namespace

IndexingInput indexingInput(const MainState& s) {
    return {s, s.Lattice, s.D1, s.D2, s.D1D2, s.Derror, s.RError, s.Cconst, s.HKLMax};
}

IndexingResult Calcbegin(const IndexingInput& s) {
    IndexingResult result;
    const SearchBounds bounds = indexBounds(s);
    if (bounds.range == SearchRange::TooLarge) result.notice = tooLargeNotice();
    if (bounds.range == SearchRange::Ok) {
        // Wide enough for the differences g2 - g1 of the pair search too.
        const ReciprocalLengths lengths(s.cell, 2 * bounds.Hm, 2 * bounds.Km, 2 * bounds.Lm);
        // Must run before findSolutions, which pairs only the entries this call puts into
        // result.d1Candidates and d2Candidates.
        const CandidateOverflow overflow = findCandidates(s, bounds, lengths, result);
        const bool solutionsOverflow = findSolutions(s, lengths, result);
        // The solution notice replaces nothing useful: the too-large notice and this branch cannot
        // both occur, since a refused range skips the search.
        if (overflow.d1 || overflow.d2 || solutionsOverflow) {
            result.incomplete = true;
            result.notice = incompleteNotice(overflow, solutionsOverflow);
        }
    }

    // Counts and lines are built on every path, so an undefined or refused search still shows zero
    // counts and empty lists.
    result.d1Count = spacedText(static_cast<double>(result.d1Candidates.size()));
    result.d2Count = spacedText(static_cast<double>(result.d2Candidates.size()));
    result.d1Lines = candidateLines(result.d1Candidates);
    result.d2Lines = candidateLines(result.d2Candidates);
    result.solutionLines = solutionLines(result.solutions);
    return result;
}

}  // namespace quarlo
