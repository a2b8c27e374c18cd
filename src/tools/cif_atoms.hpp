#pragma once

#include <array>
#include <string>

#include <gemmi/cifdoc.hpp>
#include <gemmi/symmetry.hpp>

#include "crystal/crystal_atoms.hpp"

namespace quarlo {

// The atoms of a CIF block, or none and a note that says why.
struct CifAtomsResult {
    CrystalAtoms atoms;
    std::string note;  // empty when the atoms were read or the block has none
};

// Reads the block's atom sites (_atom_site_label, _type_symbol, _fract_x/y/z,
// _occupancy, _U_iso_or_equiv or _B_iso_or_equiv, and the anisotropic U of
// _atom_site_aniso_, averaged to Uiso) with the operations of `group`. The
// element comes from the type symbol, else from the label. A site without a
// displacement parameter, or with one that is negative or not a number,
// takes kDefaultBIso. Refused as a whole, with a note: a site without a
// finite position, without an element that has an electron scattering
// factor, or with an occupancy that is negative or not a number.
CifAtomsResult readCifAtoms(const gemmi::cif::Block& block, const gemmi::SpaceGroup& group,
                            const std::array<double, 6>& cell, std::string source);

}  // namespace quarlo
