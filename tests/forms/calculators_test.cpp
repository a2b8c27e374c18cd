/*
 * Checks the main window's calculators: the d-value boxes, the angle between two index triples,
 * the boxes that only store a value, and Enter moving through each input block. The d-value boxes
 * hold indices in Text21 to Text23 and convert between d*, d, D, theta and 2-theta. Typing any one
 * of them refills the others, and pressing Enter in a value box drives the same refill. The angle
 * calculator waits for a Frame1 option before it shows anything and keeps its last result when the
 * input makes no angle. Each fixture sets the cell through the form's boxes before the test, as a
 * user would.
 */
#include <cmath>

#include "crystal/main_state.hpp"
#include "forms_fixture.hpp"

namespace quarlo {
namespace {

class DValueCalculator : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        // Group 225 is cubic, so typing a = 4.05 fills the whole cell from a single edge.
        main().Text7.setText("225");
        main().Text1.setText("4.05");
    }
    // Order of the outputs: d*, d, D, theta and 2-theta.
    std::vector<std::string> outputs() {
        const MainWindow& w = main();
        return {w.Text24.text(), w.Text25.text(), w.Text37.text(), w.Text38.text(),
                w.Text39.text()};
    }
};

TEST_F(DValueCalculator, IndicesOfAluminium111) {
    main().Text21.setText("1");
    main().Text22.setText("1");
    main().Text23.setText("1");
    // For 111 in a cubic cell of a = 4.05, d = 4.05 / sqrt(3) = 2.338 and d* = 1 / d = 0.42767.
    EXPECT_EQ(outputs(), (std::vector<std::string>{"0.42767", "2.338", "8.72", "0.308", "0.615"}));
}

TEST_F(DValueCalculator, OneIndexAloneRunsWithTheOthersZero) {
    main().Text21.setText("1");
    // Only h = 1 is typed, and the empty k and l count as 0, so d = a = 4.05 and d* = 1 / 4.05 =
    // 0.24691.
    EXPECT_EQ(outputs(), (std::vector<std::string>{"0.24691", "4.05", "5.04", "0.178", "0.355"}));
}

TEST_F(DValueCalculator, AllIndicesZeroLeavesTheBoxes) {
    // 000 has no d, so the boxes keep the values computed for 200.
    main().Text21.setText("2");
    const auto before = outputs();
    main().Text21.setText("0");
    EXPECT_EQ(outputs(), before);
}

TEST_F(DValueCalculator, IndexTooLargeKeepsThePreviousIndex) {
    main().Text21.setText("2");
    // An out-of-range index is refused and CalcH keeps 2. Fractions round half to even: 2.5 gives
    // 2 and 3.5 gives 4.
    main().Text21.setText("99999");
    EXPECT_EQ(state().CalcH, 2);
    main().Text21.setText("2.5");  // half to even
    EXPECT_EQ(state().CalcH, 2);
    main().Text21.setText("3.5");
    EXPECT_EQ(state().CalcH, 4);
}

// In every row D times d stays near 20.4 (2 × 10.2, 1.4381 × 14.18, 0.01 × 2040), so D follows d
// inversely. Theta for d = 2 is asin(0.0251 / 4) = 0.3595 degrees.
TEST_F(DValueCalculator, EnterConversions) {
    struct Case {
        TextBox MainWindow::*box;
        const char* typed;
        std::vector<std::string> expected;  // d*, d, D, theta, 2-theta after Enter
    };
    const Case cases[] = {
        {&MainWindow::Text25, "2", {"0.5", "2", "10.2", "0.3595", "0.7191"}},
        {&MainWindow::Text24, "0.5", {"0.5", "2.", "10.2", "0.3595", "0.7191"}},
        {&MainWindow::Text37, "10.2", {"0.5", "2.", "10.2", "0.3595", "0.7191"}},
        // d = 0.0251 / 2 / sin(0.5 deg) = 1.4381
        {&MainWindow::Text39, "1", {"0.6953", "1.4381", "14.18", "0.5", "1"}},
        {&MainWindow::Text38, "0.5", {"0.6953", "1.4381", "14.18", "0.5", "1."}},
        // No Bragg angle beyond the wavelength limit: 0.
        {&MainWindow::Text24, "100", {"100", "0.01", "2040.", "0.", "0."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TextBox& box = main().*c.box;
        box.setText(c.typed);
        EXPECT_TRUE(box.pressEnter());
        EXPECT_EQ(outputs(), c.expected);
        // All five boxes are emptied, so each row starts from blank boxes and not from the
        // previous row's output.
        for (TextBox* b :
             {&main().Text24, &main().Text25, &main().Text37, &main().Text38, &main().Text39})
            b->setText("");
    }
}

TEST_F(DValueCalculator, ZeroTypedStopsBeforeDividing) {
    // A typed d of 0 must not reach the division 1 / d, so d* stays empty. The same holds for D
    // once Text36 is 0.
    main().Text25.setText("0");
    EXPECT_TRUE(main().Text25.pressEnter());
    EXPECT_EQ(main().Text24.text(), "");
    main().Text36.setText("0");
    main().Text37.setText("5");
    main().Text37.pressEnter();
    EXPECT_EQ(main().Text24.text(), "");
}

class AngleCalculator : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        // A cubic cell with a = 4, so angles between directions equal those of the cube's axes.
        typeCell("4", "4", "4", "90", "90", "90");
    }
    // The first three values are the first triple (Text46 to Text48), the last three the second.
    void triples(std::array<const char*, 6> values) {
        TextBox* boxes[] = {&main().Text46, &main().Text47, &main().Text48,
                            &main().Text49, &main().Text50, &main().Text51};
        for (size_t i = 0; i < 6; ++i) boxes[i]->setText(values[i]);
    }
    double shown() { return std::stod(main().Text52.text()); }
};

TEST_F(AngleCalculator, NothingBeforeAnOptionIsChosen) {
    triples({"1", "0", "0", "1", "1", "0"});
    EXPECT_EQ(main().Text52.text(), "");
}

TEST_F(AngleCalculator, DirectionsReciprocalVectorsAndPlanes) {
    triples({"1", "0", "0", "1", "1", "0"});
    main().Frame1.choose(0);
    // [1 0 0] and [1 1 0] in a = 4 have lengths 4 and 4 × sqrt(2) = 5.65685. EXPECT_GT shows the
    // shown value rounds just above 45.
    EXPECT_GT(shown(), 45);
    EXPECT_NEAR(shown(), 45, 0.001);
    EXPECT_NEAR(state().D1, 4, 1e-5);
    EXPECT_NEAR(state().D2, 5.65685, 1e-4);
    EXPECT_NEAR(state().D1D2, 4, 1e-5);
    // Second triple [-1 1 0] turns the angle into 135 without choosing the option again.
    main().Text49.setText("-1");
    EXPECT_NEAR(shown(), 135, 0.001);
    // The first and second triples are [1 1 1] and [1 1 -1]. Choosing another option alone
    // recomputes, giving 109.47 for option 2 and 70.53 for option 1.
    triples({"1", "1", "1", "1", "1", "-1"});
    main().Frame1.choose(2);
    EXPECT_NEAR(shown(), 109.47, 0.01);
    main().Frame1.choose(1);  // only the option changes
    EXPECT_NEAR(shown(), 70.53, 0.01);
    EXPECT_EQ(main().Text52.text().front(), '7');  // plain text: no leading blank
}

TEST_F(AngleCalculator, InfiniteIndexKeepsTheAngle) {
    triples({"1", "0", "0", "0", "1", "0"});
    main().Frame1.choose(0);
    const std::string before = main().Text52.text();
    // 1e999 lies beyond double range, and the angle box keeps its previous text.
    main().Text46.setText("1e999");
    EXPECT_EQ(main().Text52.text(), before);
}

TEST_F(AngleCalculator, ZeroTripleKeepsTheAngle) {
    triples({"1", "0", "0", "0", "1", "0"});
    main().Frame1.choose(0);
    const std::string before = main().Text52.text();
    // A zero triple has no length to divide by, so the angle stays.
    triples({"0", "0", "0", "0", "1", "0"});
    EXPECT_EQ(main().Text52.text(), before);
}

using MainBoxes = FormsTest;

TEST_F(MainBoxes, StoreOnlyBoxes) {
    // Typing Text17 or Text18 resets ImageUsed to 0, while the other boxes only store a value.
    state().ImageUsed = 1;
    main().Text17.setText("10.61");
    EXPECT_EQ(state().D1, 10.61f);
    EXPECT_EQ(state().ImageUsed, 0);
    state().ImageUsed = 1;
    main().Text18.setText("5");
    EXPECT_EQ(state().ImageUsed, 0);
    main().Text19.setText("12.25");
    main().Text20.setText("0.1");
    main().Text30.setText("12");
    main().Text29.setText("0.8");
    main().Text26.setText("2");
    main().Text27.setText("-1");
    // Text that does not parse stores W as 0. The state holds floats, hence the f literals.
    main().Text28.setText("x");
    EXPECT_EQ(state().D2, 5.0f);
    EXPECT_EQ(state().D1D2, 12.25f);
    EXPECT_EQ(state().Derror, 0.1f);
    EXPECT_EQ(state().RError, 12.0f);
    EXPECT_EQ(state().Dmin, 0.8f);
    EXPECT_EQ(state().U, 2.0f);
    EXPECT_EQ(state().V, -1.0f);
    EXPECT_EQ(state().W, 0.0f);
}

// A user types each value and presses Enter, which takes them to the next
// box of the block: whole blocks can be filled without the mouse.
TEST_F(MainBoxes, EnterWalksThroughEachInputBlock) {
    struct Walk {
        const char* first;
        std::vector<const char*> values;
        const char* last;  // where the focus rests after the last Enter
    };
    const Walk walks[] = {
        {"Text1", {"5.2", "6.3", "7.4", "80", "95", "100"}, "Text6"},
        {"Text17", {"10.61", "10.62", "12.25", "0.1"}, "Text20"},
        {"Text21", {"1", "-1", "2"}, "Text23"},
        {"Text26", {"1", "1", "0"}, "Text28"},
        {"Text46", {"1", "0", "0", "0", "1", "0"}, "Text51"},
    };
    main().Frame1.choose(0);  // directions
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.first);
        // control looks the box up by its name, and the walk starts from its focus.
        main().control(walk.first)->setFocus();
        for (const char* value : walk.values) {
            // dynamic_cast gives null if focus moved to a control other than a text box, and the
            // ASSERT then stops the test.
            auto* box = dynamic_cast<TextBox*>(main().focused());
            ASSERT_NE(box, nullptr);
            box->setText(value);
            box->pressEnter();
        }
        ASSERT_NE(main().focused(), nullptr);
        EXPECT_EQ(main().focused()->name(), walk.last);
    }
    // After the first walk the cell is a, b, c = 5.2, 6.3, 7.4 with angles 80, 95 and 100, so
    // gamma is 100.
    EXPECT_EQ(state().CellGamma, 100.0);
    EXPECT_EQ(state().Derror, 0.1f);
    EXPECT_EQ(state().CalcL, 2);
    EXPECT_EQ(state().W, 0.0f);
    EXPECT_EQ(main().Text52.text(), "100.0002");  // [1 0 0] and [0 1 0]: gamma, in 32 bits
    // The last box of a block has no Enter handling of its own.
    EXPECT_FALSE(main().Text6.pressEnter());
}

}  // namespace
}  // namespace quarlo
