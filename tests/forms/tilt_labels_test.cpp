#include "forms/zaxis_window.hpp"
#include "forms_fixture.hpp"

namespace quarlo {
namespace {

// The map of a cubic cell of 4 A down [0 0 1] (reference reflection 1 1 0,
// which lies on the +x axis of the map) and the tilts to the typed direction.
class TiltLabels : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        typeCell("4", "4", "4", "90", "90", "90");
        state().W = 1;
        state().H0 = 1;
        state().K0 = 1;
    }

    ZaxisWindow& zaxis() { return app().zaxisWindow(); }

    void type(const char* u, const char* v, const char* w) {
        zaxis().Text4.setText(u);
        zaxis().Text5.setText(v);
        zaxis().Text6.setText(w);
    }
};

TEST_F(TiltLabels, ShowTheTiltsToTheTypedDirection) {
    // [1 1 8] lies 10.0 degrees from the beam towards +x: a Y tilt alone.
    type("1", "1", "8");
    EXPECT_EQ(zaxis().LabelTilt.caption(), "tilt X=0.0 Y=-10.0");
    EXPECT_EQ(zaxis().LabelReach.caption(), "reachable");

    // The tilt axis turned by 90 degrees: an X tilt alone, from the next Calc.
    zaxis().Text7.setText("90");
    EXPECT_EQ(zaxis().LabelTilt.caption(), "tilt X=0.0 Y=-10.0");
    zaxis().Command1.click();
    EXPECT_EQ(zaxis().LabelTilt.caption(), "tilt X=-10.0 Y=0.0");

    // Tilts typed for the map play no part: the answer counts from [0 0 1].
    zaxis().Text8.setText("25");
    zaxis().Command1.click();
    EXPECT_EQ(zaxis().LabelTilt.caption(), "tilt X=-10.0 Y=0.0");
}

TEST_F(TiltLabels, SayOutOfReachBeyondTheHolderLimit) {
    type("1", "1", "1");  // 54.7 degrees from the beam
    EXPECT_EQ(zaxis().LabelTilt.caption(), "tilt X=0.0 Y=-54.7");
    EXPECT_EQ(zaxis().LabelReach.caption(), "out of reach");
    zaxis().TiltLimit = 60;
    zaxis().Command1.click();
    EXPECT_EQ(zaxis().LabelReach.caption(), "reachable");
}

TEST_F(TiltLabels, KeepTheirTextsWhileTheDirectionHasNoAngles) {
    type("1", "1", "8");
    // No zone axis: no angles for any direction, and the labels stay.
    state().W = 0;
    type("1", "0", "8");
    EXPECT_EQ(zaxis().LabelTilt.caption(), "tilt X=0.0 Y=-10.0");
    EXPECT_EQ(zaxis().LabelReach.caption(), "reachable");
}

}  // namespace
}  // namespace quarlo
