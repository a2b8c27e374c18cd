#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "crystal/cell_metric.hpp"
#include "crystal/main_state.hpp"
#include "forms/pattern_window.hpp"
#include "forms_fixture.hpp"
#include "pattern/pattern_disp.hpp"
#include "pattern/pattern_input.hpp"

namespace quarlo {
namespace {

// The main window's two check boxes beside the solution list.
class SolutionViews : public FormsTest {
  protected:
    // A primitive cubic cell large enough for several families of solutions.
    void searchLargeCubicCell() {
        main().Text7.setText("221");
        main().Text1.setText("13.3");
        main().Text36.setText("20.4");
        main().Text17.setText("8.3");
        main().Text18.setText("11.7");
        main().Text19.setText("13.1");
        main().Text20.setText("0.15");
        main().Calcstart.click();
    }

    std::vector<float> spots() {
        const MainState& s = state();
        return {s.Spot1H, s.Spot1K, s.Spot1L, s.Spot2H, s.Spot2K, s.Spot2L, s.U, s.V, s.W};
    }
};

TEST_F(SolutionViews, GroupingSwitchesTheListToFamiliesAndBack) {
    searchLargeCubicCell();
    const std::vector<std::string> solutions = main().List1.items();
    ASSERT_GT(solutions.size(), 100u);

    main().GroupEquivalent.setChecked(true);
    const std::vector<std::string> families = main().List1.items();
    ASSERT_GT(families.size(), 1u);
    ASSERT_LT(families.size(), solutions.size());
    std::size_t members = 0;
    for (std::size_t i = 0; i < families.size(); ++i) {
        // The representative's own line, then the number of members.
        const int line = main().solutionLine(static_cast<int>(i));
        ASSERT_GE(line, 0);
        const std::string& representative = solutions[static_cast<std::size_t>(line)];
        EXPECT_EQ(families[i].substr(0, representative.size()), representative);
        const std::size_t x = families[i].rfind('x');
        ASSERT_NE(x, std::string::npos);
        members += std::stoul(families[i].substr(x + 1));
    }
    EXPECT_EQ(members, solutions.size());
    EXPECT_EQ(main().solutionLine(static_cast<int>(families.size())), -1);
    EXPECT_EQ(main().solutionLine(-1), -1);

    main().GroupEquivalent.setChecked(false);
    EXPECT_EQ(main().List1.items(), solutions);
    EXPECT_EQ(main().solutionLine(7), 7);
}

TEST_F(SolutionViews, ClickingAFamilyChoosesItsRepresentative) {
    searchLargeCubicCell();
    main().GroupEquivalent.setChecked(true);
    ASSERT_GT(main().List1.items().size(), 2u);
    const int representative = main().solutionLine(2);
    main().List1.click(2);
    const std::vector<float> fromFamily = spots();

    main().GroupEquivalent.setChecked(false);
    main().List1.click(representative);
    EXPECT_EQ(spots(), fromFamily);
}

TEST_F(SolutionViews, ANewSearchKeepsTheViewChosen) {
    main().GroupEquivalent.setChecked(true);
    enterFaceCentredSearch();
    main().Calcstart.click();
    // The 24 aluminium solutions are one answer.
    ASSERT_EQ(main().List1.items().size(), 1u);
    EXPECT_EQ(main().List1.items()[0].substr(0, 38), "  -1   1   0   -1  -1  -1   -1  -1   1");
    EXPECT_EQ(main().List1.items()[0].substr(main().List1.items()[0].size() - 6), "   x24");
    EXPECT_EQ(state().IndexSolution.size(), 24u);
}

// Aluminium down [0 1 1], spots 2 0 0 and 1 1 -1 recorded at a camera
// constant of 31.7 while C.C still says 20.4.
TEST_F(SolutionViews, AnUnknownCameraConstantIsFittedToEachSolution) {
    main().Text7.setText("225");
    main().Text1.setText("4.05");
    main().Text36.setText("20.4");
    const UnitCell& cell = state();
    const auto distance = [&](int16_t h, int16_t k, int16_t l) {
        return std::to_string(DHKL(cell, h, k, l) * 31.7f);
    };
    main().Text17.setText(distance(2, 0, 0));
    main().Text18.setText(distance(1, 1, -1));
    main().Text19.setText(distance(-1, 1, -1));
    main().Text20.setText("0.1");
    main().Text30.setText("2");
    main().Calcstart.click();
    EXPECT_TRUE(main().List1.items().empty());  // nothing fits at 20.4

    // The check box alone searches nothing; the next Calc does.
    main().CcUnknown.setChecked(true);
    EXPECT_TRUE(main().List1.items().empty());
    main().Calcstart.click();
    const std::vector<std::string>& lines = main().List1.items();
    const std::string wanted = "   0   1   1    2   0   0    1   1  -1";
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind(wanted, 0) == 0;
    });
    ASSERT_NE(found, lines.end());
    EXPECT_NE(found->find("    31.70 +-  0.00"), std::string::npos);

    // The fitted constant's columns have their heading.
    EXPECT_NE(main().Label30.caption().find("C.C(fit) +- (mmA)"), std::string::npos);

    // Chosen, it is drawn at the constant it was found with, so that 2 0 0
    // lies where it was measured; C.C keeps the typed value, and the
    // pattern window says which constant it draws with.
    main().List1.click(static_cast<int>(found - lines.begin()));
    EXPECT_EQ((std::vector{state().U, state().V, state().W}), (std::vector<float>{0, 1, 1}));
    EXPECT_EQ(state().Cconst, 20.4f);
    EXPECT_NEAR(state().patternCconst(), 31.7, 0.01);
    const PatternResult drawn = PatternDisp(patternInput(state()), PatternOptions{});
    const auto spot200 = std::find_if(drawn.spots.begin(), drawn.spots.end(), [](const PatternSpot& p) {
        return p.h == 2 && p.k == 0 && p.l == 0;
    });
    ASSERT_NE(spot200, drawn.spots.end());
    EXPECT_NEAR(std::hypot(spot200->x, spot200->y), std::stod(main().Text17.text()), 0.01);
    const PatternWindow& pattern = app().patternWindow();
    EXPECT_EQ(pattern.LabelCc.caption(), "C.C=31.70 (fitted)");

    // A typed constant is the one to draw with again.
    main().Text36.setText("25");
    EXPECT_EQ(state().patternCconst(), 25);

    // Both boxes: the family lines keep the fitted constant before the count.
    main().GroupEquivalent.setChecked(true);
    for (const std::string& line : main().List1.items())
        EXPECT_NE(line.find(" +- "), std::string::npos);
}

}  // namespace
}  // namespace quarlo

namespace quarlo {
namespace {

// The list sorted by a deviation is the list a line number indexes: a click
// on line n chooses the solution that line n shows.
TEST_F(SolutionViews, SortedSolutionsKeepTheirLineNumbers) {
    searchLargeCubicCell();
    const std::vector<std::string> found = main().List1.items();
    ASSERT_GT(found.size(), 3u);
    for (const int order : {1, 2}) {
        SCOPED_TRACE(order);
        main().SortSolutions.choose(order);
        const std::vector<std::string>& sorted = main().List1.items();
        ASSERT_EQ(sorted.size(), found.size());
        EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), found.begin()));
        EXPECT_EQ(state().IndexSolution.size(), sorted.size());
        // Ascending in the chosen column (the last two are Dev(abs) and Dev(sim)).
        std::vector<double> keys;
        for (const std::string& line : sorted) {
            std::istringstream fields(line);
            std::vector<double> values;
            for (double v; fields >> v;) values.push_back(v);
            keys.push_back(values[values.size() - (order == 1 ? 2 : 1)]);
        }
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
        // Line 2 of the sorted list is what a click on line 2 chooses.
        main().List1.click(2);
        std::istringstream fields(sorted[2]);
        float u, v, w;
        fields >> u >> v >> w;
        EXPECT_EQ((std::vector{state().U, state().V, state().W}), (std::vector{u, v, w}));
    }
    main().SortSolutions.choose(0);
    EXPECT_EQ(main().List1.items(), found);
}

// "hkl max" of the search stands in the main window and is the value the
// pattern window's prompt sets.
TEST_F(SolutionViews, HklMaxIsOneValueInBothWindows) {
    EXPECT_EQ(main().HklMax.text(), " 3");
    main().HklMax.setText("5");
    EXPECT_EQ(state().HKLMax, 5);
    main().HklMax.setText("-1");  // refused: the margin in use stays
    EXPECT_EQ(state().HKLMax, 5);
    dialogs_.answers = {"4"};
    app().patternWindow().HKLMaxinput.trigger();
    EXPECT_EQ(state().HKLMax, 4);
    EXPECT_EQ(main().HklMax.text(), " 4");
}

}  // namespace
}  // namespace quarlo
