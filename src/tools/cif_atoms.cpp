/*
 * Turns the atom-site loop of a CIF block into CrystalAtoms. Each row gets an element from its
 * type symbol or label, a fractional position, an occupancy and a B from U or B. A second pass
 * over the aniso loop then overwrites B for sites whose label matches. The first unusable site
 * stops the read with a note and no atoms; the group's operations are added only once rows have
 * been read.
 */
#include "tools/cif_atoms.hpp"

#include <cmath>
#include <optional>

#include <gemmi/c4322.hpp>
#include <gemmi/elem.hpp>
#include <gemmi/numb.hpp>
#include <gemmi/small.hpp>

namespace quarlo {
namespace {

namespace cif = gemmi::cif;

// A number of the row, or nothing when the column is absent or the value is
// null ('?' or '.').
std::optional<double> optionalNumber(const cif::Table::Row& row, int column) {
    // has2 is false for an absent optional column and for a null value; text that is no number
    // comes back as NaN, which callers test with isfinite.
    if (!row.has2(static_cast<size_t>(column))) return std::nullopt;
    return cif::as_number(row[static_cast<size_t>(column)]);
}

// Ueq = 1/3 sum_ij U_ij a*_i a*_j (a_i . a_j): the mean of the principal
// displacements of the anisotropic U as a CIF gives it.
double equivalentU(const std::array<double, 6>& cell, const std::array<double, 6>& u) {
    const double degree = 3.141592653589793 / 180;
    const gemmi::UnitCell unit(cell[0], cell[1], cell[2], cell[3], cell[4], cell[5]);
    const double ca = std::cos(cell[3] * degree), cb = std::cos(cell[4] * degree),
                 cg = std::cos(cell[5] * degree);
    const double a = cell[0], b = cell[1], c = cell[2];
    // Metric holds a_i . a_j from the lengths and angles, and gemmi supplies the reciprocal
    // lengths. For a cubic cell of 4 A, metric is 16 on the diagonal and reciprocal is 0.25, so
    // the sum reduces to U11+U22+U33, and U = (0.01, 0.02, 0.03) gives 0.02.
    const double metric[3][3] = {{a * a, a * b * cg, a * c * cb},
                                 {a * b * cg, b * b, b * c * ca},
                                 {a * c * cb, b * c * ca, c * c}};
    const double reciprocal[3] = {unit.ar, unit.br, unit.cr};
    // u holds U11 U22 U33 U12 U13 U23.
    const double tensor[3][3] = {{u[0], u[3], u[4]}, {u[3], u[1], u[5]}, {u[4], u[5], u[2]}};
    double sum = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) sum += tensor[i][j] * reciprocal[i] * reciprocal[j] * metric[i][j];
    return sum / 3;
}

// B from U, or the default where the value gives no sensible one.
double bFromU(std::optional<double> u) {
    if (!u || !std::isfinite(*u) || *u < 0) return kDefaultBIso;
    return kBPerU * *u;
}

}  // namespace

CifAtomsResult readCifAtoms(const gemmi::cif::Block& constBlock, const gemmi::SpaceGroup& group,
                            const std::array<double, 6>& cell, std::string source) {
    // gemmi's look-ups are not const; they do not change the block.
    cif::Block& block = const_cast<cif::Block&>(constBlock);
    CifAtomsResult result;
    enum { kLabel, kSymbol, kX, kY, kZ, kUiso, kBiso, kOcc };
    cif::Table table = block.find("_atom_site_", {"label", "?type_symbol", "?fract_x", "?fract_y",
                                                  "?fract_z", "?U_iso_or_equiv",
                                                  "?B_iso_or_equiv", "?occupancy"});
    std::vector<AtomSite> sites;
    for (auto row : table) {
        AtomSite site;
        site.label = cif::as_string(row[kLabel]);
        const std::string symbol =
            row.has2(kSymbol) ? cif::as_string(row[kSymbol]) : site.label;
        gemmi::SmallStructure::Site parsed;
        gemmi::split_element_and_charge(symbol, &parsed);
        const gemmi::El element = parsed.element.elem;
        if (element == gemmi::El::X || !gemmi::C4322<double>::has(element)) {
            result.note = "site " + site.label + ": '" + symbol +
                          "' names no element with an electron scattering factor";
            return result;
        }
        site.element = parsed.element.name();
        for (int axis = 0; axis < 3; ++axis) {
            const std::optional<double> x = optionalNumber(row, kX + axis);
            if (!x || !std::isfinite(*x)) {
                result.note = "site " + site.label + " has no position";
                return result;
            }
            site.fract[static_cast<size_t>(axis)] = *x;
        }
        // A missing column or a null value means full occupancy; text that is no number gives NaN
        // and is refused below.
        site.occupancy = optionalNumber(row, kOcc).value_or(1);
        if (!std::isfinite(site.occupancy) || site.occupancy < 0) {
            result.note = "site " + site.label + " has no usable occupancy";
            return result;
        }
        // A U with a value wins even when it is NaN or negative, and then takes the default
        // without looking at B. Only a null or absent U falls through to B, which is divided by
        // kBPerU so that bFromU applies the same checks and gives the B back.
        if (const std::optional<double> u = optionalNumber(row, kUiso))
            site.bIso = bFromU(u);
        else if (const std::optional<double> b = optionalNumber(row, kBiso))
            site.bIso = bFromU(*b / kBPerU);
        sites.push_back(site);
    }

    // Anisotropic displacements, where given, replace the isotropic value.
    for (auto row : block.find("_atom_site_aniso_",
                               {"label", "U_11", "U_22", "U_33", "U_12", "U_13", "U_23"})) {
        const std::string label = cif::as_string(row[0]);
        // Every site with the label is updated, duplicates included; an aniso label that names no
        // site changes nothing.
        for (AtomSite& site : sites) {
            if (site.label != label) continue;
            std::array<double, 6> u{};
            // A U that is null or no number counts as 0.
            for (size_t i = 0; i < 6; ++i) u[i] = cif::as_number(row[i + 1], 0.0);
            site.bIso = bFromU(equivalentU(cell, u));
        }
    }

    // With no rows the result has neither atoms nor a note, which means a block without atoms.
    if (sites.empty()) return result;
    result.atoms.sites = std::move(sites);
    for (const gemmi::Op& op : group.operations()) result.atoms.operations.push_back(op.triplet());
    result.atoms.source = std::move(source);
    return result;
}

}  // namespace quarlo
