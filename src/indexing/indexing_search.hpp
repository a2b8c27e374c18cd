#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "crystal/main_state.hpp"
#include "indexing/zone_axis.hpp"

namespace quarlo {

// Capacities of the three tables kept in MainState.
inline constexpr std::size_t kD1CandidateCapacity = 2000;
inline constexpr std::size_t kD2CandidateCapacity = 1000;
inline constexpr std::size_t kIndexSolutionCapacity = 1001;

// A candidate reflection with its spacing d (A) and camera distance (mm).
struct CandidateRow {
    int16_t h = 0, k = 0, l = 0;
    float d = 0;
    float Dcalc = 0;
};

// An accepted pair g1, g2 with everything its list line shows.
struct SolutionRow {
    ZoneAxis zone;                              // reduced g1 x g2
    IndexCandidate g1;                          // Dcalc is D1c
    IndexCandidate g2;                          // Dcalc is D2c
    float D12c = 0;                             // camera distance of g2 - g1 (mm)
    float theta = 0;                            // angle between g1 and g2 (degrees)
    float ratio1 = 0, ratio2 = 0, ratio12 = 0;  // D1/D1c, D2/D2c, D1D2/D12c
    float devAbs = 0;                           // misfit of the absolute distances (%)
    float devSim = 0;                           // misfit of the triangle's shape (%)
};

// Everything a search shows: the rows, their list lines, the two counts and,
// when something was cut short or refused, a notice for the user.
struct IndexingResult {
    std::vector<CandidateRow> d1Candidates, d2Candidates;
    std::vector<SolutionRow> solutions;
    std::vector<std::string> d1Lines, d2Lines, solutionLines;
    std::string d1Count, d2Count;
    bool incomplete = false;  // a table was full and further entries were dropped
    std::string notice;       // empty when there is nothing to say
};

// The zone-axis indexing search over D1, D2, D1D2, Derror, RError, Cconst,
// HKLMax, Lattice and the reciprocal cell of the state. Replaces the tables
// D1Candidate, D2Candidate and IndexSolution, which stay for choosing a
// solution later. Never throws for any values of the inputs.
IndexingResult Calcbegin(MainState& state);

}  // namespace quarlo
