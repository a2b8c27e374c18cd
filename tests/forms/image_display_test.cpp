// The image window's display mapping, the calibration its file carries, and
// Auto on a recording's own values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/number_parse.hpp"
#include "common/number_text.hpp"
#include "crystal/main_state.hpp"
#include "diffraction_recording.hpp"
#include "forms_fixture.hpp"
#include "image/display_mapping.hpp"
#include "synthetic_recording.hpp"
#include "utility/utility_calc.hpp"

namespace quarlo {
namespace {

class ImageDisplayTest : public FormsTest {
  protected:
    // All helpers go through app(), which starts the application on first use.
    ImageWindow& image() { return app().imageWindow(); }
    // The raster Picture2 holds is what the user sees, marks included.
    const Raster& view() { return image().Picture2.raster(); }

    // A recording as the file readers give it: its values, shown with the
    // automatic range.
    void loadRecording(const std::string& name, const SampleRaster& values,
                       ImageCalibration calibration = {}) {
        // The fake reader hands back the raw values, the display image mapped with the default
        // mapping for the sample type, and the calibration, as a real file read would.
        ImageFileRead read;
        read.values = values;
        read.image = mapToDisplay(values.view(), defaultMapping(values.type()));
        read.calibration = calibration;
        imageFiles_.recordings[name] = read;
        // The queued name is the open dialog's answer, so Image_Load reads the recording stored
        // under that same key.
        dialogs_.answers.push_back(name);
        image().Image_Load.trigger();
    }
    // A plain picture goes into the files map and so carries no raw values and no calibration.
    void loadPicture(const std::string& name, const Raster& raster) {
        imageFiles_.files[name] = raster;
        dialogs_.answers.push_back(name);
        image().Image_Load.trigger();
    }
    // Only one move lies between press and release; the box ends where the mouse is released.
    void drag(int x0, int y0, int x1, int y1) {
        image().Picture2.mouseDown(x0, y0);
        image().Picture2.mouseMove(x1, y1);
        image().Picture2.mouseUp(x1, y1);
    }

    // A 300 x 280 recording whose beam centre at (140.2, 150.6) lies off the pixel grid.
    static DiffractionRecording recording() {
        RecordingRecipe recipe;
        recipe.width = 300;
        recipe.height = 280;
        recipe.centreX = 140.2;
        recipe.centreY = 150.6;
        return makeRecording(recipe);
    }
};

TEST_F(ImageDisplayTest, ASixteenBitRecordingShowsWithTheAutomaticRange) {
    const DiffractionRecording r = recording();
    loadRecording("r.tif", r.raster);
    EXPECT_TRUE(image().displayMapping().automatic);
    EXPECT_EQ(image().displayMapping().curve, DisplayCurve::Log);
    // The beam is white, the background dark.
    EXPECT_EQ(view().at(140, 151), kWhitePixel);
    // The low byte is one 8-bit channel of the shown pixel.
    EXPECT_LT(view().at(5, 5) & 0xFF, 40);
    // The range prompt offers the percentiles in use.
    image().DisplayMinMax.trigger();
    ASSERT_EQ(dialogs_.prompts.size(), 1u);
    EXPECT_EQ(dialogs_.prompts[0], "Values shown black and white (minimum,maximum):");
}

TEST_F(ImageDisplayTest, AnEightBitPictureShowsAsRecorded) {
    const Raster picture = syntheticRecording(200, 150, {{100, 75, 3, 220}}, 4);
    loadPicture("p.bmp", picture);
    EXPECT_FALSE(image().displayMapping().automatic);
    EXPECT_EQ(image().displayMapping().curve, DisplayCurve::Linear);
    // The linear mapping of an 8-bit picture leaves its pixels unchanged.
    EXPECT_EQ(image().image().stored(), picture);
    // Asked for the automatic range, it shows it.
    image().DisplayAutoRange.trigger();
    EXPECT_NE(image().image().stored(), picture);
}

TEST_F(ImageDisplayTest, ChangingTheMappingRedrawsAndKeepsMarksAndMeasurements) {
    const DiffractionRecording r = recording();
    loadRecording("r.tif", r.raster);
    image().Check1.setChecked(true);
    drag(130, 140, 150, 160);  // the centre
    const std::string centre = image().Label1.caption();
    // The shown view includes the marks; the stored image does not, which is why both are kept.
    const Raster marked = view();
    const Raster logarithmic = image().image().stored();

    image().DisplayLinear.trigger();
    EXPECT_NE(image().image().stored(), logarithmic);
    EXPECT_EQ(image().Label1.caption(), centre);
    // The red mark of the centre is still drawn where it was.
    int marks = 0, kept = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (marked.at(x, y) == pixelValue({255, 0, 0})) {
                ++marks;
                kept += view().at(x, y) == marked.at(x, y);
            }
    EXPECT_GT(marks, 0);
    EXPECT_EQ(kept, marks);

    // A range answered replaces the automatic one.
    dialogs_.answers.push_back("100,5000");
    image().DisplayMinMax.trigger();
    EXPECT_FALSE(image().displayMapping().automatic);
    EXPECT_EQ(image().displayMapping().minimum, 100);
    EXPECT_EQ(image().displayMapping().maximum, 5000);
    dialogs_.answers.push_back("2");
    image().DisplayGamma.trigger();
    EXPECT_EQ(image().displayMapping().curve, DisplayCurve::Gamma);
    EXPECT_EQ(image().displayMapping().gamma, 2);
    image().DisplayAutoRange.trigger();
    EXPECT_TRUE(image().displayMapping().automatic);
    EXPECT_EQ(image().Label1.caption(), centre);
    // None of the accepted changes may raise a message.
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(ImageDisplayTest, ARangeOrGammaThatMakesNoSenseIsRefusedVisibly) {
    loadRecording("r.tif", recording().raster);
    const Raster shown = view();
    const DisplayMapping before = image().displayMapping();
    // A minimum above the maximum, a non-number, a value that overflows and a single value are
    // each refused, leaving both the mapping and the view unchanged.
    for (const char* answer : {"500,100", "abc,100", "1,1e999", "100"}) {
        dialogs_.answers.push_back(answer);
        image().DisplayMinMax.trigger();
        EXPECT_EQ(image().displayMapping(), before) << answer;
        EXPECT_EQ(view(), shown);
    }
    // Zero, a negative and a non-number are refused as gamma; together with the four ranges that
    // gives seven messages, one per refusal.
    for (const char* answer : {"0", "-1", "abc"}) {
        dialogs_.answers.push_back(answer);
        image().DisplayGamma.trigger();
        EXPECT_EQ(image().displayMapping(), before) << answer;
    }
    EXPECT_EQ(dialogs_.messages.size(), 7u);
    // A cancelled prompt changes nothing and says nothing.
    image().DisplayMinMax.trigger();
    EXPECT_EQ(dialogs_.messages.size(), 7u);
    EXPECT_EQ(image().displayMapping(), before);
}

TEST_F(ImageDisplayTest, TheFilesCalibrationIsOfferedAndAppliedOnlyWhenAsked) {
    ImageCalibration c;
    c.scale = 0.0125;  // 1/nm per pixel: 0.00125 1/A
    c.scaleUnit = "1/nm";
    c.voltageKv = 200;
    c.cameraLengthMm = 80;
    // Values from before the load, compared after the cancelled prompts.
    const float magnificationBefore = state().ImageMag;
    const std::string lambdaBefore = image().Text15.text();
    loadRecording("r.dm4", recording().raster, c);
    EXPECT_TRUE(image().UseScale.visible());
    EXPECT_TRUE(image().UseVoltage.visible());
    EXPECT_EQ(image().calibrationText(), "0.0125 1/nm per pixel, 200 kV, camera length 80 mm");
    // Nothing is applied by the load itself, nor by a cancelled prompt.
    image().UseScale.trigger();
    image().UseVoltage.trigger();
    EXPECT_EQ(state().ImageMag, magnificationBefore);
    EXPECT_EQ(image().Text15.text(), lambdaBefore);
    ASSERT_EQ(dialogs_.prompts.size(), 2u);
    EXPECT_NE(dialogs_.prompts[0].find("0.0125 1/nm per pixel"), std::string::npos)
        << dialogs_.prompts[0];
    // The scale prompt also has to name a camera constant of 20.4.
    EXPECT_NE(dialogs_.prompts[0].find("C.C=20.4"), std::string::npos) << dialogs_.prompts[0];
    EXPECT_NE(dialogs_.prompts[1].find("200 kV"), std::string::npos) << dialogs_.prompts[1];

    // The prompts offer what the file gives; answering applies it.
    dialogs_.answers.push_back("0.0255");  // 20.4 x 0.00125
    image().UseScale.trigger();
    // An accepted scale sets both ImageMag and ImageMagO.
    EXPECT_NEAR(state().ImageMag, 0.0255, 1e-6);
    EXPECT_NEAR(state().ImageMagO, 0.0255, 1e-6);
    // The expected wavelength for 200000 V comes from the utility calculation, and its plain text
    // is given as the answer.
    const std::optional<float> lambda = wavelengthFromVoltage(200000);
    dialogs_.answers.push_back(plainText(*lambda));
    image().UseVoltage.trigger();
    EXPECT_NEAR(state().Ramda, *lambda, 1e-7);
    // The main window's wavelength box shows the same text as the image window's.
    EXPECT_EQ(main().Text15.text(), image().Text15.text());

    // A picture without calibration offers nothing.
    loadPicture("p.bmp", Raster(10, 10, 0));
    EXPECT_EQ(image().calibrationText(), "");
    EXPECT_FALSE(image().UseScale.visible());
    EXPECT_FALSE(image().UseVoltage.visible());
}

TEST_F(ImageDisplayTest, AutoFindsTheSpotsOfASixteenBitRecordingOnItsValues) {
    const DiffractionRecording r = recording();
    loadRecording("r.tif", r.raster);
    image().AutoSpots.click();
    // When a message appears, the first one is printed with the failure.
    EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.messages[0];
    // The first nine characters are the caption's `CENTER X=` prefix; the number after it is the
    // centre found.
    const float cx = parseSingle(image().Label1.caption().substr(9));
    // The centre must lie within 1.5 pixels of the recording's off-grid beam centre.
    EXPECT_NEAR(cx, r.centreX, 1.5) << image().Label1.caption();
    // The marks drawn do not change what a second Auto finds.
    const std::string first = image().Label3.caption() + image().Label5.caption();
    image().AutoSpots.click();
    EXPECT_EQ(image().Label3.caption() + image().Label5.caption(), first);
}

}  // namespace
}  // namespace quarlo
