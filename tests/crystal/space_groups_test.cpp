/*
 * Checks the space-group table through its lookups, its copy into MainState, and the cell-shape
 * rule of each crystal system. spaceGroupSymbol and crystalSystem map a group number to its symbol
 * and system, and give empty text for numbers such as 0, -1, 231 and 300. SGTableInit copies the
 * same table into the state's arrays, which are indexed by group number. cellShapeWrites turns a
 * system name into the ordered (box, text) writes the cell form receives.
 */
#include "crystal/space_groups.hpp"

#include <gtest/gtest.h>

#include "crystal/cell_shape.hpp"
#include "crystal/main_state.hpp"

namespace quarlo {
namespace {

// The rows sit on both sides of each boundary between systems (2/3, 15/16, 74/75, 142/143,
// 167/168, 194/195) and at the table's ends, so a shifted range shows up here.
TEST(SpaceGroups, SymbolsAndSystems) {
    struct Case {
        int number;
        std::string_view symbol, system;
    };
    const Case cases[] = {
        {1, "P1", "TRIC"},      {2, "P-1", "TRIC"},     {3, "P2", "MONO"},
        {5, "C2", "MONO"},      {15, "C2/c", "MONO"},   {16, "P222", "ORTHO"},
        {39, "Abm2", "ORTHO"},  {41, "Aba2", "ORTHO"},  {69, "Fmmm", "ORTHO"},
        {74, "Imma", "ORTHO"},  {75, "P4", "TETRA"},    {142, "I41/acd", "TETRA"},
        {143, "P3", "TRIGO"},   {166, "R-3m", "TRIGO"}, {167, "R-3c", "TRIGO"},
        {168, "P6", "HEXA"},    {194, "P63/mmc", "HEXA"}, {195, "P23", "CUBIC"},
        {215, "P-43m", "CUBIC"}, {225, "Fm3m", "CUBIC"}, {230, "Ia3d", "CUBIC"},
    };
    for (const Case& c : cases) {
        // The trace tags any failure with its group number, so the failing row can be found.
        SCOPED_TRACE(c.number);
        EXPECT_EQ(spaceGroupSymbol(c.number), c.symbol);
        EXPECT_EQ(crystalSystem(c.number), c.system);
    }
}

// Walks every table number and requires a first letter from P, A, C, I, F or R.
TEST(SpaceGroups, EverySymbolStartsWithALatticeLetterOfTheList) {
    for (int n = 1; n <= kSpaceGroupCount; ++n) {
        SCOPED_TRACE(n);
        const std::string_view symbol = spaceGroupSymbol(n);
        // ASSERT ends the test before symbol[0] could read an empty view.
        ASSERT_FALSE(symbol.empty());
        EXPECT_NE(std::string_view("PACIFR").find(symbol[0]), std::string_view::npos);
    }
}

TEST(SpaceGroups, NumbersOutsideTheTableHaveNoSymbol) {
    for (int n : {0, -1, 231, 300}) {
        EXPECT_EQ(spaceGroupSymbol(n), "");
        EXPECT_EQ(crystalSystem(n), "");
    }
}

// Both arrays are cleared first, so the check shows that SGTableInit writes them rather than that
// MainState starts filled.
TEST(SpaceGroups, TableInitFillsTheState) {
    MainState s;
    s.SGSymbol = {};
    s.SGSystem = {};
    SGTableInit(s);
    EXPECT_EQ(s.SGSymbol[5], "C2");
    EXPECT_EQ(s.SGSystem[168], "HEXA");
}

// The pairs are compared in order and text is compared exactly, so an empty text is not the same
// as "90". Monoclinic fixes boxes 4 and 6 but leaves 5 free, while triclinic and an unknown system
// write nothing.
TEST(CellShape, WritesOfEachCrystalSystem) {
    struct Case {
        std::string_view system;
        std::vector<std::pair<int, std::string_view>> writes;
    };
    const Case cases[] = {
        {"CUBIC", {{2, ""}, {3, ""}, {4, "90"}, {5, "90"}, {6, "90"}}},
        {"HEXA", {{2, ""}, {4, "90"}, {5, "90"}, {6, "120"}}},
        {"TRIGO", {{2, ""}, {4, "90"}, {5, "90"}, {6, "120"}}},
        {"TETRA", {{2, ""}, {4, "90"}, {5, "90"}, {6, "90"}}},
        {"ORTHO", {{4, "90"}, {5, "90"}, {6, "90"}}},
        {"MONO", {{4, "90"}, {6, "90"}}},
        {"TRIC", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        std::vector<std::pair<int, std::string_view>> got;
        for (const CellShapeWrite& w : cellShapeWrites(c.system)) got.emplace_back(w.box, w.text);
        EXPECT_EQ(got, c.writes);
    }
}

}  // namespace
}  // namespace quarlo
