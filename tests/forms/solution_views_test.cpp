#include <algorithm>
#include <string>
#include <vector>

#include "crystal/cell_metric.hpp"
#include "crystal/main_state.hpp"
#include "forms_fixture.hpp"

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
    main().Text7.setText("225");
    main().Text1.setText("4.08");
    main().Text36.setText("25");
    main().Text17.setText("10.61");
    main().Text18.setText("10.61");
    main().Text19.setText("12.25");
    main().Text20.setText("0.1");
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

    // Chosen, it is drawn at the camera constant of C.C, which stays.
    main().List1.click(static_cast<int>(found - lines.begin()));
    EXPECT_EQ((std::vector{state().U, state().V, state().W}), (std::vector<float>{0, 1, 1}));
    EXPECT_EQ(state().Cconst, 20.4f);

    // Both boxes: the family lines keep the fitted constant before the count.
    main().GroupEquivalent.setChecked(true);
    for (const std::string& line : main().List1.items())
        EXPECT_NE(line.find(" +- "), std::string::npos);
}

}  // namespace
}  // namespace quarlo
