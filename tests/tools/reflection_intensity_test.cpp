/*
 * Checks the relative intensity column and the single-reflection strength on the silicon example.
 * example reads a CIF file into a ReflectionListInput together with its atoms. buildReflectionList
 * gives the plain list, and addIntensityColumn then extends the header, lines, intensities and
 * fAbs of a copy of it. reflectionStrength and reflectionStrengthText must agree with that list
 * and with StructureFactors for one typed h k l.
 */
#include "tools/reflection_intensity.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "crystal/cell_metric.hpp"
#include "tools/cif_file.hpp"
#include "tools/structure_factors.hpp"

namespace quarlo {
namespace {

struct Example {
    ReflectionListInput input;
    CrystalAtoms atoms;
};

// A crystal of the examples as the reflection list reads it: dmin 1 A, a
// camera constant and a wavelength.
Example example(const char* file) {
    const CifReadResult read = readCifFile(std::filesystem::path(QUARLO_EXAMPLES_DIR) / file);
    Example e;
    EXPECT_TRUE(read.data);
    // After a failed read the Example stays empty, so the calling test fails on its expectations
    // instead of reading absent data.
    if (!read.data) return e;
    EXPECT_TRUE(setCell(e.input.crystal.cell, read.data->cell));
    e.input.crystal.lattice = read.data->lattice;
    e.input.crystal.sgNo = read.data->sgNo;
    e.input.crystal.axisSet = read.data->axisSet;
    // Both microscope constants are nonzero, so the list carries the D and 2Theta columns before
    // the intensity.
    e.input.Cconst = 20.4f;
    e.input.Ramda = 0.0251f;
    e.atoms = read.atoms;
    return e;
}

// The place of h k l in the list, or -1.
int find(const ReflectionListResult& list, int h, int k, int l) {
    // Linear search over entries; lines and intensities share the same index.
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const ReflectionEntry& e = list.entries[i];
        if (e.h == h && e.k == k && e.l == l) return static_cast<int>(i);
    }
    return -1;
}

TEST(ReflectionIntensity, TheColumnFollowsTheExistingOnes) {
    const Example si = example("silicon.cif");
    const ReflectionListResult plain = buildReflectionList(si.input);
    ReflectionListResult list = plain;
    addIntensityColumn(list, si.atoms, si.input.crystal.cell);

    // The header gains one ten-character heading.
    EXPECT_EQ(list.header, plain.header + "    I(rel)");
    ASSERT_EQ(list.lines.size(), plain.lines.size());
    ASSERT_FALSE(list.lines.empty());
    // intensities and fAbs run parallel to entries, one value per reflection.
    ASSERT_EQ(list.intensities.size(), list.entries.size());
    ASSERT_EQ(list.fAbs.size(), list.entries.size());
    float strongest = 0;
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        const ReflectionEntry& e = list.entries[i];
        strongest = std::max(strongest, list.intensities[i]);
        // The line as before, a blank where others have "E", then the field.
        const std::string before = plain.lines[i] + (e.forbidden ? "" : " ");
        ASSERT_EQ(list.lines[i].substr(0, before.size()), before);
        // The new field is eight characters wide, as in "  100.00".
        EXPECT_EQ(list.lines[i].size(), before.size() + 8) << list.lines[i];
    }
    // Intensities are relative, scaled so that the strongest is exactly 100.
    EXPECT_EQ(strongest, 100);
    EXPECT_EQ(list.lines[0].substr(list.lines[0].size() - 8), "  100.00");  // 1 1 1 leads

    // Silicon's 2 2 2: allowed by Fd-3m, cancelled by the atoms.
    const int r222 = find(list, 2, 2, 2);
    ASSERT_GE(r222, 0);
    EXPECT_FALSE(list.entries[static_cast<std::size_t>(r222)].forbidden);
    EXPECT_TRUE(forbiddenByAtoms(list.intensities[static_cast<std::size_t>(r222)]));
}

TEST(ReflectionIntensity, WithoutAtomsTheListIsUnchanged) {
    const Example si = example("silicon.cif");
    const ReflectionListResult plain = buildReflectionList(si.input);
    ReflectionListResult list = plain;
    // An empty atom set leaves the list as built and adds no intensities.
    addIntensityColumn(list, CrystalAtoms{}, si.input.crystal.cell);
    EXPECT_EQ(list.header, plain.header);
    EXPECT_EQ(list.lines, plain.lines);
    EXPECT_TRUE(list.intensities.empty());
}

TEST(ReflectionIntensity, TheTypedReflectionAgainstTheList) {
    const Example si = example("silicon.cif");
    // Each result is optional and, when present, holds fAbs and relative.
    const auto r111 = reflectionStrength(si.input, si.atoms, 1, 1, 1);
    const auto r220 = reflectionStrength(si.input, si.atoms, 2, 2, 0);
    const auto r222 = reflectionStrength(si.input, si.atoms, 2, 2, 2);
    ASSERT_TRUE(r111 && r220 && r222);
    EXPECT_EQ(r111->relative, 100);
    EXPECT_GT(r220->relative, 10);
    EXPECT_LT(r220->relative, 100);
    EXPECT_LT(r222->relative, 1e-6);
    StructureFactors sf(si.atoms, si.input.crystal.cell);
    // fAbs is the modulus of the structure factor computed from the same atoms and cell.
    EXPECT_DOUBLE_EQ(r111->fAbs, std::abs(sf.of(1, 1, 1)));
    EXPECT_EQ(reflectionStrengthText(*r222), "|F|=0.000 I=0.0");
    EXPECT_EQ(reflectionStrengthText({4.3214, 83.25f}), "|F|=4.321 I=83.3");
    // Without atoms there is no strength to report.
    EXPECT_FALSE(reflectionStrength(si.input, CrystalAtoms{}, 1, 1, 1));
}

}  // namespace
}  // namespace quarlo
