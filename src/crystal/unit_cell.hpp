#pragma once

namespace quarlo {

// The direct cell as typed and the reciprocal cell derived from it: all that
// the metric functions read. The main state holds one; the computations take
// it by value or reference without the rest of the state.
struct UnitCell {
    // Direct cell (A, degrees) with the cosines and sines of its angles.
    double CellA = 0, CellB = 0, CellC = 0;
    double CellAlpha = 0, CellBeta = 0, CellGamma = 0;
    double CosAlpha = 0, CosBeta = 0, CosGamma = 0;
    double SinAlpha = 0, SinBeta = 0, SinGamma = 0;
    double CellVol = 0;

    // Reciprocal cell of the last accepted direct cell.
    double AStar = 0, BStar = 0, CStar = 0;
    double AlphaStar = 0, BetaStar = 0, GammaStar = 0;
    double CosAlphaStar = 0, CosBetaStar = 0, CosGammaStar = 0;
    double SinAlphaStar = 0, SinBetaStar = 0, SinGammaStar = 0;
};

}  // namespace quarlo
