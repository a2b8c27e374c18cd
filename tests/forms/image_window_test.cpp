#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "crystal/main_state.hpp"
#include "forms/pattern_window.hpp"
#include "forms_fixture.hpp"
#include "pattern/pattern_disp.hpp"
#include "pattern/pattern_input.hpp"
#include "image/auto_spots.hpp"
#include "synthetic_recording.hpp"

namespace quarlo {
namespace {

// A dark picture with single bright pixels.
Raster darkWithDots(int width, int height, std::initializer_list<std::pair<int, int>> dots) {
    Raster raster(width, height, 10 * 65793);
    for (const auto& [x, y] : dots) raster.set(x, y, kWhitePixel);
    return raster;
}

class ImageWindowTest : public FormsTest {
  protected:
    ImageWindow& image() { return app().imageWindow(); }

    // Loads `raster` through the open dialog as the file `name`.
    void load(const std::string& name, const Raster& raster) {
        imageFiles_.files[name] = raster;
        dialogs_.answers.push_back(name);
        image().Image_Load.trigger();
    }
    // A box dragged from one corner to the other and released where the
    // mouse last moved.
    void drag(int x0, int y0, int x1, int y1) {
        image().Picture2.mouseDown(x0, y0);
        image().Picture2.mouseMove((x0 + x1) / 2, y1);
        image().Picture2.mouseMove(x1, y1);
        image().Picture2.mouseUp(x1, y1);
    }
    // A box of `half` pixels either side of (x, y).
    void boxAround(double x, double y, int half = 8) {
        const int cx = static_cast<int>(std::lround(x));
        const int cy = static_cast<int>(std::lround(y));
        drag(cx - half, cy - half, cx + half, cy + half);
    }
    const Raster& view() { return image().Picture2.raster(); }
};

TEST_F(ImageWindowTest, StartUpValues) {
    EXPECT_EQ(image().image().Zoom(), 1.0f);
    EXPECT_EQ(image().image().PanX(), 0);
    EXPECT_EQ(image().image().PanY(), 0);
    EXPECT_EQ(image().Text1.text(), " 1");
    EXPECT_EQ(image().Text2.text(), " 1");
    EXPECT_EQ(image().Interval1(), 1);
    EXPECT_EQ(image().Interval2(), 1);
    EXPECT_EQ(image().Option.selected(), 0);
    EXPECT_EQ(image().Label1.caption(), "CENTER X=");
    EXPECT_EQ(image().Label11.caption(), "D1-D2(A)=");
    EXPECT_EQ(image().Text15.text(), main().Text15.text());
    EXPECT_EQ(view().width(), kImageViewPixels);
    EXPECT_EQ(view(), Raster(kImageViewPixels, kImageViewPixels, kViewBackground));
}

TEST_F(ImageWindowTest, LoadShowsTheImageAtFullScaleFromItsCorner) {
    Raster picture(1024, 1024, 0);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) picture.set(x, y, x + 1024 * y);
    image().Command1.click();
    image().Command6.click();
    image().Option.choose(2);
    state().ImageMag = 1;
    load("/data/a.bmp", picture);
    EXPECT_EQ(imageFiles_.loaded, std::vector<std::string>{"/data/a.bmp"});
    // Every kind the window reads comes first, BMP alone second.
    EXPECT_EQ(dialogs_.filters.back(),
              "All images|*.bmp *.dib *.png *.jpg *.jpeg *.tif *.tiff *.dm3 *.dm4 *.mrc *.mrcs "
              "*.map *.ccp4 *.st *.ali|BMP|*.bmp");
    EXPECT_EQ(image().ImageFileName(), "/data/a.bmp");
    // Larger than the view, it is shown whole; "1:1" shows it from its
    // corner at full scale.
    EXPECT_GE(image().image().Zoom(), 1024.0 / 662);
    EXPECT_NEAR(image().image().Zoom(), 1024.0 / 662, 1e-6);
    EXPECT_EQ(image().image().PanX(), 0);
    EXPECT_EQ(view().at(661, 661), 1023 + 1024 * 1023);
    image().ActualSize.click();
    EXPECT_EQ(image().image().Zoom(), 1.0f);
    EXPECT_EQ(image().image().PanX(), 0);
    EXPECT_EQ(view().at(661, 661), 661 + 1024 * 661);
    EXPECT_EQ(state().ImageMag, state().ImageMagO);
    EXPECT_EQ(image().Option.selected(), 0);
    // Each pan button moves by 64 stored pixels.
    image().Command6.click();
    EXPECT_EQ(view().at(0, 0), 64);
    image().Command8.click();
    EXPECT_EQ(view().at(0, 0), 64 + 1024 * 64);
    image().Command3.click();
    image().Command9.click();
    EXPECT_EQ(view().at(0, 0), 0);
    // Zoom up twice: about 330 stored pixels across, each drawn twice.
    image().Command1.click();
    image().Command1.click();
    EXPECT_NEAR(image().image().Zoom(), 0.5, 1e-4);
    EXPECT_EQ(view().at(1, 0), 0);
    EXPECT_EQ(view().at(2, 0), 1);
    EXPECT_EQ(view().at(661, 0), 330);
    image().Command2.click();
    EXPECT_NEAR(image().image().Zoom(), 0.7071, 1e-4);
}

// The view and the zoom never disagree: a cancelled load starts zoom and pan
// again and shows them; a file that cannot be read keeps image, view, marks,
// zoom and pan. Either way a box measures what is seen.
TEST_F(ImageWindowTest, CancelledLoadResetsZoomAndPanAndShowsThem) {
    load("a.bmp", darkWithDots(1024, 1024, {{100, 100}, {150, 100}}));
    image().ActualSize.click();
    const Raster atZoom1 = view();
    image().Command1.click();
    image().Command6.click();
    image().Image_Load.trigger();  // cancelled
    EXPECT_EQ(image().ImageFileName(), "");
    EXPECT_EQ(image().image().Zoom(), 1.0f);
    EXPECT_EQ(image().image().PanX(), 0);
    EXPECT_EQ(view(), atZoom1);
    image().Text30.setText("0.02");
    boxAround(100, 100);
    boxAround(150, 100);
    EXPECT_EQ(main().Text17.text(), "1.");
}

TEST_F(ImageWindowTest, AFileThatCannotBeReadKeepsImageViewZoomAndMarks) {
    load("a.bmp", darkWithDots(700, 700, {{50, 60}, {170, 60}}));
    image().ActualSize.click();
    image().Command1.click();
    image().Command6.click();  // 43 stored pixels to the left
    // (50, 60) and (170, 60) lie at view (10.6, 84.8) and (180.3, 84.8).
    boxAround(10, 85);
    const Raster marked = view();
    const Raster stored = image().image().stored();
    const float zoom = image().image().Zoom();
    dialogs_.answers.push_back("/data/broken.bmp");
    image().Image_Load.trigger();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0], "/data/broken.bmp: cannot read the image");
    EXPECT_EQ(view(), marked);
    EXPECT_EQ(image().image().stored(), stored);
    EXPECT_EQ(image().image().Zoom(), zoom);
    EXPECT_EQ(image().image().PanX(), 43);
    EXPECT_EQ(image().Option.selected(), 1);
    // 120 stored pixels at 0.02 mm each, measured in the zoomed view.
    image().Text30.setText("0.02");
    boxAround(180, 85);
    EXPECT_EQ(main().Text17.text(), "2.4");
}

TEST_F(ImageWindowTest, LoadingKeepsThePointsAndDistances) {
    load("a.bmp", darkWithDots(662, 662, {{100, 100}, {150, 100}}));
    boxAround(100, 100);
    boxAround(150, 100);
    const std::string d1 = main().Text17.text();
    load("b.bmp", darkWithDots(662, 662, {}));
    EXPECT_EQ(image().Option.selected(), 0);
    EXPECT_EQ(image().points().Spot1X, 150);
    EXPECT_EQ(image().Label3.caption(), "Diff 1 X= 150");
    EXPECT_EQ(main().Text17.text(), d1);
    EXPECT_NE(view().at(150, 100), kMarkRed) << "the marks went with the old view";
}

TEST_F(ImageWindowTest, ClearEmptiesBothPicturesAndKeepsZoomPanAndPoints) {
    load("a.bmp", darkWithDots(1024, 1024, {{40, 40}}));
    image().ActualSize.click();
    boxAround(40, 40);
    image().Command6.click();
    image().Command1.click();
    image().Command7.click();
    EXPECT_TRUE(image().image().stored().empty());
    EXPECT_EQ(view(), Raster(kImageViewPixels, kImageViewPixels, kViewBackground));
    EXPECT_EQ(image().image().PanX(), 64);
    EXPECT_NEAR(image().image().Zoom(), 0.7071, 1e-4);
    EXPECT_EQ(image().points().CenterX, 40);
    image().Command6.click();
    EXPECT_EQ(view(), Raster(kImageViewPixels, kImageViewPixels, kViewBackground));
}

TEST_F(ImageWindowTest, ThreeBoxesMeasureCentreSpot1AndSpot2) {
    image().Text30.setText("0.02");
    main().Text36.setText("20");
    load("a.bmp", darkWithDots(662, 662, {{100, 100}, {150, 100}, {100, 130}}));

    boxAround(100, 100);
    EXPECT_EQ(image().Label1.caption(), "CENTER X= 100");
    EXPECT_EQ(image().Label2.caption(), "CENTER Y= 100");
    EXPECT_EQ(image().Option.selected(), 1);
    // Spots not yet measured count as (0, 0).
    EXPECT_EQ(main().Text17.text(), "2.83");
    EXPECT_EQ(state().ImageUsed, 1);

    boxAround(150, 100);
    EXPECT_EQ(image().Label3.caption(), "Diff 1 X= 150");
    EXPECT_EQ(image().Label4.caption(), "Diff 1 Y= 100");
    EXPECT_EQ(state().AngleObserved, 0.0f);
    EXPECT_EQ(main().Text17.text(), "1.");
    EXPECT_EQ(main().Text20.text(), "0.05");
    EXPECT_EQ(state().D1, 1.0f);
    EXPECT_EQ(state().Derror, 0.05f);
    EXPECT_EQ(image().Label7.caption(), "D1(mm)=1.");
    EXPECT_EQ(image().Label13.caption(), "D1(A)=20.");
    EXPECT_EQ(image().Option.selected(), 2);

    boxAround(100, 130);
    EXPECT_EQ(image().Label5.caption(), "Diff 2 X= 100");
    EXPECT_EQ(image().Label6.caption(), "Diff 2 Y= 130");
    EXPECT_EQ(main().Text18.text(), "0.6");
    EXPECT_EQ(main().Text19.text(), "1.17");
    EXPECT_EQ(image().Label8.caption(), "D2(mm)=0.6");
    EXPECT_EQ(image().Label9.caption(), "D1-D2(mm)=1.17");
    EXPECT_EQ(image().Label12.caption(), "D2(A)=33.333");
    EXPECT_EQ(image().Label11.caption(), "D1-D2(A)=17.094");
    EXPECT_EQ(image().Option.selected(), 0);
    EXPECT_EQ(state().ImageUsed, 1);
    // Red marks on the measured pixels; the box outlines are gone.
    EXPECT_EQ(view().at(100, 100), kMarkRed);
    EXPECT_EQ(view().at(150, 100), kMarkRed);
    EXPECT_EQ(view().at(100, 130), kMarkRed);
    EXPECT_EQ(view().at(92, 92), 10 * 65793);

    // Typing a distance means it no longer comes from the image.
    main().Text17.setText("1.1");
    EXPECT_EQ(state().ImageUsed, 0);
}

// Measured points show as crosses of a few pixels over the view, never in
// the view's pixels; they follow zoom and pan and go with the image.
TEST_F(ImageWindowTest, MeasuredPointsShowAsCrossesThatFollowZoomAndPan) {
    load("a.bmp", darkWithDots(1024, 1024, {{100, 100}, {150, 100}, {100, 160}}));
    image().ActualSize.click();
    boxAround(100, 100);
    boxAround(150, 100);
    const Raster pixels = view();
    boxAround(100, 160);
    const auto crosses = [this] {
        std::vector<std::pair<Point, Rgb>> centres;
        const auto& commands = image().Picture2.overlay().commands;
        for (std::size_t i = 0; i + 1 < commands.size(); i += 2) {
            const auto& across = std::get<draw::Line>(commands[i]);
            const auto& down = std::get<draw::Line>(commands[i + 1]);
            EXPECT_EQ(across.to.x - across.from.x, 10);
            EXPECT_EQ(down.to.y - down.from.y, 10);
            centres.push_back({{(across.from.x + across.to.x) / 2, across.from.y}, across.colour});
        }
        return centres;
    };
    const Rgb red{255, 0, 0};
    const Rgb green{0, 255, 0};
    EXPECT_EQ(crosses(), (std::vector<std::pair<Point, Rgb>>{
                             {{100.5, 100.5}, red}, {{150.5, 100.5}, red}, {{100.5, 160.5}, green}}));
    // Only the red pixel of the spot 2 is new in the view itself.
    Raster expected = pixels;
    expected.set(100, 160, kMarkRed);
    EXPECT_EQ(view(), expected);

    image().Command6.click();  // 64 stored pixels to the left
    image().Command1.click();
    const double zoom = image().image().Zoom();
    const auto c = crosses();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_NEAR(c[1].first.x, (150.5 - 64) / zoom, 1e-9);
    EXPECT_NEAR(c[1].first.y, 100.5 / zoom, 1e-9);

    load("b.bmp", darkWithDots(1024, 1024, {}));
    EXPECT_TRUE(crosses().empty());
}

// A recording larger than the view is shown whole, centred; "Fit" shows it
// whole again after zooming. Distances measured on the shrunk view are those
// of the recording.
TEST_F(ImageWindowTest, ALargeRecordingIsShownWholeAndMeasuresAsRecorded) {
    // 4 x 4 bright squares, so that the shrunk view still shows them.
    Raster wide(1324, 662, 10 * 65793);
    for (const auto& [x0, y0] : {std::pair{400, 330}, std::pair{600, 330}, std::pair{400, 450}})
        for (int y = y0; y < y0 + 4; ++y)
            for (int x = x0; x < x0 + 4; ++x) wide.set(x, y, kWhitePixel);
    state().ImageMag = 0.01f;
    load("wide.bmp", wide);
    state().ImageMag = 0.01f;
    image().Text30.setText("0.01");
    EXPECT_EQ(image().image().Zoom(), 2.0f);
    EXPECT_EQ(image().image().PanX(), 0);
    EXPECT_EQ(image().image().PanY(), -331);  // the empty half view shared above and below
    EXPECT_EQ(view().at(0, 10), kViewBackground);
    EXPECT_EQ(view().at(200, 165 + 166), kWhitePixel);
    boxAround(201, 331);
    boxAround(301, 331);
    EXPECT_EQ(main().Text17.text(), "2.");  // 200 recorded pixels
    image().Command1.click();
    image().Command6.click();
    image().ZoomFit.click();
    EXPECT_EQ(image().image().Zoom(), 2.0f);
    EXPECT_EQ(image().image().PanY(), -331);
    // Nothing to fit without a recording.
    image().Command7.click();
    image().ZoomFit.click();
    EXPECT_EQ(image().image().Zoom(), 2.0f);
}

// The wheel zooms about the pointer: the recorded pixel under it stays under
// it. Points measured before and after, at other zooms and pans, give the
// distances and the angle of the recording all the same.
TEST_F(ImageWindowTest, TheWheelZoomsAboutThePointerAndDistancesStayExact) {
    load("a.bmp", darkWithDots(662, 662, {{100, 100}, {150, 100}, {100, 160}}));
    image().Text30.setText("0.02");
    boxAround(100, 100, 2);  // the centre at zoom 1
    const ViewMapping before = image().image().mapping();
    image().Picture2.wheel(150, 100, 2);  // two notches in over spot 1
    const ViewMapping after = image().image().mapping();
    EXPECT_NEAR(after.zoom, 0.5, 1e-4);
    const Point under = before.toStored({150.5, 100.5});
    const Point stays = after.toStored({150.5, 100.5});
    EXPECT_NEAR(stays.x, under.x, 0.5);
    EXPECT_NEAR(stays.y, under.y, 0.5);
    // Recorded pixel (150, 100) now covers view pixels 150 and 151 (pan 75, 50).
    EXPECT_EQ(after.panX, 75);
    EXPECT_EQ(after.panY, 50);
    EXPECT_EQ(view().at(150, 100), kWhitePixel);
    EXPECT_EQ(view().at(151, 101), kWhitePixel);
    // The point is measured to a tenth of a view pixel: here a twentieth of
    // a recorded one.
    boxAround(151, 101, 3);
    EXPECT_NEAR(state().D1, 1.0, 0.01);  // 50 recorded pixels at 0.02 mm
    EXPECT_NEAR(state().AngleObserved, 0, 0.01);
    // Out again about another place, then spot 2 at zoom 2.
    image().Picture2.wheel(10, 10, -4);
    EXPECT_NEAR(image().image().Zoom(), 2, 1e-3);
    const Point spot2 = image().image().mapping().toView({100.5, 160.5});
    boxAround(spot2.x - 0.5, spot2.y - 0.5, 3);
    // Measured on a view of half the scale: to about a recorded pixel.
    EXPECT_NEAR(state().D1, 1.0, 0.01);
    EXPECT_NEAR(state().D2, 1.2, 0.03);    // 60 recorded pixels
    EXPECT_NEAR(state().D1D2, 1.56, 0.03);  // 50 across, 60 down
    // The crosses stand on the recorded spots at the zoom shown now.
    const auto& crosses = image().Picture2.overlay().commands;
    ASSERT_EQ(crosses.size(), 6u);
    const auto& spot1Across = std::get<draw::Line>(crosses[2]);
    const Point spot1 = image().image().mapping().toView({150.5, 100.5});
    EXPECT_NEAR((spot1Across.from.x + spot1Across.to.x) / 2, spot1.x, 0.26);
    // The wheel stops at 64 view pixels to a recorded one.
    image().Picture2.wheel(300, 300, 40);
    EXPECT_GE(image().image().Zoom(), 1.0f / 64);
    EXPECT_LT(image().image().Zoom(), 1.0f / 32);
}

// A grown view shows more of the recording at the same zoom and pan; points
// measured before keep their place, so distances across the change hold.
TEST_F(ImageWindowTest, AGrownViewShowsMoreAtTheSameZoom) {
    load("a.bmp", darkWithDots(900, 900, {{100, 100}, {150, 100}, {800, 700}}));
    image().ActualSize.click();
    image().Text30.setText("0.02");
    boxAround(100, 100, 2);
    image().Picture2.resize(900, 800);
    EXPECT_EQ(view().width(), 900);
    EXPECT_EQ(view().height(), 800);
    EXPECT_EQ(image().image().Zoom(), 1.0f);
    EXPECT_EQ(image().image().PanX(), 0);
    EXPECT_EQ(view().at(800, 700), kWhitePixel);  // beyond the laid-out view
    boxAround(150, 100, 2);
    EXPECT_EQ(main().Text17.text(), "1.");
    boxAround(800, 700, 2);
    EXPECT_EQ(image().Label5.caption(), "Diff 2 X= 800");
    // Fit takes the grown view's height: the recording shown whole, centred.
    image().ZoomFit.click();
    EXPECT_EQ(image().image().Zoom(), 1.125f);
    EXPECT_EQ(image().image().PanX(), -56);
    EXPECT_EQ(image().image().PanY(), 0);
    // Nothing smaller than a pixel.
    image().Picture2.resize(0, -5);
    EXPECT_EQ(view().width(), 1);
    EXPECT_EQ(view().height(), 1);
}

TEST_F(ImageWindowTest, TheAngleOfSpot1) {
    struct Case {
        int x;
        int y;
        float angle;
    };
    load("a.bmp", darkWithDots(662, 662, {{100, 100}, {100, 50}, {100, 150}, {50, 100}}));
    boxAround(100, 100, 2);
    for (const Case c :
         {Case{100, 50, 1.570795f}, Case{100, 150, -1.570795f}, Case{50, 100, 3.14159f}}) {
        image().Option.choose(1);
        boxAround(c.x, c.y, 2);
        EXPECT_EQ(state().AngleObserved, c.angle) << c.x << "," << c.y;
    }
}

TEST_F(ImageWindowTest, AClickMeasuresThePixelUnderIt) {
    load("a.bmp", darkWithDots(662, 662, {}));
    image().Picture2.mouseDown(123, 45);
    image().Picture2.mouseUp(123, 45);
    EXPECT_EQ(image().points().CenterX, 123);
    EXPECT_EQ(image().points().CenterY, 45);
    EXPECT_EQ(view().at(123, 45), kMarkRed);
}

TEST_F(ImageWindowTest, LaterBoxesReadTheMarks) {
    // On a black picture the red mark of the centre is the brightest pixel
    // left in a box around it.
    Raster withDot(662, 662, 0);
    withDot.set(30, 35, kWhitePixel);
    load("b.bmp", withDot);
    boxAround(30, 35);
    EXPECT_EQ(view().at(30, 35), kMarkRed);
    boxAround(31, 36);
    EXPECT_EQ(image().points().Spot1X, 30);
    EXPECT_EQ(image().points().Spot1Y, 35);
}

TEST_F(ImageWindowTest, CirclesThroughTheSpotsWhenChecked) {
    load("a.bmp", darkWithDots(662, 662, {{200, 200}, {240, 200}, {200, 170}}));
    image().Check1.setChecked(true);
    image().Check2.setChecked(true);
    boxAround(200, 200);
    boxAround(240, 200);
    boxAround(200, 170);
    EXPECT_EQ(view().at(160, 200), kMarkRed);    // radius 40
    EXPECT_EQ(view().at(230, 200), kMarkGreen);  // radius 30
    EXPECT_EQ(view().at(200, 230), kMarkGreen);
}

TEST_F(ImageWindowTest, AMouseUpWithoutADragDoesNothing) {
    load("a.bmp", darkWithDots(662, 662, {{10, 10}}));
    const Raster shown = view();
    image().Picture2.mouseMove(20, 20);
    image().Picture2.mouseUp(10, 10);
    EXPECT_EQ(view(), shown);
    EXPECT_EQ(image().Label1.caption(), "CENTER X=");
    EXPECT_EQ(main().Text17.text(), "");
}

TEST_F(ImageWindowTest, BoxesBeyondTheViewAreClipped) {
    load("a.bmp", darkWithDots(662, 662, {{660, 3}}));
    drag(650, 10, 900, -50);
    EXPECT_EQ(image().points().CenterX, 660);
    EXPECT_EQ(image().points().CenterY, 3);
}

TEST_F(ImageWindowTest, IntervalButtonsAndTypedOrders) {
    image().Command11.click();
    EXPECT_EQ(image().Interval1(), 1);
    EXPECT_EQ(image().Text1.text(), " 1");
    image().Command10.click();
    EXPECT_EQ(image().Interval1(), 2);
    EXPECT_EQ(image().Text1.text(), " 2");
    image().Command13.click();
    image().Command13.click();
    image().Command12.click();
    EXPECT_EQ(image().Text2.text(), " 2");
    // Orders below 1 or beyond 16 bits are refused; the last good one stays.
    for (const char* text : {"0", "-3", "40000", "abc", ""}) {
        image().Text1.setText(text);
        EXPECT_EQ(image().Interval1(), 2) << text;
    }
    image().Text1.setText("3.5");
    EXPECT_EQ(image().Interval1(), 4);
}

TEST_F(ImageWindowTest, Interval2HalvesTheSecondDistance) {
    image().Text30.setText("0.02");
    load("a.bmp", darkWithDots(662, 662, {{100, 100}, {150, 100}, {100, 160}}));
    image().Command13.click();
    boxAround(100, 100);
    boxAround(150, 100);
    boxAround(100, 160);
    EXPECT_EQ(main().Text18.text(), "0.6");
    // The spot-2 vector is halved too: (50, 0) to (0, 30).
    EXPECT_EQ(main().Text19.text(), "1.17");
}

TEST_F(ImageWindowTest, MagnificationPromptTakesEffectAtOnce) {
    dialogs_.answers.push_back("0.02");
    image().Magnification.trigger();
    ASSERT_EQ(dialogs_.prompts.size(), 1u);
    EXPECT_EQ(dialogs_.prompts[0], "[ .01643] Image Magnification");
    EXPECT_EQ(state().ImageMagO, 0.02f);
    EXPECT_EQ(state().ImageMag, 0.02f);
    EXPECT_EQ(image().Text30.text(), " .01643");
    image().Text30.pressEnter();
    std::ifstream in(parameterFile(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "0.02\r\n");
    // Cancelled: nothing changes.
    image().Magnification.trigger();
    EXPECT_EQ(state().ImageMagO, 0.02f);
}

// A magnification or an order that cannot be used is refused where it is
// typed, with the reason in the window; the one in use stays. The read-outs
// and the main window's boxes fed by them always belong to the inputs shown.
TEST_F(ImageWindowTest, OutOfRangeInputsAreRefusedVisiblyAndNothingStaysStale) {
    image().Text30.setText("0.02");
    main().Text36.setText("20");
    load("a.bmp", darkWithDots(662, 662, {{100, 100}, {150, 100}, {100, 160}}));
    boxAround(100, 100);
    boxAround(150, 100);
    EXPECT_EQ(image().Label7.caption(), "D1(mm)=1.");
    EXPECT_EQ(image().InputNote.caption(), "");

    for (const char* text : {"1e39", "3e38", "0", "-0.02", "abc", ""}) {
        image().Text30.setText(text);
        EXPECT_EQ(state().ImageMagO, 0.02f) << text;
        EXPECT_EQ(state().ImageMag, 0.02f) << text;
        EXPECT_EQ(image().InputNote.caption(),
                  "Image_Mag must be a number above 0 and at most 1000; .02 stays in use.")
            << text;
    }
    boxAround(100, 160);
    EXPECT_EQ(image().Label6.caption(), "Diff 2 Y= 160");
    EXPECT_EQ(image().Label8.caption(), "D2(mm)=1.2");
    EXPECT_EQ(main().Text18.text(), "1.2");

    // An accepted magnification remeasures what was measured.
    image().Text30.setText("0.04");
    EXPECT_EQ(image().InputNote.caption(), "");
    EXPECT_EQ(image().Label7.caption(), "D1(mm)=2.");
    EXPECT_EQ(image().Label13.caption(), "D1(A)=10.");
    EXPECT_EQ(main().Text17.text(), "2.");
    EXPECT_EQ(main().Text18.text(), "2.4");
    EXPECT_EQ(main().Text20.text(), "0.1");
    EXPECT_EQ(state().ImageUsed, 1);

    // Orders: "0" and "abc" are refused in words, a good one takes effect.
    for (const char* text : {"0", "abc"}) {
        image().Text1.setText(text);
        EXPECT_EQ(image().Interval1(), 1) << text;
        EXPECT_EQ(image().InputNote.caption(),
                  "Interval for D1 must be a number from 1 to 32767; 1 stays in use.")
            << text;
    }
    image().Text30.setText("x");
    EXPECT_EQ(image().InputNote.caption(),
              "Image_Mag must be a number above 0 and at most 1000; .04 stays in use.\n"
              "Interval for D1 must be a number from 1 to 32767; 1 stays in use.");
    image().Text30.setText("0.04");
    image().Text1.setText("2");
    EXPECT_EQ(image().InputNote.caption(), "");
    EXPECT_EQ(image().Label7.caption(), "D1(mm)=1.");
    EXPECT_EQ(main().Text17.text(), "1.");
    image().Command13.click();  // Interval2 = 2
    EXPECT_EQ(image().Label8.caption(), "D2(mm)=1.2");

    // The spacings follow the camera constant, typed in either window.
    image().Text36.setText("30");
    EXPECT_EQ(image().Label13.caption(), "D1(A)=30.");
    main().Text36.setText("10");
    EXPECT_EQ(image().Label13.caption(), "D1(A)=10.");

    // Distances typed into the main window are the user's: a new
    // magnification changes the read-outs only.
    main().Text17.setText("3");
    image().Text30.setText("0.02");
    EXPECT_EQ(image().Label7.caption(), "D1(mm)=0.5");
    EXPECT_EQ(main().Text17.text(), "3");
    EXPECT_EQ(state().ImageUsed, 0);
}

TEST_F(ImageWindowTest, MagnificationPromptRefusesWhatTheBoxRefuses) {
    image().Text30.setText("0.02");
    load("a.bmp", darkWithDots(662, 662, {{100, 100}, {150, 100}}));
    boxAround(100, 100);
    boxAround(150, 100);
    dialogs_.answers.push_back("1e39");
    image().Magnification.trigger();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0],
              "Image_Mag must be a number above 0 and at most 1000; .02 stays in use.");
    EXPECT_EQ(state().ImageMagO, 0.02f);
    dialogs_.answers.push_back("0.01");
    image().Magnification.trigger();
    EXPECT_EQ(state().ImageMag, 0.01f);
    EXPECT_EQ(image().Label7.caption(), "D1(mm)=0.5");
    EXPECT_EQ(main().Text17.text(), "0.5");
}

// A recorded pattern of a real zone axis measured with three boxes and
// indexed with "Calc".
TEST_F(ImageWindowTest, RecordedPatternIsIndexed) {
    main().Text7.setText("225");
    typeCell("4.05", "4.05", "4.05", "90", "90", "90");
    image().Text30.setText("0.05");
    const SyntheticPattern pattern = aluminium001Pattern();
    load("al.bmp", pattern.image);
    for (const GaussianSpot& spot : {pattern.centre, pattern.spot1, pattern.spot2})
        boxAround(spot.x, spot.y, 9);
    const MeasuredPoints& p = image().points();
    EXPECT_NEAR(p.CenterX, pattern.centre.x, 0.5);
    EXPECT_NEAR(p.CenterY, pattern.centre.y, 0.5);
    EXPECT_NEAR(p.Spot1X, pattern.spot1.x, 0.5);
    EXPECT_NEAR(p.Spot1Y, pattern.spot1.y, 0.5);
    EXPECT_NEAR(p.Spot2X, pattern.spot2.x, 0.5);
    EXPECT_NEAR(p.Spot2Y, pattern.spot2.y, 0.5);
    EXPECT_NEAR(state().AngleObserved, SyntheticPattern::kAngleDegrees * 3.14159 / 180, 0.005);

    main().hide();
    image().Command14.click();
    EXPECT_TRUE(main().visible());
    EXPECT_EQ(state().ImageUsed, 1);
    const std::vector<std::string>& solutions = main().List1.items();
    const auto zone001 =
        std::find_if(solutions.begin(), solutions.end(), [](const std::string& line) {
            return line.starts_with("   0   0   1") || line.starts_with("   0   0  -1");
        });
    ASSERT_NE(zone001, solutions.end()) << "[001] among " << solutions.size() << " solutions";

    // Choosing it turns the calculated pattern so that spot 1 lies where it
    // was observed.
    main().List1.click(static_cast<int>(zone001 - solutions.begin()));
    const MainState& s = state();
    EXPECT_EQ(std::fabs(s.W), 1.0f);
    double angle = NAN;
    for (const PatternSpot& spot : PatternDisp(patternInput(s), PatternOptions{}).spots)
        if (spot.h == s.Spot1H && spot.k == s.Spot1K && spot.l == s.Spot1L)
            angle = std::atan2(double{spot.y}, double{spot.x});
    EXPECT_NEAR(std::remainder(angle - s.AngleObserved, 2 * 3.14159265358979), 0, 1e-3);
}

// The chosen solution over the recording: a ring with its indices on every
// calculated spot, at the measured centre, Image_Mag and the solution's
// turn; a recorded spot no calculated one explains in a square; the pattern
// window rings the spots the recording shows. A check box turns it on and off.
TEST_F(ImageWindowTest, TheChosenSolutionIsLaidOverTheRecording) {
    main().Text7.setText("225");
    typeCell("4.05", "4.05", "4.05", "90", "90", "90");
    image().Text30.setText("0.05");
    image().ShowPattern.setChecked(true);
    EXPECT_EQ(image().PatternNote.caption(),
              "Choose a solution: its pattern is laid over the recording.");
    EXPECT_TRUE(image().PatternNote.visible());
    SyntheticPattern pattern = aluminium001Pattern();
    // A spot at half the distance of spot 1: no reflection of the solution.
    const GaussianSpot stray{(pattern.centre.x + pattern.spot1.x) / 2,
                             (pattern.centre.y + pattern.spot1.y) / 2, 2.5, 120};
    {
        std::vector<GaussianSpot> spots = {pattern.centre, pattern.spot1, pattern.spot2, stray};
        for (const auto& [h, k] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{1, 1}})
            spots.push_back({pattern.centre.x + h * (pattern.spot1.x - pattern.centre.x) +
                                 k * (pattern.spot2.x - pattern.centre.x),
                             pattern.centre.y + h * (pattern.spot1.y - pattern.centre.y) +
                                 k * (pattern.spot2.y - pattern.centre.y),
                             2.5, 90});
        pattern.image = syntheticRecording(640, 640, spots, 4);
    }
    load("al.bmp", pattern.image);
    for (const GaussianSpot& spot : {pattern.centre, pattern.spot1, pattern.spot2})
        boxAround(spot.x, spot.y, 9);
    image().Command14.click();
    const std::vector<std::string>& solutions = main().List1.items();
    const auto zone001 =
        std::find_if(solutions.begin(), solutions.end(), [](const std::string& line) {
            return line.starts_with("   0   0   1") || line.starts_with("   0   0  -1");
        });
    ASSERT_NE(zone001, solutions.end());
    main().List1.click(static_cast<int>(zone001 - solutions.begin()));
    EXPECT_FALSE(image().PatternNote.visible()) << image().PatternNote.caption();

    struct Drawn {
        std::vector<Point> rings;
        std::vector<std::string> labels;
        std::vector<Point> squares;  // centres
    };
    const auto drawn = [this] {
        Drawn d;
        const auto& commands = image().Picture2.overlay().commands;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (const auto* c = std::get_if<draw::Circle>(&commands[i])) d.rings.push_back(c->centre);
            if (const auto* t = std::get_if<draw::TextLine>(&commands[i])) d.labels.push_back(t->text);
            const auto* l = std::get_if<draw::Line>(&commands[i]);
            if (l && l->colour == Rgb{255, 0, 255}) {
                // Four sides of a square: the first starts at its top-left corner.
                d.squares.push_back({l->from.x + 5, l->from.y + 5});
                i += 3;
            }
        }
        return d;
    };
    const auto near = [](const std::vector<Point>& points, double x, double y, double within) {
        return std::any_of(points.begin(), points.end(), [&](const Point& p) {
            return std::hypot(p.x - x, p.y - y) <= within;
        });
    };
    const Drawn d = drawn();
    EXPECT_EQ(d.labels.size(), d.rings.size());
    // Every recorded reflection of the zone has its calculated spot on it,
    // within a pixel or two (the view shows the recording at zoom 1).
    for (const GaussianSpot& spot : {pattern.spot1, pattern.spot2})
        EXPECT_TRUE(near(d.rings, spot.x + 0.5, spot.y + 0.5, 2)) << spot.x << "," << spot.y;
    const double minusX = 2 * pattern.centre.x - pattern.spot1.x;
    const double minusY = 2 * pattern.centre.y - pattern.spot1.y;
    EXPECT_TRUE(near(d.rings, minusX + 0.5, minusY + 0.5, 2));
    // The stray spot alone stands unexplained.
    ASSERT_EQ(d.squares.size(), 1u);
    EXPECT_NEAR(d.squares[0].x, stray.x + 0.5, 1.5);
    EXPECT_NEAR(d.squares[0].y, stray.y + 0.5, 1.5);

    // The pattern window rings the spots seen, spot 1 among them, at the
    // film positions of its own spots.
    const auto seenRings = [this] {
        std::vector<Point> rings;
        for (const DrawCommand& c : app().patternWindow().Picture1.drawing().commands)
            if (const auto* circle = std::get_if<draw::Circle>(&c);
                circle && circle->outline == Rgb{0, 170, 0})
                rings.push_back(circle->centre);
        return rings;
    };
    const MainState& s = state();
    Point spot1Film{NAN, NAN};
    for (const PatternSpot& spot : PatternDisp(patternInput(s), PatternOptions{}).spots)
        if (spot.h == s.Spot1H && spot.k == s.Spot1K && spot.l == s.Spot1L)
            spot1Film = {spot.x, spot.y};
    EXPECT_GE(seenRings().size(), 5u);
    EXPECT_TRUE(near(seenRings(), spot1Film.x, spot1Film.y, 1e-3));
    // They stay through a redraw of the pattern.
    app().patternWindow().PatternDisp();
    EXPECT_GE(seenRings().size(), 5u);

    // The pattern follows the view's zoom and pan.
    image().Picture2.wheel(320, 320, 2);
    const Point spot1View = image().image().mapping().toView({pattern.spot1.x + 0.5,
                                                                pattern.spot1.y + 0.5});
    EXPECT_TRUE(near(drawn().rings, spot1View.x, spot1View.y, 4));

    // Off: nothing over the recording, no rings in the pattern window.
    image().ShowPattern.setChecked(false);
    EXPECT_TRUE(drawn().rings.empty());
    EXPECT_TRUE(seenRings().empty());
}

// "Auto" measures the boxes found on the stored image as drags of them do.
TEST_F(ImageWindowTest, AutoMeasuresTheFoundBoxesAsDragsDo) {
    const SyntheticPattern pattern = aluminium001Pattern();
    const auto found = findAutoBoxes(pattern.image);
    ASSERT_TRUE(std::holds_alternative<AutoBoxes>(found));
    const AutoBoxes& boxes = std::get<AutoBoxes>(found);

    load("by_hand.bmp", pattern.image);
    for (const ViewBox& b : {boxes.center, boxes.spot1, boxes.spot2}) drag(b.x0, b.y0, b.x1, b.y1);
    const std::vector<std::string> byHand = {
        image().Label1.caption(), image().Label3.caption(), image().Label5.caption(),
        image().Label7.caption(), main().Text17.text(),     main().Text18.text()};
    const Raster handView = view();

    load("automatic.bmp", pattern.image);
    image().AutoSpots.click();
    EXPECT_EQ((std::vector<std::string>{image().Label1.caption(), image().Label3.caption(),
                                        image().Label5.caption(), image().Label7.caption(),
                                        main().Text17.text(), main().Text18.text()}),
              byHand);
    EXPECT_EQ(view(), handView);
    EXPECT_EQ(image().Option.selected(), 0);
    EXPECT_TRUE(dialogs_.messages.empty());
}

// Marks drawn by earlier boxes (the points and their circles) are not part
// of the recording: Auto measures as on a view without them.
TEST_F(ImageWindowTest, AutoReadsTheRecordingNotTheMarks) {
    const SyntheticPattern pattern = aluminium001Pattern();
    image().Text30.setText("0.05");
    load("clean.bmp", pattern.image);
    image().AutoSpots.click();
    const std::vector<std::string> clean = {main().Text17.text(), main().Text18.text(),
                                            main().Text19.text(), image().Label3.caption(),
                                            image().Label5.caption()};

    load("marked.bmp", pattern.image);
    image().Check1.setChecked(true);
    image().Check2.setChecked(true);
    for (const GaussianSpot& spot : {pattern.centre, pattern.spot1, pattern.spot2})
        boxAround(spot.x, spot.y, 9);
    image().AutoSpots.click();
    EXPECT_EQ((std::vector<std::string>{main().Text17.text(), main().Text18.text(),
                                        main().Text19.text(), image().Label3.caption(),
                                        image().Label5.caption()}),
              clean);
}

TEST_F(ImageWindowTest, AutoWithoutSpotsSaysSoAndChangesNothing) {
    load("blank.bmp", syntheticRecording(300, 200, {}, 5));
    const Raster shown = view();
    image().AutoSpots.click();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_NE(dialogs_.messages[0].find("no spots"), std::string::npos);
    EXPECT_EQ(view(), shown);
    EXPECT_EQ(image().Label1.caption(), "CENTER X=");
    EXPECT_EQ(image().Option.selected(), 0);
}

}  // namespace
}  // namespace quarlo
