/*
 * Tests the steps of measuring spots: the cycle of targets (centre, spot 1, spot 2), the angle of
 * spot 1 about the centre, turning pixel offsets into millimetres under zoom and intervals,
 * recording a point with its red mark and optional circles, and measuring by box. The last test
 * measures a synthetic recording of three Gaussian spots at two zoom levels and expects the same
 * millimetres within one stored pixel. That ties ImageView's zoom to the factor spotDistances is
 * given.
 */
#include "image/spot_measurement.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "image/image_view.hpp"
#include "synthetic_recording.hpp"

namespace quarlo {
namespace {

// The targets form a cycle, so measuring goes on from spot 2 back to the centre.
TEST(NextTarget, CentreThenSpot1ThenSpot2) {
    EXPECT_EQ(nextTarget(MeasureTarget::Center), MeasureTarget::Spot1);
    EXPECT_EQ(nextTarget(MeasureTarget::Spot1), MeasureTarget::Spot2);
    EXPECT_EQ(nextTarget(MeasureTarget::Spot2), MeasureTarget::Center);
}

// The expected angles take the view's y as pointing up and run past pi. Points left of the centre
// get pi added, so (50, 150), below and to the left, gives pi/4 + pi rather than -3pi/4.
TEST(ObservedAngle, CounterClockwiseWithTheViewsYUpward) {
    struct Case {
        float x;
        float y;
        float angle;
    };
    for (const Case c : {Case{150, 100, 0}, Case{100, 50, 1.570795f}, Case{100, 150, -1.570795f},
                         Case{50, 100, 3.14159f}, Case{150, 50, 0.7853982f},
                         Case{50, 150, 0.7853982f + 3.14159f}, Case{150, 150, -0.7853982f}}) {
        const MeasuredPoints points{100, 100, c.x, c.y};
        EXPECT_FLOAT_EQ(observedAngle(points), c.angle) << c.x << "," << c.y;
    }
    // On the centre itself the spot counts as below it.
    EXPECT_EQ(observedAngle(MeasuredPoints{100, 100, 100, 100}), -1.570795f);
}

// Spot 1 lies 50 pixels right of the centre: 50 x 0.02 = 1 mm for D1, and Derror is 5% of it.
TEST(SpotDistances, FiftyPixelsAtTwoHundredthsOfAMillimetre) {
    const MeasuredPoints points{100, 100, 150, 100};
    const SpotDistances d = spotDistances(points, {0.02f, 1, 1, 1});
    EXPECT_FLOAT_EQ(d.D1, 1);
    EXPECT_FLOAT_EQ(d.Derror, 0.05f);
    // Spot 2 not measured: the distance to (0, 0).
    EXPECT_FLOAT_EQ(d.D2, static_cast<float>(std::sqrt(20000.0) * 0.02f));
}

// The third factor, 2, halves spot 1's offset to 25 pixels, so D1 is 0.5 mm. D1D2 runs from (125,
// 100) to spot 2 at (100, 130), a gap of 25 by 30 pixels. D2 keeps its 30 pixels, 0.6 mm.
TEST(SpotDistances, IntervalsReduceTheSpotsToTheirFirstOrder) {
    const MeasuredPoints points{100, 100, 150, 100, 100, 130};
    const SpotDistances d = spotDistances(points, {0.02f, 1, 2, 1});
    EXPECT_NEAR(d.D1, 0.5, 1e-6);
    EXPECT_NEAR(d.D2, 0.6, 1e-6);
    EXPECT_NEAR(d.D1D2, std::hypot(25.0, 30.0) * 0.02, 1e-6);
    EXPECT_NEAR(d.Derror, 0.025, 1e-7);
}

// The offset (30, 40) is 50 view pixels; the factor 0.5 makes them 25 stored pixels, 0.25 mm at
// 0.01 mm each.
TEST(SpotDistances, ZoomTurnsViewPixelsIntoStoredPixels) {
    const MeasuredPoints points{0, 0, 30, 40};
    EXPECT_NEAR(spotDistances(points, {0.01f, 0.5f, 1, 1}).D1, 0.25, 1e-7);
}

// 99.6 pixels give 0.996 mm, and 5% of that is 0.0498, not 5% of a rounded 1 mm.
TEST(SpotDistances, TheToleranceComesFromTheUnroundedDistance) {
    const SpotDistances d = spotDistances({0, 0, 99.6f, 0}, {0.01f, 1, 1, 1});
    EXPECT_NEAR(d.Derror, 0.0498, 1e-6);
}

// Each test starts from a blank 100 x 100 view with the centre already at (50, 50).
class RecordPointTest : public ::testing::Test {
  protected:
    Raster view{100, 100, 0};
    MeasuredPoints points{50, 50};
};

// recordPoint gives no angle for the centre and the spot's angle otherwise: spot 1 lies level to
// the right of the centre, angle 0. The circle flag passed with the centre draws nothing, so only
// three marks remain.
TEST_F(RecordPointTest, EachTargetStoresItsPointAndMarksItRed) {
    EXPECT_FALSE(recordPoint(view, points, MeasureTarget::Center, {40.5f, 30.4f}, true));
    EXPECT_EQ(points.CenterX, 40.5f);
    EXPECT_EQ(points.CenterY, 30.4f);
    EXPECT_EQ(view.at(40, 30), kMarkRed) << "halves go to the even pixel";
    const std::optional<float> angle =
        recordPoint(view, points, MeasureTarget::Spot1, {60.5f, 30.4f}, false);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(points.Spot1X, 60.5f);
    recordPoint(view, points, MeasureTarget::Spot2, {40.5f, 50.4f}, false);
    EXPECT_EQ(points.Spot2Y, 50.4f);
    EXPECT_EQ(points.CenterX, 40.5f);
    int marked = 0;
    for (const PixelValue v : view.pixels()) marked += v != 0 ? 1 : 0;
    EXPECT_EQ(marked, 3) << "no circles unless asked";
}

// Spot 1 lies 20 pixels right of the centre, so its red circle of radius 20 crosses (30, 50) and
// (50, 30). Spot 2's green circle has radius 10. The mark at spot 1 stays red after spot 2 is
// drawn.
TEST_F(RecordPointTest, CirclesAroundTheCentreThroughTheSpot) {
    recordPoint(view, points, MeasureTarget::Spot1, {70, 50}, true);
    EXPECT_EQ(view.at(30, 50), kMarkRed);
    EXPECT_EQ(view.at(50, 30), kMarkRed);
    recordPoint(view, points, MeasureTarget::Spot2, {50, 60}, true);
    EXPECT_EQ(view.at(40, 50), kMarkGreen);
    EXPECT_EQ(view.at(50, 60), kMarkGreen) << "the circle passes over the spot's mark";
    EXPECT_EQ(view.at(70, 50), kMarkRed);
}

// measureBox returns false, and neither the points nor any pixel of the view change.
TEST(MeasureBox, ABoxOutsideTheViewChangesNothing) {
    Raster view(50, 50, 3);
    MeasuredPoints points{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(measureBox(view, points, MeasureTarget::Center, {60, 60, 70, 70}, true));
    EXPECT_EQ(points.CenterX, 1);
    EXPECT_EQ(view, Raster(50, 50, 3));
}

// Measures the three spots of `image`, given in stored pixels, on a view
// zoomed up `steps` times.
SpotDistances measureAtZoom(const Raster& image, int steps,
                            const std::array<GaussianSpot, 3>& spots) {
    ImageView shown(400, 400);
    shown.show(image);
    for (int i = 0; i < steps; ++i) shown.zoomUp();
    MeasuredPoints points;
    MeasureTarget target = MeasureTarget::Center;
    for (const GaussianSpot& s : spots) {
        // A box of 8 stored pixels around the spot, in view pixels.
        const auto view = [&shown](double stored) {
            // Zoom() serves as stored pixels per view pixel, so dividing by it turns stored
            // coordinates into view ones.
            return static_cast<int>(std::lround(stored / shown.Zoom()));
        };
        const ViewBox box{view(s.x - 8), view(s.y - 8), view(s.x + 8), view(s.y + 8)};
        // The spots are listed centre first, matching the targets as they advance from Center.
        EXPECT_TRUE(measureBox(shown.view(), points, target, box, false));
        target = nextTarget(target);
    }
    return spotDistances(points, {0.01643f, shown.Zoom(), 1, 1});
}

TEST(MeasureBox, OneZoomStepGivesTheSameMillimetres) {
    const std::array<GaussianSpot, 3> spots = {GaussianSpot{120.3, 130.6, 2.5, 200},
                                               GaussianSpot{190.7, 110.2, 2.5, 150},
                                               GaussianSpot{140.4, 60.8, 2.5, 150}};
    const Raster image = syntheticRecording(300, 300, {spots.begin(), spots.end()}, 3);
    const SpotDistances atOne = measureAtZoom(image, 0, spots);
    const SpotDistances zoomed = measureAtZoom(image, 1, spots);
    const double pixel = 0.01643;  // one stored pixel in mm
    EXPECT_NEAR(zoomed.D1, atOne.D1, pixel);
    EXPECT_NEAR(zoomed.D2, atOne.D2, pixel);
    EXPECT_NEAR(zoomed.D1D2, atOne.D1D2, pixel);
    // Spot 1 lies (70.4, -20.4) stored pixels from the centre spot, so D1 should be that length in
    // millimetres to within one pixel.
    EXPECT_NEAR(atOne.D1, std::hypot(70.4, 20.4) * pixel, pixel);
}

}  // namespace
}  // namespace quarlo
