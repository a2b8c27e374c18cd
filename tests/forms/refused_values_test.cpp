// Values a window cannot use are refused where they are typed: the previous
// value stays, the window says why, and no text derived from older inputs is
// left beside new ones.

#include <string>
#include <vector>

#include "crystal/main_state.hpp"
#include "forms/pattern_window.hpp"
#include "forms/zaxis_window.hpp"
#include "forms_fixture.hpp"

namespace quarlo {
namespace {

// Silicon down [1 1 1], its pattern and map drawn.
class RefusedValues : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        main().Text7.setText("227");
        typeCell("5.43", "5.43", "5.43", "90", "90", "90");
        main().Text26.setText("1");
        main().Text27.setText("1");
        main().Text28.setText("1");
        main().Command2.click();
        ASSERT_FALSE(pattern().Picture1.drawing().commands.empty());
    }
    PatternWindow& pattern() { return app().patternWindow(); }
    ZaxisWindow& map() { return app().zaxisWindow(); }

    std::vector<std::string> mapRows() {
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < 7; ++i)
            rows.push_back(map().Label_phi[i].caption() + "/" + map().Label_theta[i].caption());
        return rows;
    }
};

TEST_F(RefusedValues, ADiffractionSizeBeyondThePictureIsRefused) {
    const float before = state().Psize;
    const std::size_t drawn = pattern().Picture1.drawing().commands.size();
    dialogs_.answers = {"1e39"};
    pattern().Spotsize.trigger();
    EXPECT_EQ(state().Psize, before);
    EXPECT_NE(pattern().Notice.caption().find("Diffraction size 1e39 refused"), std::string::npos)
        << pattern().Notice.caption();
    EXPECT_EQ(pattern().Picture1.drawing().commands.size(), drawn);  // the spots stay
    // The next prompt shows the size in use, never "inf".
    dialogs_.answers = {"2"};
    pattern().Spotsize.trigger();
    EXPECT_EQ(dialogs_.prompts.back().substr(0, 6), "[ 1.5]");
    EXPECT_EQ(state().Psize, 0.02f);
    EXPECT_TRUE(pattern().Notice.caption().empty());  // a value taken clears it
}

TEST_F(RefusedValues, AZoneAxisComponentBeyondTheRangeKeepsTheAxisAndItsTexts) {
    pattern().Command8.click();
    const std::vector<std::string> rows = mapRows();
    const std::string folz = pattern().Label11.caption() + pattern().Label12.caption();
    ASSERT_FALSE(folz.empty());
    pattern().Text3.setText("1e3");
    pattern().Text3.setText("1e39");
    EXPECT_EQ(state().U, 1000);  // the last it could take
    EXPECT_NE(pattern().Notice.caption().find("u 1e39 refused"), std::string::npos);
    EXPECT_NE(pattern().Notice.caption().find("stays 1000"), std::string::npos)
        << pattern().Notice.caption();
    EXPECT_EQ(main().Text26.text(), "1e39");  // the mirror shows it, and keeps U too
    pattern().Command8.click();
    EXPECT_EQ(state().U, 1000);
    // Everything derived is of the axis in use, [1000 1 1]: nothing of [1 1 1] is left.
    EXPECT_NE(mapRows(), rows);
    EXPECT_NE(pattern().Label11.caption() + pattern().Label12.caption(), folz);
    EXPECT_FALSE(pattern().Label11.caption().empty());
}

TEST_F(RefusedValues, AFolzRadiusOfAnOlderPatternIsNotLeftStanding) {
    ASSERT_FALSE(pattern().Label11.caption().empty());
    state().Ramda = 0;  // no ring without a wavelength
    pattern().Command8.click();
    EXPECT_TRUE(pattern().Label11.caption().empty());
    EXPECT_TRUE(pattern().Label12.caption().empty());
}

TEST_F(RefusedValues, PromptsThatWereIgnoredSilentlyNowSayWhy) {
    struct Case {
        MenuAction& item;
        const char* answer;
        const char* named;
    };
    const Case cases[] = {
        {pattern().Rpitch, "1e39", "Rotation angle pitch"},
        {pattern().UVWchange_change, "-1e39", "UVW increment"},
        {pattern().Fsize, "0", "Font size"},
        {pattern().Imagesize, "40000", "Image size"},
        {pattern().HKLMaxinput, "-1", "hkl max"},
        {pattern().HOLZMaxinput, "1e39", "HOLZ max"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        dialogs_.answers = {c.answer};
        c.item.trigger();
        EXPECT_EQ(pattern().Notice.caption().rfind(std::string(c.named) + " " + c.answer, 0), 0u)
            << pattern().Notice.caption();
    }
    EXPECT_EQ(pattern().RotationPitch, 5);
    EXPECT_EQ(state().HKLMax, 3);
    EXPECT_EQ(state().HOLZMax, 10);
}

TEST_F(RefusedValues, TheMapRefusesATypedDirectionOrTiltBeyondTheRange) {
    map().Text4.setText("1");
    map().Text5.setText("0");
    map().Text6.setText("0");
    const std::string tilt = map().LabelTilt.caption();
    const std::vector<std::string> rows = mapRows();
    map().Text6.setText("1e39");
    EXPECT_NE(map().Notice.caption().find("w 1e39 refused"), std::string::npos);
    EXPECT_EQ(mapRows(), rows);  // of [1 0 0], which is still the direction in use
    EXPECT_EQ(map().LabelTilt.caption(), tilt);
    map().Text8.setText("1e39");
    EXPECT_EQ(map().TiltX, 0);
    EXPECT_NE(map().Notice.caption().find("holder(X)-tilt 1e39 refused"), std::string::npos);
    map().Text8.setText("2");
    EXPECT_EQ(map().TiltX, 2);
    EXPECT_TRUE(map().Notice.caption().empty());
}

}  // namespace
}  // namespace quarlo
