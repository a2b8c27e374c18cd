#pragma once

#include <array>
#include <string>
#include <vector>

namespace quarlo {

// The displacement parameter B (A^2) of a site whose file gives none.
inline constexpr double kDefaultBIso = 0.5;
// B = 8 pi^2 Uiso.
inline constexpr double kBPerU = 8 * 3.141592653589793 * 3.141592653589793;

// One site of the asymmetric unit as a structure file gives it.
struct AtomSite {
    std::string label;              // the file's site label, e.g. "Si1"
    std::string element;            // element symbol, e.g. "Si", "O"
    std::array<double, 3> fract{};  // fractional position in the cell's axes
    double occupancy = 1;
    double bIso = kDefaultBIso;     // B = 8 pi^2 Uiso (A^2); anisotropic U averaged
    friend bool operator==(const AtomSite&, const AtomSite&) = default;
};

// The atoms of a crystal: the asymmetric unit, the space group's operations
// that make the rest of the cell from it (as x,y,z triplets, the centring
// translations included), and where they were read. No sites: atoms unknown.
struct CrystalAtoms {
    std::vector<AtomSite> sites;
    std::vector<std::string> operations;
    std::string source;  // the file name, e.g. "silicon.cif"

    bool known() const { return !sites.empty(); }
    friend bool operator==(const CrystalAtoms&, const CrystalAtoms&) = default;
};

// What the window says of the atoms: "atoms: 1 site from silicon.cif", or
// "atoms: none".
std::string atomsSummary(const CrystalAtoms& atoms);

}  // namespace quarlo
