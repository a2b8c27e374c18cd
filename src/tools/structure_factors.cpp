/*
 * Expands a crystal's asymmetric-unit atoms into every site of the cell and sums their kinematic
 * structure factors. Operation triplets are parsed once, and the identity is used when none parse.
 * Each image of a site is wrapped into [0, 1) and dropped when it lies within
 * kSamePositionDistance of an earlier image of the same site. The Calculator, built by the
 * StructureFactors constructor, groups sites of one element, occupancy and B into shared
 * scattering factors and keeps one position per set of centring-related images. It also
 * precomputes the 24 roots of unity, so each later of() call only sums over the prepared
 * positions.
 */
#include "tools/structure_factors.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include <gemmi/c4322.hpp>
#include <gemmi/symmetry.hpp>
#include <gemmi/unitcell.hpp>

namespace quarlo {
namespace {

constexpr double kTwoPi = 2 * 3.141592653589793;
constexpr int kDen = gemmi::Op::DEN;  // translations come in 1/24ths

gemmi::UnitCell gemmiCell(const UnitCell& cell) {
    return gemmi::UnitCell(cell.CellA, cell.CellB, cell.CellC, cell.CellAlpha, cell.CellBeta,
                           cell.CellGamma);
}

// Reduces a coordinate into [0, 1): 1.25 becomes 0.25 and -0.25 becomes 0.75.
double wrapped(double x) {
    const double w = x - std::floor(x);
    return w >= 1 ? 0 : w;  // a tiny negative x rounds up to 1
}

// A triplet that fails to parse is dropped without notice. If none remain, the identity alone is
// used, so every site still yields at least itself.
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

bool samePosition(const gemmi::UnitCell& cell, const std::array<double, 3>& a,
                  const std::array<double, 3>& b) {
    const gemmi::Fractional fa(a[0], a[1], a[2]), fb(b[0], b[1], b[2]);
    // Compares squared lengths, which avoids a square root; the distance comes from the cell
    // metric, so the threshold is in A rather than in fractions of an axis.
    return cell.distance_sq(fa, fb) < kSamePositionDistance * kSamePositionDistance;
}

std::vector<AtomSite> cellSitesIn(const CrystalAtoms& atoms, const std::vector<gemmi::Op>& ops,
                                  const gemmi::UnitCell& cell) {
    std::vector<AtomSite> all;
    for (const AtomSite& site : atoms.sites) {
        // Marks where this site's images begin, so duplicates are looked for only among images of
        // the same site. Close images of two different asymmetric-unit sites are therefore both
        // kept.
        const std::size_t first = all.size();
        for (const gemmi::Op& op : ops) {
            const std::array<double, 3> image = op.apply_to_xyz(site.fract);
            const std::array<double, 3> position = {wrapped(image[0]), wrapped(image[1]),
                                                    wrapped(image[2])};
            const bool seen =
                std::any_of(all.begin() + static_cast<std::ptrdiff_t>(first), all.end(),
                            [&](const AtomSite& other) {
                                return samePosition(cell, position, other.fract);
                            });
            if (seen) continue;
            // The copy keeps element, occupancy and B; only the coordinates are replaced by the
            // wrapped image.
            AtomSite copy = site;
            copy.fract = position;
            all.push_back(copy);
        }
    }
    return all;
}

// The pure translations among the operations (the identity's included): the
// centring of the lattice, in 1/24ths.
std::vector<gemmi::Op::Tran> centringTranslations(const std::vector<gemmi::Op>& ops) {
    std::vector<gemmi::Op::Tran> translations;
    for (const gemmi::Op& op : ops)
        if (op.rot == gemmi::Op::identity().rot &&
            std::find(translations.begin(), translations.end(), op.tran) == translations.end())
            translations.push_back(op.tran);
    // Reached when no parsed operation has the identity rotation; a zero translation keeps the
    // centring's sum at one term of 1.
    if (translations.empty()) translations.push_back({0, 0, 0});
    return translations;
}

}  // namespace

std::vector<AtomSite> cellSites(const CrystalAtoms& atoms, const UnitCell& cell) {
    return cellSitesIn(atoms, parsedOperations(atoms.operations), gemmiCell(cell));
}

// The cell's sites reduced by the centring: F(hkl) is the centring's sum
// times the sum over one site of each set of centring-related images. Sites
// of one element, occupancy and B share their scattering factor.
struct StructureFactors::Calculator {
    struct Kind {
        // f(s) is the sum over i of a_i exp(-b_i s^2). Multiplying by occupancy and by exp(-B s^2)
        // is the same as scaling each a_i and adding B to each b_i, so one set of five terms
        // serves the whole kind.
        std::array<double, 5> a{}, b{};  // occupancy times a_i; b_i + B
    };
    struct Position {
        std::array<double, 3> fract{};
        std::size_t kind = 0;
    };

    gemmi::UnitCell cell;
    std::vector<Kind> kinds;
    std::vector<Position> positions;
    std::vector<gemmi::Op::Tran> centring;
    // Indexed by (h t_x + k t_y + l t_z) mod 24 for a centring translation t.
    std::array<std::complex<double>, kDen> roots{};  // exp(2 pi i n / 24)
    // Counts every image in the cell, including those later folded away by the centring.
    std::size_t siteCount = 0;
    // Sized once in the constructor, so of() does not allocate.
    std::vector<std::complex<double>> kindSums;     // work space of one reflection

    Calculator(const CrystalAtoms& atoms, const UnitCell& unitCell) : cell(gemmiCell(unitCell)) {
        const std::vector<gemmi::Op> ops = parsedOperations(atoms.operations);
        centring = centringTranslations(ops);
        for (int n = 0; n < kDen; ++n) roots[static_cast<std::size_t>(n)] = std::polar(1.0, kTwoPi * n / kDen);

        struct KindKey {
            gemmi::El element;
            double occupancy, b;
        };
        std::vector<KindKey> keys;
        for (const AtomSite& site : atoms.sites) {
            const gemmi::Element element(site.element);
            // Sites with an unknown element, or one missing from the table, are left out entirely,
            // including from siteCount.
            if (element == gemmi::El::X || !gemmi::C4322<double>::has(element)) continue;
            const KindKey key{element.elem, site.occupancy, site.bIso};
            auto found = std::find_if(keys.begin(), keys.end(), [&](const KindKey& k) {
                // Exact equality: occupancies or B values that differ in any digit make separate
                // kinds.
                return k.element == key.element && k.occupancy == key.occupancy && k.b == key.b;
            });
            if (found == keys.end()) {
                const auto& coef = gemmi::C4322<double>::get(element.elem);
                Kind kind;
                for (int i = 0; i < 5; ++i) {
                    kind.a[static_cast<std::size_t>(i)] = site.occupancy * coef.a(i);
                    kind.b[static_cast<std::size_t>(i)] = coef.b(i) + site.bIso;
                }
                kinds.push_back(kind);
                keys.push_back(key);
                found = keys.end() - 1;
            }
            // keys and kinds are always pushed together, so an index into keys is also an index
            // into kinds.
            const std::size_t kind = static_cast<std::size_t>(found - keys.begin());

            // The site's images; of those the centring relates, one.
            CrystalAtoms one;
            one.sites = {site};
            // A one-site crystal gives exactly this site's images.
            const std::vector<AtomSite> images = cellSitesIn(one, ops, cell);
            siteCount += images.size();
            const std::size_t first = positions.size();
            for (const AtomSite& image : images) {
                // Drops an image that some kept image of this site reaches by a centring
                // translation. In a body-centred cell with translation (12,12,12)/24,
                // (0.6,0.6,0.6) is dropped once (0.1,0.1,0.1) is kept.
                const bool related = std::any_of(
                    positions.begin() + static_cast<std::ptrdiff_t>(first), positions.end(),
                    [&](const Position& p) {
                        for (const gemmi::Op::Tran& t : centring) {
                            const std::array<double, 3> moved = {
                                wrapped(p.fract[0] + double(t[0]) / kDen),
                                wrapped(p.fract[1] + double(t[1]) / kDen),
                                wrapped(p.fract[2] + double(t[2]) / kDen)};
                            if (samePosition(cell, moved, image.fract)) return true;
                        }
                        return false;
                    });
                if (!related) positions.push_back({image.fract, kind});
            }
        }
        kindSums.resize(kinds.size());
    }

    std::complex<double> of(int h, int k, int l) {
        if (positions.empty()) return 0;
        // The centring's sum, exactly: every translation is a multiple of 1/24.
        std::complex<double> centred = 0;
        for (const gemmi::Op::Tran& t : centring) {
            // Integer arithmetic keeps the phase exact. The C++ remainder can be negative, so it
            // is shifted into 0..23 below.
            const long n = (long{h} * t[0] + long{k} * t[1] + long{l} * t[2]) % kDen;
            centred += roots[static_cast<std::size_t>(n < 0 ? n + kDen : n)];
        }
        // A reflection the centring forbids gets an exact 0 rather than rounding noise. For body
        // centring, h+k+l odd gives n = 12, so 1 + (-1) = 0.
        if (std::norm(centred) < 1e-20) return 0;
        std::fill(kindSums.begin(), kindSums.end(), std::complex<double>(0));
        for (const Position& p : positions) {
            const double phase = kTwoPi * (h * p.fract[0] + k * p.fract[1] + l * p.fract[2]);
            kindSums[p.kind] += std::complex<double>(std::cos(phase), std::sin(phase));
        }
        // (sin(theta)/lambda)^2, the s^2 in the exponents.
        const double stol2 = cell.calculate_stol_sq({h, k, l});
        std::complex<double> sum = 0;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            double f = 0;
            for (std::size_t j = 0; j < 5; ++j) f += kinds[i].a[j] * std::exp(-kinds[i].b[j] * stol2);
            sum += f * kindSums[i];
        }
        // The factored form: centring sum times the sum over the kept positions.
        return centred * sum;
    }
};

StructureFactors::StructureFactors(const CrystalAtoms& atoms, const UnitCell& cell)
    : calculator_(std::make_unique<Calculator>(atoms, cell)) {}

StructureFactors::~StructureFactors() = default;

std::complex<double> StructureFactors::of(int h, int k, int l) {
    return calculator_->of(h, k, l);
}

std::size_t StructureFactors::siteCount() const {
    return calculator_->siteCount;
}

// Non-finite values give 0 and do not take part in the maximum. Since the maximum starts at 0,
// every output is 0 when no value is positive. For example, {50, 200, NaN} gives {25, 100, 0}.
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
