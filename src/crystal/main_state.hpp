#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "crystal/crystal.hpp"
#include "crystal/crystal_atoms.hpp"
#include "crystal/microscope.hpp"
#include "crystal/unit_cell.hpp"

namespace quarlo {

// Degrees-to-radians factor of every angle conversion: the float nearest
// 3.14159 / 180, deliberately not the exact pi / 180.
inline constexpr float kRd = 0.0174532778f;

// Image magnification used when no parameter file gives one (mm per pixel).
inline constexpr float kDefaultImageMag = 0.01643f;

// A candidate reflection of the indexing search: indices, its spacing d (A)
// and its camera distance Dcalc (mm).
struct IndexCandidate {
    int16_t h = 0, k = 0, l = 0;
    float d = 0;
    float Dcalc = 0;
};

// An accepted pair of the indexing search: the candidate numbers of g1 and g2
// (counted from 1 as in the lists), the angle between them (degrees) and the
// distance between the two spots (mm); the camera constant fitted to the
// pair by the search without a camera constant (0 from the ordinary search).
struct IndexSolutionEntry {
    int16_t g1 = 0, g2 = 0;
    float theta = 0;
    float D12c = 0;
    float fittedCconst = 0;
};

// The one record of shared values, owned by the main window and read and
// written by every window. A default-constructed record holds the values the
// program has right after start-up (tables filled, cell empty).
struct MainState : UnitCell {
    MainState();

    // The cell, lattice, space group and axis setting as one value.
    Crystal crystal() const { return {static_cast<const UnitCell&>(*this), Lattice, SGNo, AxisSet}; }
    // The wavelength, camera length and camera constant as one value.
    Microscope microscope() const { return {Ramda, Clength, Cconst}; }
    // The camera constant the calculated pattern is drawn at: the one fitted
    // to the chosen solution while there is one, else Cconst.
    float patternCconst() const { return FittedCconst > 0 ? FittedCconst : Cconst; }
    // The camera length that goes with it (the spots are placed by it).
    float patternClength() const {
        return FittedCconst > 0 && Ramda != 0 ? FittedCconst / Ramda : Clength;
    }

    // Microscope constants.
    float Ramda = 0.0251f;             // electron wavelength (A)
    float Clength = 20.4f / 0.0251f;   // camera length (mm)
    float Cconst = 20.4f;              // camera constant (mm A)
    // Camera constant fitted to the chosen solution by the search without a
    // camera constant (mm A); 0 while the pattern is drawn at Cconst.
    float FittedCconst = 0;

    // Observed distances and tolerances of the indexing search (mm, %).
    float D1 = 0;
    float D2 = 0;
    float D1D2 = 0;
    float Derror = 0;
    float RError = 10;

    // Zone axis and display settings of the calculated pattern.
    float U = 0;
    float V = 0;
    float W = 0;
    float DispMax = 0;           // radius of the shown area (mm)
    float Rangle = 0;            // in-plane rotation (rad)
    float AngleObserved = 0;     // direction of observed spot 1 (rad)
    float Smax = 0.02f;          // largest excitation error drawn (1/A)
    float Iangle = 0.005f;       // beam convergence angle (rad)
    float Rd = kRd;
    float Psize = 0.015f;        // spot size, fraction of the shown area
    int16_t HKLMax = 3;          // margin of the index bounds
    float HOLZMax = 10;          // largest Laue-zone number drawn
    float ImageMag = kDefaultImageMag;   // magnification in use (mm per pixel)
    float ImageMagO = kDefaultImageMag;  // stored magnification
    float H0 = 0;                // reference reciprocal vector of the zone
    float K0 = 0;
    float L0 = 0;
    int16_t IPatternDisp = 0;    // 0: opened by "Pattern", 1: by the solution list
    int16_t ImageUsed = 0;       // non-zero while D1, D2, D1D2 come from the image

    // Lattice letter, space group and axis setting.
    char Lattice = 'P';
    int16_t SGNo = 0;
    std::string AxisSet = "abc";
    std::array<std::string_view, 231> SGSymbol{};  // indexed 1 to 230
    std::array<std::string_view, 231> SGSystem{};  // indexed 1 to 230

    float Dmin = 1;  // smallest d listed by the reflection list (A)

    // Indices of the two spots of the chosen indexing solution.
    float Spot1H = 0, Spot1K = 0, Spot1L = 0;
    float Spot2H = 0, Spot2K = 0, Spot2L = 0;

    // d-value calculator: typed indices and the values of the last conversion.
    int16_t CalcH = 0, CalcK = 0, CalcL = 0;
    float CalcD = 0, CalcDStar = 0, CalcTheta = 0, CalcTwoTheta = 0;

    // Angle calculator: the two typed index triples.
    std::array<float, 3> AngVec1{};
    std::array<float, 3> AngVec2{};

    // Tables of the last indexing search, kept for choosing a solution later:
    // candidate n is entry n - 1; solution line n of the list is entry n.
    std::vector<IndexCandidate> D1Candidate;
    std::vector<IndexCandidate> D2Candidate;
    std::vector<IndexSolutionEntry> IndexSolution;

    std::string CellFilePath;  // the cell parameter file last chosen

    // The atoms of the crystal, kept from an imported CIF; a typed cell or a
    // loaded cell file forgets them.
    CrystalAtoms Atoms;
};

}  // namespace quarlo
