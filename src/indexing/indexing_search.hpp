#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "crystal/main_state.hpp"
#include "crystal/unit_cell.hpp"
#include "indexing/zone_axis.hpp"

namespace quarlo {

// Capacities of the candidate and solution tables.
inline constexpr std::size_t kD1CandidateCapacity = 2000;
inline constexpr std::size_t kD2CandidateCapacity = 1000;
inline constexpr std::size_t kIndexSolutionCapacity = 1001;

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
    // Only from the search without a camera constant: the constant that fits
    // the three distances best and how far the constant of any one distance
    // alone lies from it (mm A).
    float cameraConstant = 0;
    float cameraConstantSpread = 0;
};

// What a search reads: the crystal's cell and lattice letter, the observed
// distances and tolerances, the camera constant and the index margin.
struct IndexingInput {
    UnitCell cell;
    char Lattice = 'P';
    float D1 = 0, D2 = 0, D1D2 = 0;  // observed distances (mm)
    float Derror = 0;                // distance tolerance (mm)
    float RError = 10;               // ratio tolerance (%)
    float Cconst = 0;                // camera constant (mm A)
    int16_t HKLMax = 3;
};

// The search input held by the main state.
IndexingInput indexingInput(const MainState& state);

// Everything a search shows: the candidate and solution tables (kept for
// choosing a solution later), the solution rows, their list lines, the two
// counts and, when something was cut short or refused, a notice for the user.
struct IndexingResult {
    std::vector<IndexCandidate> d1Candidates, d2Candidates;
    std::vector<IndexSolutionEntry> solutionTable;  // line n of the list is entry n - 1
    std::vector<SolutionRow> solutions;
    std::vector<std::string> d1Lines, d2Lines, solutionLines;
    std::string d1Count, d2Count;
    bool incomplete = false;  // a table was full and further entries were dropped
    bool cameraConstantFitted = false;  // searched without a camera constant
    std::string notice;       // empty when there is nothing to say
};

// The zone-axis indexing search. Never throws for any values of the inputs.
IndexingResult Calcbegin(const IndexingInput& input);

}  // namespace quarlo
