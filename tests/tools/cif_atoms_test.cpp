/*
 * Checks the atom sites readCifFile takes from a CIF block: labels, elements, fractional
 * positions, occupancies and the isotropic displacement B. The fixture writes one monoclinic cell
 * with space group 14, followed by the loops a test passes, into a fresh per-test temporary
 * folder. It reads that file back and removes the folder after the test. The cases cover U and B
 * columns, anisotropic U averaged to an equivalent B, rows that leave the crystal with no atoms
 * and a note, and the one-line atom summary.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "tools/cif_file.hpp"

namespace quarlo {
namespace {

// Used both for B = 8 pi^2 U and for turning the cell angle beta into radians.
constexpr double kPi = 3.141592653589793;

class CifAtoms : public testing::Test {
  protected:
    void SetUp() override {
        // The folder name carries the test name, so each test writes its own atoms.cif and
        // TearDown removes only that folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("quarlo_cif_atoms_" + std::string(testing::UnitTest::GetInstance()
                                                         ->current_test_info()
                                                         ->name()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A monoclinic P2_1/c block (beta 100) with the given atom loops.
    CifReadResult read(const std::string& loops) {
        const std::filesystem::path path = folder_ / "atoms.cif";
        // The cell is 5, 6, 7 with beta 100 and group 14; loops is appended unchanged, so a test
        // can pass several loops or none at all.
        std::ofstream(path) << "data_x\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n"
                               "_cell_angle_alpha 90\n_cell_angle_beta 100\n"
                               "_cell_angle_gamma 90\n_space_group_IT_number 14\n"
                            << loops;
        return readCifFile(path);
    }

    std::filesystem::path folder_;
};

TEST_F(CifAtoms, SitesAndDisplacements) {
    // Four rows: U given, B given, only a position carrying a bracketed uncertainty, and a
    // negative U.
    const CifReadResult r = read(
        "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
        "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_occupancy\n"
        "_atom_site_U_iso_or_equiv\n_atom_site_B_iso_or_equiv\n"
        "Zr1 Zr4+ 0.25 0.04 0.21 1 0.01 ?\n"
        "O1 O 0.07 0.33 0.34 0.5 ? 1.5\n"
        "O2 O2- 0.45(2) 0.76 0.48 ? ? ?\n"
        "N1 N 0.1 0.2 0.3 1 -0.02 ?\n");
    ASSERT_TRUE(r.data) << r.error;
    // atomsNote is printed on failure because it says why sites were refused.
    ASSERT_EQ(r.atoms.sites.size(), 4u) << r.atomsNote;
    // The source is the bare file name, not the folder path the fixture wrote to.
    EXPECT_EQ(r.atoms.source, "atoms.cif");
    // The general position of P2_1/c has four symmetry operations.
    EXPECT_EQ(r.atoms.operations.size(), 4u);  // P2_1/c
    const AtomSite& zr = r.atoms.sites[0];
    EXPECT_EQ(zr.label, "Zr1");
    EXPECT_EQ(zr.element, "Zr");
    EXPECT_EQ(zr.fract, (std::array<double, 3>{0.25, 0.04, 0.21}));
    // B = 8 pi^2 U, so U 0.01 gives about 0.790.
    EXPECT_DOUBLE_EQ(zr.bIso, 8 * kPi * kPi * 0.01);
    EXPECT_EQ(r.atoms.sites[1].occupancy, 0.5);
    // A value in the B column is taken as it stands.
    EXPECT_DOUBLE_EQ(r.atoms.sites[1].bIso, 1.5);
    // Standard uncertainties are dropped; no occupancy is 1, no U the default.
    EXPECT_EQ(r.atoms.sites[2].element, "O");
    EXPECT_EQ(r.atoms.sites[2].fract[0], 0.45);
    EXPECT_EQ(r.atoms.sites[2].occupancy, 1);
    EXPECT_EQ(r.atoms.sites[2].bIso, kDefaultBIso);
    // A negative U is no displacement: the default stands for it.
    EXPECT_EQ(r.atoms.sites[3].bIso, kDefaultBIso);
}

TEST_F(CifAtoms, AnisotropicUIsAveraged) {
    // In a monoclinic cell Ueq = 1/3 (U11 / sin^2 beta + U22 + U33 / sin^2 beta
    // + 2 U13 cos beta / sin^2 beta).
    const CifReadResult r = read(
        "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
        "_atom_site_U_iso_or_equiv\n"
        "Zr1 0.25 0.04 0.21 0.5\n"
        "O1 0.07 0.33 0.34 0.01\n"
        "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n"
        "_atom_site_aniso_U_33\n_atom_site_aniso_U_12\n_atom_site_aniso_U_13\n"
        "_atom_site_aniso_U_23\n"
        "Zr1 0.010 0.012 0.014 0.001 0.003 -0.002\n");
    ASSERT_EQ(r.atoms.sites.size(), 2u) << r.atomsNote;
    // For beta 100, sin^2 beta is about 0.9698 and cos beta about -0.1736, so Ueq is about
    // (0.01031 + 0.012 + 0.01444 - 0.00107) / 3 = 0.01189 and B about 0.939; U12 and U23 do not
    // enter because alpha and gamma are 90.
    const double beta = 100 * kPi / 180, s2 = std::sin(beta) * std::sin(beta);
    const double ueq = (0.010 / s2 + 0.012 + 0.014 / s2 + 2 * 0.003 * std::cos(beta) / s2) / 3;
    // Zr1 also has U_iso 0.5 in the first loop, yet the expected B comes from its anisotropic row,
    // so that row takes the place of the isotropic value.
    EXPECT_NEAR(r.atoms.sites[0].bIso, 8 * kPi * kPi * ueq, 1e-12);
    // The element comes from the label when no type symbol is given.
    EXPECT_EQ(r.atoms.sites[0].element, "Zr");
    // O1 has no anisotropic row and keeps its isotropic U.
    EXPECT_NEAR(r.atoms.sites[1].bIso, 8 * kPi * kPi * 0.01, 1e-12);
}

TEST_F(CifAtoms, UnusableSitesLeaveTheCrystalWithoutAtoms) {
    struct Case {
        const char* name;
        const char* loop;
        const char* note;
    };
    const char* head =
        "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
        "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_occupancy\n";
    // Each case puts one bad row after a good Zr1 row; that single row is enough to leave the
    // whole site list unknown and to put its reason in the note.
    const Case cases[] = {
        {"unknown element", "Q1 Qq 0 0 0 1\n", "names no element"},
        {"no position", "O1 O 0 ? 0 1\n", "has no position"},
        {"bad occupancy", "O1 O 0 0 0 -1\n", "no usable occupancy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CifReadResult r = read(std::string(head) + "Zr1 Zr 0.25 0.04 0.21 1\n" + c.loop);
        ASSERT_TRUE(r.data) << r.error;
        EXPECT_FALSE(r.atoms.known());
        EXPECT_NE(r.atomsNote.find(c.note), std::string::npos) << r.atomsNote;
    }
    // With no atom loop at all there are no atoms, and the note stays empty because nothing was
    // refused.
    const CifReadResult none = read("");
    ASSERT_TRUE(none.data);
    EXPECT_FALSE(none.atoms.known());
    EXPECT_TRUE(none.atomsNote.empty());
}

TEST_F(CifAtoms, Summary) {
    // An empty CrystalAtoms reads "none"; one site takes the singular, more take the plural, with
    // the source after "from".
    EXPECT_EQ(atomsSummary({}), "atoms: none");
    CrystalAtoms one;
    one.sites.resize(1);
    one.source = "silicon.cif";
    EXPECT_EQ(atomsSummary(one), "atoms: 1 site from silicon.cif");
    one.sites.resize(3);
    EXPECT_EQ(atomsSummary(one), "atoms: 3 sites from silicon.cif");
}

}  // namespace
}  // namespace quarlo
