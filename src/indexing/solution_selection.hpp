#pragma once

#include <optional>
#include <vector>

#include "crystal/main_state.hpp"
#include "crystal/unit_cell.hpp"
#include "indexing/zone_axis.hpp"

namespace quarlo {

// The two reflections of one solution line and their reduced zone axis.
struct ChosenSolution {
    float Spot1H = 0, Spot1K = 0, Spot1L = 0;  // g1
    float Spot2H = 0, Spot2K = 0, Spot2L = 0;  // g2
    ZoneAxis zone;                             // g1 x g2 reduced; 0 0 0 for parallel spots
    float fittedCconst = 0;  // the constant the pair was found with; 0: the typed one
};

// Solution line `line` (counted from 0) of the last search; nothing when the
// line or one of its candidate numbers (counted from 1) is not in the tables.
std::optional<ChosenSolution> chosenSolution(const std::vector<IndexCandidate>& d1Candidates,
                                             const std::vector<IndexCandidate>& d2Candidates,
                                             const std::vector<IndexSolutionEntry>& solutions,
                                             int line);

// Makes the chosen solution's spots and zone axis the current ones of
// anything that holds them as Spot1H ... Spot2L and U, V, W (the state, a
// pattern's input).
template <typename Target>
void takeChosenSolution(const ChosenSolution& chosen, Target& target) {
    target.Spot1H = chosen.Spot1H;
    target.Spot1K = chosen.Spot1K;
    target.Spot1L = chosen.Spot1L;
    target.Spot2H = chosen.Spot2H;
    target.Spot2K = chosen.Spot2K;
    target.Spot2L = chosen.Spot2L;
    target.U = chosen.zone.u;
    target.V = chosen.zone.v;
    target.W = chosen.zone.w;
}

// What the rotation of a chosen solution depends on.
struct MatchRotationInput {
    UnitCell cell;
    float U = 0, V = 0, W = 0;                 // zone axis
    float Spot1H = 0, Spot1K = 0, Spot1L = 0;  // g1
    float AngleObserved = 0;                   // direction of spot 1 on the image (rad)
    float Cconst = 0;                          // camera constant (mm A)
};

MatchRotationInput matchRotationInput(const MainState& state);

// The reference reflection of the zone axis and the rotation that puts g1 at
// AngleObserved in the calculated pattern.
struct MatchedRotation {
    float H0 = 0, K0 = 0, L0 = 0;
    float Rangle = 0;  // rad
};

// The in-plane angle of g1 from the reference reflection, from the triangle
// of g1, the reference and their difference (as the pattern places its
// spots), less AngleObserved. Nothing when the zone axis, g1 or the
// reference has no length, g1 lies along the zone axis, or an index or the
// result is out of range: then no rotation is defined.
std::optional<MatchedRotation> MatchRotation(const MatchRotationInput& input);

}  // namespace quarlo
