#pragma once

#include <complex>
#include <memory>
#include <span>
#include <vector>

#include "crystal/crystal_atoms.hpp"
#include "crystal/unit_cell.hpp"

namespace quarlo {

// Two images of one site closer than this (A) are one position: the site
// lies on a special position. Wide enough for coordinates rounded to a few
// decimals, narrow enough to keep the split halves of a disordered site.
inline constexpr double kSamePositionDistance = 0.1;

// Every site of the cell: the images of each site of the asymmetric unit
// under the operations, wrapped into [0, 1), each position once, in the
// order of the sites and then of the operations. Operations that are not
// x,y,z triplets are skipped.
std::vector<AtomSite> cellSites(const CrystalAtoms& atoms, const UnitCell& cell);

// Kinematic structure factors of a crystal from its atoms:
// F(hkl) = sum over the cell's sites of occupancy f(s) exp(-B s^2)
// exp(2 pi i (h x + k y + l z)), with s = sin(theta)/lambda = d*/2 and f the
// electron scattering factors of International Tables C 4.3.2.2 (gemmi's
// table, in A). Built once for a crystal, it gives each F quickly: the
// centring's part of the sum is taken exactly, once, and sites of one
// element, occupancy and B share their scattering factor.
class StructureFactors {
  public:
    StructureFactors(const CrystalAtoms& atoms, const UnitCell& cell);
    ~StructureFactors();
    StructureFactors(const StructureFactors&) = delete;
    StructureFactors& operator=(const StructureFactors&) = delete;

    std::complex<double> of(int h, int k, int l);
    // |F|^2.
    double intensity(int h, int k, int l) { return std::norm(of(h, k, l)); }
    std::size_t siteCount() const;

  private:
    struct Calculator;
    std::unique_ptr<Calculator> calculator_;
};

// Intensities relative to the strongest of them (100); all 0 when every one
// is 0.
std::vector<float> relativeIntensities(std::span<const double> intensities);

// A reflection whose intensity lies below 1e-4 of the strongest: the atoms
// forbid it although the space group may allow it.
inline constexpr float kAtomsForbiddenRelative = 0.01f;  // on the scale of 100
inline bool forbiddenByAtoms(float relativeIntensity) {
    return relativeIntensity < kAtomsForbiddenRelative;
}

}  // namespace quarlo
