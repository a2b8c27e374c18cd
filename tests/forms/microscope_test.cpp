/*
 * Checks how the main window's microscope boxes are coupled. A camera length in Text16 or a
 * wavelength in Text15 sets the camera constant in Text36 to their product at two decimals, and
 * Cconst and then Clength are recomputed from that rounded constant. The image window's boxes
 * mirror the main window's both ways, and a zero wavelength stops the coupling.
 */
#include "crystal/main_state.hpp"
#include "forms_fixture.hpp"

namespace quarlo {
namespace {

using Microscope = FormsTest;

TEST_F(Microscope, CameraLengthGivesARoundedCameraConstant) {
    typeInto(main().Text16, "813");
    EXPECT_EQ(main().Text36.text(), "20.41");
    EXPECT_EQ(state().Cconst, 20.41f);
    // 20.41 / 0.0251 = 813.147: the length comes back from the rounded constant, while Text16
    // keeps the typed 813.
    EXPECT_NEAR(state().Clength, 813.147f, 1e-3f);
    EXPECT_EQ(main().Text16.text(), "813");
}

TEST_F(Microscope, WavelengthRightAfterStartUpUsesTheStartCameraLength) {
    // Cleared first, since typing adds to the text already in the box.
    main().Text15.setText("");
    typeInto(main().Text15, "0.037");
    EXPECT_EQ(main().Text36.text(), "30.07");
    EXPECT_EQ(state().Cconst, 30.07f);
    EXPECT_NEAR(state().Clength, 812.703f, 1e-3f);
}

TEST_F(Microscope, CameraConstantRecomputesTheCameraLength) {
    main().Text36.setText("25");
    EXPECT_EQ(state().Cconst, 25.0f);
    EXPECT_NEAR(state().Clength, 25 / 0.0251f, 1e-3f);
    EXPECT_EQ(main().Text16.text(), "");
}

TEST_F(Microscope, ImageWindowBoxesMirrorBothWays) {
    ImageWindow& image = app().imageWindow();
    main().Text16.setText("813");
    EXPECT_EQ(image.Text16.text(), "813");
    EXPECT_EQ(image.Text36.text(), "20.41");
    image.Text15.setText("0.037");
    EXPECT_EQ(main().Text15.text(), "0.037");
    EXPECT_EQ(state().Ramda, 0.037f);
    EXPECT_EQ(main().Text36.text(), image.Text36.text());
    EXPECT_EQ(state().Cconst, 30.09f);  // 0.037 * 813.147 through "###.##"
}

TEST_F(Microscope, ZeroWavelengthStopsTheCoupling) {
    main().Text15.setText("0");
    main().Text16.setText("900");
    EXPECT_EQ(main().Text36.text(), "20.4");
    main().Text36.setText("30");
    EXPECT_EQ(state().Clength, 900.0f);
}

}  // namespace
}  // namespace quarlo
