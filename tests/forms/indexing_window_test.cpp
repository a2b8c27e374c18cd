/*
 * Tests for the indexing window, driven through the form fixture: SetUp enters the face-centred
 * search, and then each test may change a text box before clicking Calcstart. The tests check the
 * three result lists, the two count captions, the messages the dialogs received and the candidate
 * and solution tables left in the state.
 */
#include "crystal/main_state.hpp"
#include "forms_fixture.hpp"

namespace quarlo {
namespace {

class IndexingWindow : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        // The base fixture's setup runs first, so every test in this group starts from the
        // face-centred search entered here.
        enterFaceCentredSearch();
    }
};

TEST_F(IndexingWindow, FaceCentredPattern) {
    main().Calcstart.click();
    EXPECT_EQ(main().List2.items().size(), 8u);
    EXPECT_EQ(main().List3.items().size(), 8u);
    // The counts are shown with a leading space: " 8" here, and " 0" once the lists are emptied.
    EXPECT_EQ(main().Label26.caption(), " 8");
    EXPECT_EQ(main().Label28.caption(), " 8");
    ASSERT_EQ(main().List1.items().size(), 24u);
    EXPECT_EQ(main().List1.items()[0].substr(0, 38), "  -1   1   0   -1  -1  -1   -1  -1   1");
    EXPECT_TRUE(dialogs_.messages.empty());
    // The tables stay for choosing a solution later.
    EXPECT_EQ(state().D1Candidate.size(), 8u);
    EXPECT_EQ(state().IndexSolution.size(), 24u);
}

TEST_F(IndexingWindow, CalcReadsTheBoxesAgainAndKeepsImageUsed) {
    // These values are zeroed before the click. Getting 10.61 and 0.1 back shows that Calcstart
    // reads the boxes again, while the ImageUsed set here survives the click.
    state().D1 = 0;
    state().Derror = 0;
    state().ImageUsed = 1;
    main().Calcstart.click();
    EXPECT_EQ(state().D1, 10.61f);
    EXPECT_EQ(state().Derror, 0.1f);
    EXPECT_EQ(state().ImageUsed, 1);
    EXPECT_EQ(main().List1.items().size(), 24u);
}

TEST_F(IndexingWindow, ZeroErrorListsNothing) {
    main().Calcstart.click();
    // The first click fills the lists, so the empty lists after this second click show that a zero
    // error clears old results rather than only adding none.
    main().Text20.setText("0");
    main().Calcstart.click();
    EXPECT_TRUE(main().List1.items().empty());
    EXPECT_TRUE(main().List2.items().empty());
    EXPECT_EQ(main().Label26.caption(), " 0");
    EXPECT_EQ(main().Label28.caption(), " 0");
}

TEST_F(IndexingWindow, HugeErrorSaysTheListIsIncomplete) {
    main().Text20.setText("100");
    main().Calcstart.click();
    // A single message is expected, and the lists stay within these caps instead of growing with
    // the error.
    EXPECT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_LE(main().List2.items().size(), 2000u);
    EXPECT_LE(main().List1.items().size(), 1001u);
}

TEST_F(IndexingWindow, NoCameraConstantListsNothing) {
    main().Text36.setText("0");
    main().Calcstart.click();
    EXPECT_TRUE(main().List2.items().empty());
    EXPECT_TRUE(main().List1.items().empty());
}

}  // namespace
}  // namespace quarlo
