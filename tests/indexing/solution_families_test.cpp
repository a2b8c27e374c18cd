#include "indexing/solution_families.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "crystal/cell_metric.hpp"
#include "indexing/laue_operations.hpp"
#include "search_states.hpp"

namespace quarlo {
namespace {

using Pair = std::pair<MillerIndices, MillerIndices>;

Pair pairOf(const SolutionRow& row) {
    return {{row.g1.h, row.g1.k, row.g1.l}, {row.g2.h, row.g2.k, row.g2.l}};
}

// Every whole-number matrix with entries -1, 0, 1 that keeps the lengths of
// the cell's reciprocal vectors: the symmetry of the lattice itself, found
// without any table. For the groups below it is their Laue class.
std::vector<ReflectionOperation> latticeSymmetry(const UnitCell& cell) {
    std::vector<ReflectionOperation> found;
    for (int code = 0; code < 19683; ++code) {
        ReflectionOperation op;
        int rest = code;
        for (auto& row : op.rows)
            for (int& x : row) {
                x = rest % 3 - 1;
                rest /= 3;
            }
        bool keeps = true;
        for (const MillerIndices& h :
             {MillerIndices{1, 0, 0}, MillerIndices{0, 1, 0}, MillerIndices{0, 0, 1},
              MillerIndices{1, 1, 0}, MillerIndices{0, 1, 1}, MillerIndices{1, 0, 1}}) {
            const MillerIndices image = op.apply(h);
            const auto length = [&](const MillerIndices& g) {
                return DHKL(cell, static_cast<int16_t>(g[0]), static_cast<int16_t>(g[1]),
                            static_cast<int16_t>(g[2]));
            };
            keeps = keeps && std::fabs(length(image) - length(h)) < 1e-4f * length(h);
        }
        if (keeps) found.push_back(op);
    }
    return found;
}

bool related(const Pair& a, const Pair& b, const std::vector<ReflectionOperation>& ops) {
    return std::any_of(ops.begin(), ops.end(), [&](const ReflectionOperation& op) {
        return op.apply(a.first) == b.first && op.apply(a.second) == b.second;
    });
}

// A search whose three distances are those of g1 and g2 at Cconst 25.
IndexingInput searchFor(const std::array<double, 6>& cell, char lattice, MillerIndices g1,
                        MillerIndices g2) {
    IndexingInput s;
    EXPECT_TRUE(setCell(s.cell, cell));
    s.Lattice = lattice;
    s.Cconst = 25;
    const auto distance = [&](int h, int k, int l) {
        return DHKL(s.cell, static_cast<int16_t>(h), static_cast<int16_t>(k),
                    static_cast<int16_t>(l)) *
               s.Cconst;
    };
    s.D1 = distance(g1[0], g1[1], g1[2]);
    s.D2 = distance(g2[0], g2[1], g2[2]);
    s.D1D2 = distance(g2[0] - g1[0], g2[1] - g1[1], g2[2] - g1[2]);
    // Wide enough to let in pairs of other forms too: several families.
    s.Derror = 0.5f;
    s.RError = 6;
    return s;
}

struct FamilyCase {
    const char* name;
    Crystal crystal;
    IndexingInput search;
    std::size_t laueOrder;
};

std::vector<FamilyCase> familyCases() {
    const auto crystal = [](const IndexingInput& s, int16_t sg) {
        return Crystal{s.cell, s.Lattice, sg, "abc"};
    };
    const IndexingInput cubic = faceCentredState();
    const IndexingInput cubic200 =
        searchFor({4.05, 4.05, 4.05, 90, 90, 90}, 'F', {2, 0, 0}, {2, 2, 0});
    const IndexingInput hexagonal =
        searchFor({3.21, 3.21, 5.21, 90, 90, 120}, 'P', {1, 0, 0}, {0, 1, 1});
    const IndexingInput monoclinic =
        searchFor({5.1, 6.3, 7.2, 90, 104, 90}, 'P', {1, 1, 0}, {0, 1, 1});
    const IndexingInput large = largeMonoclinicState();
    // The distances of the large monoclinic cell in cells of higher symmetry.
    const auto largeWith = [](const std::array<double, 6>& cell) {
        IndexingInput s = largeMonoclinicState();
        EXPECT_TRUE(setCell(s.cell, cell));
        return s;
    };
    const IndexingInput largeCubic = largeWith({13.3, 13.3, 13.3, 90, 90, 90});
    const IndexingInput largeHexagonal = largeWith({13.1, 13.1, 11.7, 90, 90, 120});
    return {{"aluminium {111}/{111}", crystal(cubic, 225), cubic, 48},
            {"aluminium {200}/{220}", crystal(cubic200, 225), cubic200, 48},
            {"magnesium {100}/{101}", crystal(hexagonal, 194), hexagonal, 24},
            {"Pm-3m, a large cell", crystal(largeCubic, 221), largeCubic, 48},
            {"P6/mmm, a large cell", crystal(largeHexagonal, 191), largeHexagonal, 24},
            {"P2_1/c {110}/{011}", crystal(monoclinic, 14), monoclinic, 4},
            {"P2_1/c, a large cell", crystal(large, 14), large, 4}};
}

TEST(SolutionFamilies, MembersAreEquivalentAndFamiliesAreNot) {
    for (const FamilyCase& c : familyCases()) {
        SCOPED_TRACE(c.name);
        const IndexingResult r = Calcbegin(c.search);
        ASSERT_GT(r.solutions.size(), 1u);
        const std::vector<ReflectionOperation> laue = laueOperations(c.crystal);
        EXPECT_EQ(laue.size(), c.laueOrder);
        const std::vector<ReflectionOperation> lattice = latticeSymmetry(c.search.cell);
        ASSERT_EQ(lattice.size(), c.laueOrder);

        const std::vector<SolutionFamily> families = solutionFamilies(r.solutions, laue);
        std::vector<std::size_t> everyLine;
        for (const SolutionFamily& f : families) {
            const SolutionRow& rep = r.solutions[f.representative];
            EXPECT_TRUE(std::is_sorted(f.members.begin(), f.members.end()));
            // The orbit of the pair has |group| / |stabiliser| members.
            const auto stabiliser = std::count_if(
                lattice.begin(), lattice.end(),
                [&](const auto& op) { return related(pairOf(rep), pairOf(rep), {op}); });
            EXPECT_EQ(f.members.size() * static_cast<std::size_t>(stabiliser), c.laueOrder);
            for (const std::size_t line : f.members) {
                const SolutionRow& m = r.solutions[line];
                EXPECT_TRUE(related(pairOf(rep), pairOf(m), lattice));
                EXPECT_NEAR(m.theta, rep.theta, 1e-3);
                EXPECT_NEAR(m.g1.Dcalc, rep.g1.Dcalc, 1e-4);
                EXPECT_NEAR(m.g2.Dcalc, rep.g2.Dcalc, 1e-4);
                EXPECT_NEAR(m.D12c, rep.D12c, 1e-4);
                EXPECT_GE(m.devAbs + 1e-4f, f.bestDevAbs);
                everyLine.push_back(line);
            }
        }
        for (std::size_t a = 0; a < families.size(); ++a)
            for (std::size_t b = a + 1; b < families.size(); ++b)
                EXPECT_FALSE(related(pairOf(r.solutions[families[a].representative]),
                                     pairOf(r.solutions[families[b].representative]), lattice));
        std::sort(everyLine.begin(), everyLine.end());
        std::vector<std::size_t> lines(r.solutions.size());
        std::iota(lines.begin(), lines.end(), 0);
        EXPECT_EQ(everyLine, lines);
    }
}

TEST(SolutionFamilies, The24AluminiumSolutionsAreOneAnswer) {
    const IndexingInput s = faceCentredState();
    const IndexingResult r = Calcbegin(s);
    const auto families = solutionFamilies(r.solutions, laueOperations({s.cell, 'F', 225, "abc"}));
    ASSERT_EQ(families.size(), 1u);
    EXPECT_EQ(families[0].members.size(), 24u);
    EXPECT_EQ(families[0].representative, 0u);
    const std::vector<std::string> lines = familyLines(r.solutionLines, families);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], r.solutionLines[0] + "   x24");
}

// With a Laue class smaller than the lattice's, pairs that only a mirror of
// the lattice relates stay apart.
TEST(SolutionFamilies, TheSpaceGroupNotTheLatticeDecides) {
    const IndexingInput s = searchFor({4.2, 4.2, 6.1, 90, 90, 90}, 'P', {1, 0, 0}, {1, 1, 0});
    const IndexingResult r = Calcbegin(s);
    ASSERT_EQ(r.solutions.size(), 8u);
    const auto withMirrors =
        solutionFamilies(r.solutions, laueOperations({s.cell, 'P', 123, "abc"}));
    const auto withoutMirrors =
        solutionFamilies(r.solutions, laueOperations({s.cell, 'P', 83, "abc"}));
    EXPECT_EQ(withMirrors.size(), 1u);
    ASSERT_EQ(withoutMirrors.size(), 2u);
    EXPECT_EQ(withoutMirrors[0].members.size(), 4u);
}

TEST(LaueOperations, AreWrittenForTheAxisSettingEntered) {
    // P2_1/c with its unique axis b typed as c: setting "cab" (a, b, c are
    // the standard c, a, b), so gamma is the monoclinic angle.
    UnitCell cell;
    ASSERT_TRUE(setCell(cell, {7.2, 5.1, 6.3, 90, 90, 104}));
    const std::vector<ReflectionOperation> cab = laueOperations({cell, 'P', 14, "cab"});
    ASSERT_EQ(cab.size(), 4u);
    const ReflectionOperation twofoldAboutC{{{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}};
    EXPECT_NE(std::find(cab.begin(), cab.end(), twofoldAboutC), cab.end());
    // Read in the standard setting the cell lacks the two-fold axis along b:
    // only what keeps its lengths is kept, the identity and Friedel's law.
    EXPECT_EQ(laueOperations({cell, 'P', 14, "abc"}).size(), 2u);
}

TEST(LaueOperations, FriedelPairsAndMissingGroups) {
    UnitCell cell;
    ASSERT_TRUE(setCell(cell, {5.1, 6.3, 7.2, 90, 104, 90}));
    // P2_1 has no centre of symmetry; its Laue class 2/m has.
    const std::vector<ReflectionOperation> p21 = laueOperations({cell, 'P', 4, "abc"});
    EXPECT_EQ(p21.size(), 4u);
    const ReflectionOperation inversion{{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}};
    EXPECT_NE(std::find(p21.begin(), p21.end(), inversion), p21.end());
    // No space group chosen, or a number beyond the table: Friedel's law only.
    for (const int16_t none : {int16_t{0}, int16_t{231}, int16_t{-5}})
        EXPECT_EQ(laueOperations({cell, 'P', none, "abc"}).size(), 2u);
    // No cell at all: still the identity, never an empty class.
    EXPECT_FALSE(laueOperations({UnitCell{}, 'P', 225, "abc"}).empty());
    EXPECT_TRUE(solutionFamilies({}, laueOperations({cell, 'P', 14, "abc"})).empty());
}

}  // namespace
}  // namespace quarlo
