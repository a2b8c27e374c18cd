/*
 * Checks the structure-factor calculator against formulas worked out by hand and against gemmi's
 * own calculator, using the example CIF files. Each test loads a Structure with example(), builds
 * StructureFactors from its atoms and cell, then compares of(), intensity(), siteCount() or
 * cellSites() with the expected values. Tolerances are relative, 1e-9 of the magnitude, with a
 * floor of 1 wherever F may be near zero. The last test checks how relativeIntensities scales a
 * list and where forbiddenByAtoms draws its line.
 */
#include "tools/structure_factors.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <filesystem>

#include <gemmi/c4322.hpp>
#include <gemmi/sfcalc.hpp>

#include "crystal/cell_metric.hpp"
#include "tools/cif_file.hpp"

namespace quarlo {
namespace {

// Used both in the phase of the diamond basis and in the conversion B = 8 pi^2 U between
// displacement parameters.
constexpr double kPi = 3.141592653589793;

// The cell and the atoms read from one example file; the cell stays default-constructed when the
// read fails.
struct Structure {
    UnitCell cell;
    CrystalAtoms atoms;
};

// The checks use EXPECT rather than ASSERT, so a file that fails to read marks the test failed but
// still returns a Structure, with a default cell and whatever atoms the read gave.
Structure example(const char* file) {
    const CifReadResult read = readCifFile(std::filesystem::path(QUARLO_EXAMPLES_DIR) / file);
    EXPECT_TRUE(read.data) << read.error;
    EXPECT_TRUE(read.atoms.known()) << read.atomsNote;
    Structure s;
    if (read.data) {
        // setCell turns the CIF cell parameters into the UnitCell that StructureFactors and
        // cellSites take, and reports success as a bool.
        EXPECT_TRUE(setCell(s.cell, read.data->cell));
    }
    s.atoms = read.atoms;
    return s;
}

// Silicon's electron scattering factor, with the five Gaussians of
// International Tables C table 4.3.2.2 typed here from the table.
double siliconF(double stol2) {
    // The b coefficients are in square angstroms and multiply stol2 = (sin theta / lambda)^2, so
    // each term is dimensionless.
    const double a[5] = {0.2519, 0.6372, 1.3795, 2.5082, 1.05};
    const double b[5] = {0.3075, 2.0174, 9.6746, 29.3744, 80.4732};
    double f = 0;
    for (int i = 0; i < 5; ++i) f += a[i] * std::exp(-b[i] * stol2);
    return f;
}

TEST(StructureFactors, SiliconAsTheDiamondStructureGivesIt) {
    Structure si = example("silicon.cif");
    StructureFactors sf(si.atoms, si.cell);
    // One site on a special position of Fd-3m: 8 atoms in the cell, not 192.
    EXPECT_EQ(sf.siteCount(), 8u);

    // (2 2 2) is allowed by the space group but cancelled by the two atoms
    // of the basis; (2 0 0) likewise.
    const double f111 = std::abs(sf.of(1, 1, 1));
    // F(111) must be well away from zero so that 1e-9 * f111 is a meaningful bound for the
    // cancelled reflections.
    EXPECT_GT(f111, 1);
    // For (2 2 2), h+k+l = 6, so exp(i 3 pi) = -1 and the basis factor 1 + (-1) vanishes.
    EXPECT_LT(std::abs(sf.of(2, 2, 2)), 1e-9 * f111);
    // For (2 0 0), h+k+l = 2, so exp(i pi) = -1 and the basis again cancels.
    EXPECT_LT(std::abs(sf.of(2, 0, 0)), 1e-9 * f111);

    // Four lattice points times the basis (0,0,0), (1/4,1/4,1/4):
    // |F|^2 = 16 |1 + exp(i pi/2 (h+k+l))|^2 f(s)^2 exp(-2 B s^2).
    const double a = 5.43102, B = kDefaultBIso;
    const auto expected = [&](int h, int k, int l) {
        // For a cubic cell 1/d^2 = (h^2+k^2+l^2)/a^2, and stol2 = 1/(4 d^2); for (1 1 1) this is 3
        // / (4 * 29.496), about 0.0254.
        const double stol2 = (h * h + k * k + l * l) / (4 * a * a);
        const std::complex<double> basis =
            1.0 + std::exp(std::complex<double>(0, kPi / 2 * (h + k + l)));
        // Worked example: for (1 1 1) the phase is exp(i 3 pi/2) = -i, so |1 - i|^2 = 2 and |F|^2
        // = 32 f^2 exp(-2 B s^2). For (2 2 0) the phase is 1, so the factor is 4 and the prefactor
        // 64.
        return 16 * std::norm(basis) * std::pow(siliconF(stol2) * std::exp(-B * stol2), 2);
    };
    // The ratio cancels any overall scale, so a wrong shape of f(s) or of the Debye-Waller term
    // fails here even when the absolute checks below fail too.
    EXPECT_NEAR(sf.intensity(1, 1, 1) / sf.intensity(2, 2, 0),
                expected(1, 1, 1) / expected(2, 2, 0), 1e-9);
    EXPECT_NEAR(sf.intensity(1, 1, 1), expected(1, 1, 1), 1e-9 * expected(1, 1, 1));
    EXPECT_NEAR(sf.intensity(4, 2, 2), expected(4, 2, 2), 1e-9 * expected(4, 2, 2));
}

TEST(StructureFactors, CentrosymmetricCrystalsGiveRealF) {
    for (const char* file : {"rutile.cif", "zirconia_monoclinic.cif", "silicon.cif"}) {
        SCOPED_TRACE(file);
        Structure s = example(file);
        // Silicon's origin (choice 1) is no centre of symmetry: its F is real
        // only up to the phase of the shift, so only |F| of h and -h agree.
        const bool originAtCentre = std::string(file) != "silicon.cif";
        StructureFactors sf(s.atoms, s.cell);
        for (int h = -3; h <= 3; ++h)
            for (int k = -3; k <= 3; ++k)
                for (int l = -3; l <= 3; ++l) {
                    const std::complex<double> F = sf.of(h, k, l);
                    // With the floor of 1, a vanishing F is compared against an absolute 1e-9
                    // rather than against a relative bound of zero.
                    const double scale = std::max(1.0, std::abs(F));
                    if (originAtCentre) {
                        EXPECT_LT(std::abs(F.imag()), 1e-9 * scale) << h << " " << k << " " << l;
                    }
                    // Equal |F| for h and -h must hold for every file, whether or not the origin
                    // sits on the centre.
                    EXPECT_NEAR(std::abs(sf.of(-h, -k, -l)), std::abs(F), 1e-9 * scale);
                }
    }
}

TEST(StructureFactors, SpecialPositionsCountOnce) {
    struct Case {
        const char* file;
        std::size_t sites;
    };
    // Rutile: Ti on 2a, O on 4f; zirconia: three general sites of P2_1/c.
    for (const Case c : {Case{"rutile.cif", 6}, Case{"zirconia_monoclinic.cif", 12},
                         Case{"silicon.cif", 8}}) {
        SCOPED_TRACE(c.file);
        const Structure s = example(c.file);
        // cellSites expands the asymmetric sites by the symmetry operations, so the expected count
        // shows that copies landing on one point are merged.
        const std::vector<AtomSite> all = cellSites(s.atoms, s.cell);
        EXPECT_EQ(all.size(), c.sites);
        for (const AtomSite& site : all)
            for (const double x : site.fract) {
                // Every expanded coordinate must be wrapped into [0, 1), or copies differing by a
                // lattice vector would not be recognised as one site.
                EXPECT_GE(x, 0);
                EXPECT_LT(x, 1);
            }
    }
}

TEST(StructureFactors, HalfOccupancyHalvesTheSitesContribution) {
    const Structure rutile = example("rutile.cif");
    CrystalAtoms titanium = rutile.atoms, halfOxygen = rutile.atoms;
    // The oxygen site is the last one in the file, so what remains is titanium alone.
    titanium.sites.pop_back();  // the O site
    halfOxygen.sites.back().occupancy = 0.5;
    StructureFactors full(rutile.atoms, rutile.cell), ti(titanium, rutile.cell),
        half(halfOxygen, rutile.cell);
    for (const std::array<int, 3> hkl :
         {std::array{1, 1, 0}, {1, 0, 1}, {2, 0, 0}, {2, 1, 1}, {3, 1, 0}}) {
        const auto [h, k, l] = hkl;
        // F is a sum over sites, so subtracting the titanium-only F leaves exactly the oxygen
        // contribution.
        const std::complex<double> oxygen = full.of(h, k, l) - ti.of(h, k, l);
        const std::complex<double> halfOfIt = half.of(h, k, l) - ti.of(h, k, l);
        EXPECT_NEAR(std::abs(halfOfIt - 0.5 * oxygen), 0, 1e-9) << h << k << l;
        // This guards against reflections where oxygen contributes nothing, which would make the
        // halving check pass trivially.
        EXPECT_GT(std::abs(oxygen), 0.1);
    }
}

TEST(StructureFactors, DisplacementDampsBySinThetaOverLambda) {
    Structure si = example("silicon.cif");
    CrystalAtoms still = si.atoms, shaking = si.atoms;
    // Silicon has one asymmetric site, so this sets B for every atom of the cell.
    still.sites[0].bIso = 0;
    shaking.sites[0].bIso = 2;
    StructureFactors at0(still, si.cell), at2(shaking, si.cell);
    for (const std::array<int, 3> hkl : {std::array{1, 1, 1}, {2, 2, 0}, {4, 4, 4}}) {
        const auto [h, k, l] = hkl;
        const double stol2 = (h * h + k * k + l * l) / (4 * 5.43102 * 5.43102);
        // The scattering factor cancels in the ratio, leaving exp(-B stol2) with B = 2. For (4 4
        // 4), stol2 = 48 / 117.98 = 0.4068, so the expected ratio is exp(-0.8137), about 0.443.
        EXPECT_NEAR(std::abs(at2.of(h, k, l)) / std::abs(at0.of(h, k, l)), std::exp(-2 * stol2),
                    1e-12);
    }
}

TEST(StructureFactors, TheExampleCifsCarryTheirAtoms) {
    struct Case {
        const char* file;
        std::size_t sites, cellSites;
    };
    // sites counts the asymmetric sites listed in the CIF, and cellSites counts the atoms left
    // after expanding them over the cell.
    const Case cases[] = {
        {"silicon.cif", 1, 8},           {"rutile.cif", 2, 6},
        {"zirconia_monoclinic.cif", 3, 12}, {"aluminium.cif", 1, 4},
        {"copper_gold_disordered.cif", 2, 8}, {"magnesium.cif", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Structure s = example(c.file);
        EXPECT_EQ(s.atoms.sites.size(), c.sites);
        EXPECT_EQ(s.atoms.source, c.file);
        EXPECT_EQ(cellSites(s.atoms, s.cell).size(), c.cellSites);
    }
    // Magnesium's anisotropic U (U22 = U11, U12 = U11 / 2) averages to
    // (2 U11 + U33) / 3; the disordered alloy shares its sites three to one.
    EXPECT_NEAR(example("magnesium.cif").atoms.sites[0].bIso,
                8 * kPi * kPi * (2 * 0.0125 + 0.0118) / 3, 1e-5);
    const CrystalAtoms alloy = example("copper_gold_disordered.cif").atoms;
    // Exact equality suits occupancies such as 0.75 and 0.25, whose sum is exact in binary
    // floating point.
    EXPECT_EQ(alloy.sites[0].occupancy + alloy.sites[1].occupancy, 1);
}

// gemmi's own calculator summing over every site of the cell, one by one,
// with its own scattering-factor and Debye-Waller terms.
TEST(StructureFactors, AgreeWithGemmisCalculatorOverTheWholeCell) {
    for (const char* file : {"silicon.cif", "rutile.cif", "zirconia_monoclinic.cif",
                             "aluminium.cif", "copper_gold_disordered.cif", "magnesium.cif"}) {
        SCOPED_TRACE(file);
        Structure s = example(file);
        const gemmi::UnitCell cell(s.cell.CellA, s.cell.CellB, s.cell.CellC, s.cell.CellAlpha,
                                   s.cell.CellBeta, s.cell.CellGamma);
        gemmi::SmallStructure small;
        small.cell = cell;
        for (const AtomSite& site : cellSites(s.atoms, s.cell)) {
            gemmi::SmallStructure::Site g;
            g.element = gemmi::Element(site.element);
            g.fract = gemmi::Fractional(site.fract[0], site.fract[1], site.fract[2]);
            g.occ = site.occupancy;
            // This inverts B = 8 pi^2 U, so gemmi applies the same isotropic displacement as
            // StructureFactors.
            g.u_iso = site.bIso / (8 * kPi * kPi);
            small.sites.push_back(g);
        }
        gemmi::StructureFactorCalculator<gemmi::C4322<double>> reference(cell);
        StructureFactors sf(s.atoms, s.cell);
        // Equal counts show that both calculators sum over the same expanded set of sites.
        EXPECT_EQ(sf.siteCount(), small.sites.size());
        for (int h = -4; h <= 4; ++h)
            for (int k = -4; k <= 4; ++k)
                for (int l = -4; l <= 4; ++l) {
                    const std::complex<double> expected =
                        reference.calculate_sf_from_small_structure(small, {h, k, l});
                    EXPECT_LT(std::abs(sf.of(h, k, l) - expected),
                              1e-9 * std::max(1.0, std::abs(expected)))
                        << h << " " << k << " " << l;
                }
    }
}

TEST(StructureFactors, WithoutAtomsEveryFIsZero) {
    Structure si = example("silicon.cif");
    // An empty CrystalAtoms with a real cell must still construct.
    StructureFactors none(CrystalAtoms{}, si.cell);
    EXPECT_EQ(none.siteCount(), 0u);
    // The sum over no sites is exactly zero, so an exact comparison is used.
    EXPECT_EQ(none.of(1, 1, 1), std::complex<double>(0));
}

TEST(StructureFactors, RelativeIntensities) {
    const std::vector<double> intensities = {4, 1, 0, 2};
    // Each value is scaled so that the largest becomes 100: 4 becomes 100, 1 becomes 25 and 2
    // becomes 50.
    EXPECT_EQ(relativeIntensities(intensities), (std::vector<float>{100, 25, 0, 50}));
    const std::vector<double> zeros = {0, 0};
    // When the maximum is zero, the output stays all zeros instead of dividing by zero.
    EXPECT_EQ(relativeIntensities(zeros), (std::vector<float>{0, 0}));
    EXPECT_TRUE(relativeIntensities({}).empty());
    // The cut lies between 0.0099 and 0.01: exactly 0.01 still counts as allowed.
    EXPECT_TRUE(forbiddenByAtoms(0.0099f));
    EXPECT_FALSE(forbiddenByAtoms(0.01f));
}

}  // namespace
}  // namespace quarlo
