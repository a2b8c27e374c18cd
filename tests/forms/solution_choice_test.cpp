/*
 * Tests what a click on a line of the main window's solution list does after a face-centred search
 * has filled it with 24 solutions. The click makes the chosen candidates the state's spots and
 * zone axis, draws the pattern and zone-axis windows, and sets the pattern's rotation from the
 * observed angle. The fixture runs the search in SetUp, so every test starts from the same 24
 * lines. angleOfSpot1 simulates the pattern again from the current state with PatternDisp and
 * reads spot 1's polar angle, so rotation checks work on the spot list rather than on the drawing.
 * The last tests cover clicks that are refused or ignored: an unset camera constant, a parallel
 * pair and a line past the tables.
 */
#include <cmath>
#include <string>
#include <vector>

#include "crystal/main_state.hpp"
#include "forms/pattern_window.hpp"
#include "forms/zaxis_window.hpp"
#include "forms_fixture.hpp"
#include "pattern/pattern_disp.hpp"
#include "pattern/pattern_input.hpp"

namespace quarlo {
namespace {

// A full turn in radians; std::remainder against it folds an angle difference into [-pi, pi], so
// 0.5 and 0.5 + 2pi compare as equal.
constexpr double kTurn = 2 * 3.14159265358979323846;

// The face-centred {111} search done: 24 solutions in List1.
class SolutionChoice : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        enterFaceCentredSearch();
        main().Calcstart.click();
        // An assertion in SetUp stops the test when the search does not give 24 lines, so no test
        // clicks a line that is not there.
        ASSERT_EQ(main().List1.items().size(), 24u);
    }

    PatternWindow& pattern() { return app().patternWindow(); }

    // The polar angle of spot 1 in the pattern the state now describes,
    // measured on the simulated spot list.
    double angleOfSpot1() {
        const MainState& s = state();
        // The spot list is built afresh from the state with default options, and spot 1 is found
        // by matching all three indices exactly.
        const PatternResult result = PatternDisp(patternInput(s), PatternOptions{});
        for (const PatternSpot& spot : result.spots)
            if (spot.h == s.Spot1H && spot.k == s.Spot1K && spot.l == s.Spot1L)
                return std::atan2(double{spot.y}, double{spot.x});
        // The test is marked failed, and the NaN returned also makes the caller's EXPECT_NEAR
        // fail, since no comparison with NaN holds.
        ADD_FAILURE() << "spot 1 is not in the pattern";
        return NAN;
    }
};

TEST_F(SolutionChoice, MakesTheSolutionCurrentAndDrawsIt) {
    main().List1.click(0);  // [-1 1 0] from -1 -1 -1 and -1 -1 1
    const MainState& s = state();
    EXPECT_EQ((std::vector{s.Spot1H, s.Spot1K, s.Spot1L}), (std::vector<float>{-1, -1, -1}));
    EXPECT_EQ((std::vector{s.Spot2H, s.Spot2K, s.Spot2L}), (std::vector<float>{-1, -1, 1}));
    EXPECT_EQ((std::vector{s.U, s.V, s.W}), (std::vector<float>{-1, 1, 0}));
    EXPECT_EQ(s.IPatternDisp, 1);
    EXPECT_EQ(s.DispMax, 25);
    EXPECT_EQ((std::vector{s.H0, s.K0, s.L0}), (std::vector<float>{0, 0, 1}));  // W = 0
    EXPECT_TRUE(pattern().visible());
    EXPECT_FALSE(pattern().Picture1.drawing().commands.empty());
    EXPECT_FALSE(app().zaxisWindow().Picture1.drawing().commands.empty());
    EXPECT_EQ(pattern().Text3.text(), "-1.");
    EXPECT_EQ(pattern().Text4.text(), "1.");
    EXPECT_EQ(pattern().Text5.text(), "0.");
    EXPECT_EQ(pattern().Text1.text(), "50.");
    EXPECT_EQ(main().Text26.text(), "-1.");
    EXPECT_EQ(main().Text28.text(), "0.");
    // No prompt appears because the camera constant is set; compare the test where it is zero.
    EXPECT_TRUE(dialogs_.prompts.empty());
}

TEST_F(SolutionChoice, TheTwoObservedSpotsAreMarked) {
    main().List1.click(3);
    // Highlighted spots are counted on a fresh simulation: of all spots in the pattern, only the
    // two observed ones may be marked.
    int marked = 0;
    const PatternResult result = PatternDisp(patternInput(state()), PatternOptions{});
    for (const PatternSpot& spot : result.spots) marked += spot.highlighted ? 1 : 0;
    EXPECT_EQ(marked, 2);
}

TEST_F(SolutionChoice, Spot1LiesAtTheObservedAngle) {
    // Lines from both ends and the middle of the list, each reported under its own trace.
    for (const int line : {0, 5, 11, 23}) {
        SCOPED_TRACE(line);
        // Set again before each click: with ImageUsed at 1 the click keeps AngleObserved and turns
        // spot 1 onto it.
        state().ImageUsed = 1;
        state().AngleObserved = 0.5f;
        main().List1.click(line);
        EXPECT_EQ(state().AngleObserved, 0.5f);
        // If spot 1 lies at 0.5 + 2pi, remainder still brings the difference to about 0 and the
        // check passes.
        EXPECT_NEAR(std::remainder(angleOfSpot1() - 0.5, kTurn), 0, 1e-3);
    }
}

TEST_F(SolutionChoice, TypedDistancesPutSpot1OnThePositiveXAxis) {
    // With ImageUsed at 0 the click clears AngleObserved to 0, and spot 1 must then lie on +x at
    // angle 0.
    state().ImageUsed = 0;
    state().AngleObserved = 0.5f;
    main().List1.click(7);
    EXPECT_EQ(state().AngleObserved, 0);
    EXPECT_NEAR(std::remainder(angleOfSpot1(), kTurn), 0, 1e-3);
}

TEST_F(SolutionChoice, SameLineTwiceGivesTheSameAxisAndRotation) {
    main().List1.click(9);
    // A copy of the whole state, so that the second click's results can be compared with the
    // first.
    const MainState first = state();
    pattern().Command6.click();  // turned in between
    main().List1.click(9);
    EXPECT_EQ(state().U, first.U);
    EXPECT_EQ(state().V, first.V);
    EXPECT_EQ(state().W, first.W);
    // Rangle comes back the same, so the click sets the rotation from the solution instead of
    // adding to the turn Command6 made.
    EXPECT_EQ(state().Rangle, first.Rangle);
}

TEST_F(SolutionChoice, BoxesTakeTheirOwnMasks) {
    pattern().Text7.setText("1.234");  // 0.001234 rad
    main().List1.click(0);
    // The list click leaves the typed text in Text7; only the Pattern button rewrites it.
    EXPECT_EQ(pattern().Text7.text(), "1.234");
    main().Command2.click();  // the "Pattern" button shows two decimals
    EXPECT_EQ(pattern().Text7.text(), "1.23");
    // Iangle is the two-decimal value read as milliradians: 1.23 becomes 0.00123.
    EXPECT_EQ(state().Iangle, 0.00123f);
    EXPECT_EQ(state().IPatternDisp, 0);
}

TEST_F(SolutionChoice, AsksForAnUnsetCameraConstantAndDrawsNothingWithoutOne) {
    // With Cconst at 0, the click asks once and Cconst stays 0. The solution is still taken, and
    // the window shows with its boxes filled but an empty picture.
    state().Cconst = 0;
    main().List1.click(0);
    EXPECT_EQ(dialogs_.prompts, std::vector<std::string>{"Input Camera Constant (Larger than 2)"});
    EXPECT_EQ(state().Cconst, 0);
    EXPECT_EQ(state().U, -1);  // the solution is taken all the same
    EXPECT_TRUE(pattern().visible());
    EXPECT_TRUE(pattern().Picture1.drawing().commands.empty());
    EXPECT_EQ(pattern().Text3.text(), "-1.");
}

// Parallel reflections have no zone axis: the click is refused with a
// message and changes nothing.
TEST_F(SolutionChoice, ParallelPairIsRefused) {
    MainState& s = state();
    // 2 2 2 is parallel to 1 1 1, so their cross product, the zone axis, is the zero vector.
    s.D1Candidate = {{1, 1, 1, 2.36f, 10.61f}};
    s.D2Candidate = {{2, 2, 2, 1.18f, 21.2f}};
    s.IndexSolution = {{1, 1, 0, 10.6f}};
    main().List1.setItems({"parallel"});
    // A known axis, so the test can show that the refused click leaves U V W untouched.
    s.U = 1;
    s.V = 2;
    s.W = 3;
    std::vector<std::string> created;
    // Every window created during the click is recorded; an empty list shows that neither the
    // pattern window nor the map window was made.
    app().windowCreated.connect([&created](FormWindow& w) { created.push_back(w.name()); });
    main().List1.click(0);
    EXPECT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ((std::vector{s.U, s.V, s.W}), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(s.Spot1H, 0);
    EXPECT_EQ(s.IPatternDisp, 0);
    EXPECT_TRUE(created.empty());  // no pattern window, no map
}

// A list line whose candidates the tables no longer hold is ignored.
TEST_F(SolutionChoice, LineBeyondTheTablesIsIgnored) {
    state().IndexSolution.resize(3);
    main().List1.click(10);
    EXPECT_EQ(state().U, 0);
    EXPECT_TRUE(dialogs_.messages.empty());
}

}  // namespace
}  // namespace quarlo
