#pragma once

#include <cstdint>
#include <optional>

#include "image/locate_spot.hpp"
#include "image/raster.hpp"

namespace quarlo {

// What the next box measures (the options Option1, Option2, Option3).
enum class MeasureTarget { Center, Spot1, Spot2 };

// Centre, then spot 1, then spot 2, then the centre again.
MeasureTarget nextTarget(MeasureTarget target);

// The measured points in view pixels; (0, 0) until measured.
struct MeasuredPoints {
    float CenterX = 0;
    float CenterY = 0;
    float Spot1X = 0;
    float Spot1Y = 0;
    float Spot2X = 0;
    float Spot2Y = 0;
};

inline constexpr PixelValue kMarkRed = pixelValue({255, 0, 0});
inline constexpr PixelValue kMarkGreen = pixelValue({0, 255, 0});

// The direction of spot 1 from the centre in radians, counter-clockwise from
// the view's +x with its y axis taken upward: between -pi/2 and 3 pi/2.
float observedAngle(const MeasuredPoints& points);

// Stores `spot` as `target` after marking it on the view with a red pixel.
// With `circle` set, a spot also gets the circle around the centre through
// it: red for spot 1, green for spot 2. Gives AngleObserved when spot 1 was
// measured.
std::optional<float> recordPoint(Raster& view, MeasuredPoints& points, MeasureTarget target,
                                 const LocatedSpot& spot, bool circle);

// One box measured: the spot located in `box`, then recorded as `target`
// (see recordPoint). Nothing when the box lies wholly outside the view.
struct BoxMeasurement {
    LocatedSpot spot;
    std::optional<float> angleObserved;
};
std::optional<BoxMeasurement> measureBox(Raster& view, MeasuredPoints& points, MeasureTarget target,
                                         const ViewBox& box, bool circle);

// How view pixels become millimetres: ImageMag (mm per stored pixel), the
// view's Zoom (stored pixels per view pixel) and the orders of the spots.
struct DistanceScale {
    float imageMag = 0;
    float zoom = 1;
    int16_t interval1 = 1;
    int16_t interval2 = 1;
};

// The distances centre-spot 1 (D1), centre-spot 2 (D2) and between the two
// spots reduced to their first order (D1D2), in mm, with the tolerance
// Derror of 5 % of D1. Computed in 64 bits, kept in 32.
struct SpotDistances {
    float D1 = 0;
    float D2 = 0;
    float D1D2 = 0;
    float Derror = 0;
};

// Intervals must be at least 1 (the window refuses anything else).
SpotDistances spotDistances(const MeasuredPoints& points, const DistanceScale& scale);

}  // namespace quarlo
