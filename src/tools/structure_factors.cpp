#include "tools/structure_factors.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include <gemmi/c4322.hpp>
#include <gemmi/sfcalc.hpp>
#include <gemmi/small.hpp>
#include <gemmi/symmetry.hpp>
#include <gemmi/unitcell.hpp>

namespace quarlo {
namespace {

gemmi::UnitCell gemmiCell(const UnitCell& cell) {
    return gemmi::UnitCell(cell.CellA, cell.CellB, cell.CellC, cell.CellAlpha, cell.CellBeta,
                           cell.CellGamma);
}

double wrapped(double x) {
    const double w = x - std::floor(x);
    return w >= 1 ? 0 : w;  // a tiny negative x rounds up to 1
}

std::vector<gemmi::Op> parsedOperations(const std::vector<std::string>& triplets) {
    std::vector<gemmi::Op> ops;
    for (const std::string& triplet : triplets) {
        try {
            ops.push_back(gemmi::parse_triplet(triplet));
        } catch (const std::exception&) {
            // not an operation: skipped
        }
    }
    if (ops.empty()) ops.push_back(gemmi::Op::identity());
    return ops;
}

std::vector<AtomSite> cellSitesIn(const CrystalAtoms& atoms, const gemmi::UnitCell& cell) {
    const std::vector<gemmi::Op> ops = parsedOperations(atoms.operations);
    const double limit = kSamePositionDistance * kSamePositionDistance;
    std::vector<AtomSite> all;
    for (const AtomSite& site : atoms.sites) {
        const std::size_t first = all.size();
        for (const gemmi::Op& op : ops) {
            const std::array<double, 3> image = op.apply_to_xyz(site.fract);
            const gemmi::Fractional position(wrapped(image[0]), wrapped(image[1]),
                                             wrapped(image[2]));
            const bool seen = std::any_of(all.begin() + static_cast<std::ptrdiff_t>(first),
                                          all.end(), [&](const AtomSite& other) {
                                              const gemmi::Fractional at(other.fract[0],
                                                                         other.fract[1],
                                                                         other.fract[2]);
                                              return cell.distance_sq(position, at) < limit;
                                          });
            if (seen) continue;
            AtomSite copy = site;
            copy.fract = {position.x, position.y, position.z};
            all.push_back(copy);
        }
    }
    return all;
}

}  // namespace

std::vector<AtomSite> cellSites(const CrystalAtoms& atoms, const UnitCell& cell) {
    return cellSitesIn(atoms, gemmiCell(cell));
}

// gemmi's calculator over a small structure that holds every site of the
// cell and no cell images, so that each position counts once.
struct StructureFactors::Calculator {
    Calculator(const CrystalAtoms& atoms, const UnitCell& unitCell)
        : cell(gemmiCell(unitCell)), calculator(cell) {
        for (const AtomSite& site : cellSitesIn(atoms, cell)) {
            const gemmi::Element element(site.element);
            if (element == gemmi::El::X || !gemmi::C4322<double>::has(element)) continue;
            gemmi::SmallStructure::Site s;
            s.label = site.label;
            s.element = element;
            s.fract = gemmi::Fractional(site.fract[0], site.fract[1], site.fract[2]);
            s.occ = site.occupancy;
            s.u_iso = site.bIso / kBPerU;
            structure.sites.push_back(s);
        }
        structure.cell = cell;
    }

    gemmi::UnitCell cell;
    gemmi::SmallStructure structure;
    gemmi::StructureFactorCalculator<gemmi::C4322<double>> calculator;
};

StructureFactors::StructureFactors(const CrystalAtoms& atoms, const UnitCell& cell)
    : calculator_(std::make_unique<Calculator>(atoms, cell)) {}

StructureFactors::~StructureFactors() = default;

std::complex<double> StructureFactors::of(int h, int k, int l) {
    if (calculator_->structure.sites.empty()) return 0;
    return calculator_->calculator.calculate_sf_from_small_structure(calculator_->structure,
                                                                    {h, k, l});
}

std::size_t StructureFactors::siteCount() const {
    return calculator_->structure.sites.size();
}

std::vector<float> relativeIntensities(std::span<const double> intensities) {
    double strongest = 0;
    for (const double i : intensities)
        if (std::isfinite(i)) strongest = std::max(strongest, i);
    std::vector<float> relative;
    relative.reserve(intensities.size());
    for (const double i : intensities)
        relative.push_back(strongest > 0 && std::isfinite(i) ? static_cast<float>(100 * i / strongest)
                                                             : 0.0f);
    return relative;
}

}  // namespace quarlo
