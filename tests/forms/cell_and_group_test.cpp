/*
 * Checks the cell boxes together with the space-group box. The reciprocal cell and volume appear
 * only once all six values parse, and a cell without volume or an empty box keeps the earlier
 * results. A group number, typed or clicked in List5, sets the symbol caption, the lattice letter
 * and the cell shape of its crystal system. Each change to an edge or the group re-applies that
 * shape, so the test order of group and cell typing matters.
 */
#include "crystal/main_state.hpp"
#include "crystal/space_groups.hpp"
#include "forms_fixture.hpp"

namespace quarlo {
namespace {

using CellBoxes = FormsTest;
using SpaceGroupBoxes = FormsTest;

// Collects the texts of the given boxes in order for a single comparison.
std::vector<std::string> texts(std::initializer_list<const TextBox*> boxes) {
    std::vector<std::string> out;
    for (const TextBox* box : boxes) out.push_back(box->text());
    return out;
}

TEST_F(CellBoxes, ReciprocalCellIsShownOnceAllSixAreTyped) {
    typeCell("5", "5", "5", "90", "90", "");
    EXPECT_EQ(main().Text8.text(), "");
    main().Text6.setText("90");
    const MainWindow& w = main();
    // For a cubic cell of a = 5, a* = 1 / 5 = 0.2 and the volume is 5³ = 125.
    EXPECT_EQ(texts({&w.Text8, &w.Text9, &w.Text10, &w.Text11, &w.Text12, &w.Text13, &w.Text14}),
              (std::vector<std::string>{"0.2", "0.2", "0.2", "90.", "90.", "90.", "125."}));
}

TEST_F(CellBoxes, CellWithoutVolumeKeepsThePreviousTexts) {
    // With alpha = beta = 150 and gamma = 90, 1 − cos²α − cos²β − cos²γ + 2·cosα·cosβ·cosγ = 1 −
    // 0.75 − 0.75 = −0.5, which has no square root. Beta is still stored, while AStar and the
    // volume text stay as before.
    typeCell("5", "5", "5", "150", "90", "90");
    const double aStar = state().AStar;
    const std::string volume = main().Text14.text();
    main().Text5.setText("150");  // alpha = beta = 150 admits no volume
    main().Text6.setText("150");
    EXPECT_EQ(main().Text14.text(), volume);
    EXPECT_EQ(state().AStar, aStar);
    EXPECT_EQ(state().CellBeta, 150);
}

TEST_F(CellBoxes, EmptyBoxStopsTheComputationAndKeepsTheOldCell) {
    typeCell("5", "5", "5", "90", "90", "90");
    // With b empty the cell cannot be computed, so typing a = 4 leaves a* at 0.2 from a = 5.
    main().Text2.setText("");
    main().Text1.setText("4");
    EXPECT_EQ(main().Text8.text(), "0.2");
    EXPECT_NEAR(state().AStar, 0.2, 1e-9);
}

TEST_F(SpaceGroupBoxes, TypingNumbersPassesThroughTheirPrefixes) {
    typeCell("4", "5", "6", "80", "85", "95");
    std::vector<std::string> captions;
    main().Label40.displayChanged.connect([&] { captions.push_back(main().Label40.caption()); });
    // typeInto types one character at a time, so groups 2, 22 and 225 are passed through.
    // Orthorhombic 22 sets the angles to 90, then cubic 225 copies a into b and c.
    typeInto(main().Text7, "225");
    EXPECT_EQ(captions, (std::vector<std::string>{"P-1 TRIC", "F222 ORTHO", "Fm3m CUBIC"}));
    EXPECT_EQ(state().SGNo, 225);
    EXPECT_EQ(state().Lattice, 'F');
    EXPECT_EQ(main().Combo1.text(), "F");
    // Orthorhombic set the angles, cubic then the edges.
    const MainWindow& w = main();
    EXPECT_EQ(texts({&w.Text1, &w.Text2, &w.Text3, &w.Text4, &w.Text5, &w.Text6}),
              (std::vector<std::string>{"4", "4", "4", "90", "90", "90"}));
    EXPECT_EQ(main().Text8.text(), "0.25");
}

TEST_F(SpaceGroupBoxes, NumberOutsideTheTableSelectsNothing) {
    // The prefixes 3 and 30 are valid groups, and 300 is not. The caption stays at group 30's,
    // although SGNo holds 300.
    typeInto(main().Text7, "300");
    EXPECT_EQ(state().SGNo, 300);
    EXPECT_EQ(main().Label40.caption(), "Pnc2 ORTHO");
    main().Text7.setText("99999");
    EXPECT_EQ(main().Label40.caption(), "Pnc2 ORTHO");
    EXPECT_FALSE(isSpaceGroupNumber(state().SGNo));
    // Unparsable text stores 0, and group 0 imposes no shape, so a = 3 is not copied into b.
    main().Text7.setText("abc");
    EXPECT_EQ(state().SGNo, 0);
    main().Text1.setText("3");  // no group: no constraints
    EXPECT_EQ(main().Text2.text(), "");
}

TEST_F(SpaceGroupBoxes, NumberIsRoundedHalfToEven) {
    // Half to even: 14.5 gives 14 and 15.5 gives 16.
    main().Text7.setText("14.5");
    EXPECT_EQ(state().SGNo, 14);
    main().Text7.setText("15.5");
    EXPECT_EQ(state().SGNo, 16);
}

TEST_F(SpaceGroupBoxes, ListClickChoosesTheGroup) {
    main().Text1.setText("4.76");
    // List items are zero-based, so item 165 is group 166, written into Text7 with a leading
    // blank. R-3m is given b = a and gamma = 120.
    main().List5.click(165);
    EXPECT_EQ(main().Text7.text(), " 166");
    EXPECT_EQ(main().Label40.caption(), "R-3m TRIGO");
    EXPECT_EQ(state().Lattice, 'R');
    EXPECT_EQ(main().Text2.text(), "4.76");
    EXPECT_EQ(main().Text6.text(), "120");
}

// Groups 2, 14, 62, 139, 160, 194 and 229 cover the seven systems from triclinic to cubic.
TEST_F(SpaceGroupBoxes, ShapeOfEachCrystalSystem) {
    struct Case {
        const char* group;
        std::vector<std::string> expected;  // a b c alpha beta gamma after typing a = 7
    };
    const Case cases[] = {
        {"2", {"7", "8", "9", "70", "80", "100"}},   {"14", {"7", "8", "9", "90", "80", "90"}},
        {"62", {"7", "8", "9", "90", "90", "90"}},   {"139", {"7", "7", "9", "90", "90", "90"}},
        {"160", {"7", "7", "9", "90", "90", "120"}}, {"194", {"7", "7", "9", "90", "90", "120"}},
        {"229", {"7", "7", "7", "90", "90", "90"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // start() gives each row a fresh window, so no earlier group's shape leaks into it.
        start();
        main().Text7.setText(c.group);
        typeCell("7", "8", "9", "70", "80", "100");  // b..gamma typed afterwards stay as typed
        main().Text1.setText("6");
        main().Text1.setText("7");  // a new a re-applies the shape
        const MainWindow& w = main();
        EXPECT_EQ(texts({&w.Text1, &w.Text2, &w.Text3, &w.Text4, &w.Text5, &w.Text6}), c.expected);
    }
}

TEST_F(SpaceGroupBoxes, LatticeAndAxisChoices) {
    main().Text7.setText("14");
    // Item 3 of Combo1 is C, and choosing it changes the lattice letter but not the group.
    main().Combo1.choose(3);
    EXPECT_EQ(state().SGNo, 14);
    EXPECT_EQ(state().Lattice, 'C');
    typeCell("5", "6", "7", "90", "100", "90");
    const double aStar = state().AStar;
    // Choosing axis set ba-c keeps both the group and the computed reciprocal cell.
    main().Combo2.choose(3);
    EXPECT_EQ(state().AxisSet, "ba-c");
    EXPECT_EQ(state().SGNo, 14);
    EXPECT_EQ(state().AStar, aStar);
    main().Combo2.setText("cab");  // typed, not chosen: not taken
    EXPECT_EQ(state().AxisSet, "ba-c");
}

}  // namespace
}  // namespace quarlo
