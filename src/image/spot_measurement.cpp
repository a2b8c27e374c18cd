/*
 * Locates a spot in a box of the view, stores it as the centre, spot 1 or spot 2, and turns the
 * stored points into an angle and distances. measureBox finds the spot and hands it to
 * recordPoint, which marks it on the view and writes it into the shared MeasuredPoints. spot 1's
 * angle and the circles are measured from the centre as it stands at that moment, so the centre is
 * measured first.
 */
#include "image/spot_measurement.hpp"

#include <cmath>

#include "common/single_precision.hpp"
#include "image/raster_drawing.hpp"

namespace quarlo {

// Steps through the three targets in a fixed cycle; the return after the switch is reached only
// for a value outside the three enumerators.
MeasureTarget nextTarget(MeasureTarget target) {
    switch (target) {
        case MeasureTarget::Center:
            return MeasureTarget::Spot1;
        case MeasureTarget::Spot1:
            return MeasureTarget::Spot2;
        case MeasureTarget::Spot2:
            return MeasureTarget::Center;
    }
    return MeasureTarget::Center;
}

float observedAngle(const MeasuredPoints& p) {
    // A vertical direction is settled here, before the division by dx. A spot with a smaller view
    // y lies above the centre and gives +pi/2. A spot lying on the centre gives -pi/2.
    if (p.Spot1X == p.CenterX) return p.Spot1Y < p.CenterY ? 1.570795f : -1.570795f;
    const double dx = static_cast<double>(p.Spot1X) - p.CenterX;
    const double dy = static_cast<double>(p.Spot1Y) - p.CenterY;
    // The view's y runs downward.
    double angle = std::atan(-dy / dx);
    // atan alone covers only the right half-plane, so a spot left of the centre is turned by a
    // half turn. With centre (10, 10) and spot 1 at (5, 5), dx = dy = -5 and atan(-1) = -pi/4;
    // adding the half turn gives about 2.356, up and to the left.
    if (dx < 0) angle += 3.14159;
    return toSingle(angle);
}

std::optional<float> recordPoint(Raster& view, MeasuredPoints& points, MeasureTarget target,
                                 const LocatedSpot& spot, bool circle) {
    // The mark goes on the view before the target is chosen, so every located spot is marked, the
    // centre included.
    setNearestPixel(view, spot.X, spot.Y, kMarkRed);
    // The radius is the spot's distance from the stored centre, so the circle is only meaningful
    // once the centre has been measured.
    const auto circleThrough = [&](float x, float y, PixelValue colour) {
        if (!circle) return;
        const double dx = static_cast<double>(x) - points.CenterX;
        const double dy = static_cast<double>(y) - points.CenterY;
        drawCircleOutline(view, points.CenterX, points.CenterY, std::sqrt(dx * dx + dy * dy),
                          colour);
    };
    switch (target) {
        case MeasureTarget::Center:
            points.CenterX = spot.X;
            points.CenterY = spot.Y;
            return std::nullopt;
        case MeasureTarget::Spot1:
            points.Spot1X = spot.X;
            points.Spot1Y = spot.Y;
            circleThrough(spot.X, spot.Y, kMarkRed);
            // Reads spot 1 from `points`, which it has just been given, and the centre from any
            // earlier call.
            return observedAngle(points);
        case MeasureTarget::Spot2:
            points.Spot2X = spot.X;
            points.Spot2Y = spot.Y;
            circleThrough(spot.X, spot.Y, kMarkGreen);
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<BoxMeasurement> measureBox(Raster& view, MeasuredPoints& points, MeasureTarget target,
                                         const ViewBox& box, bool circle) {
    // Without a spot the points stay as they were, and no mark or circle is drawn.
    const std::optional<LocatedSpot> spot = LocateSpot(view, box);
    if (!spot) return std::nullopt;
    return BoxMeasurement{*spot, recordPoint(view, points, target, *spot, circle)};
}

SpotDistances spotDistances(const MeasuredPoints& p, const DistanceScale& scale) {
    const double mag = scale.imageMag;
    const double zoom = scale.zoom;
    const double n1 = scale.interval1;
    const double n2 = scale.interval2;
    const double x1 = static_cast<double>(p.Spot1X) - p.CenterX;
    const double y1 = static_cast<double>(p.Spot1Y) - p.CenterY;
    const double x2 = static_cast<double>(p.Spot2X) - p.CenterX;
    const double y2 = static_cast<double>(p.Spot2Y) - p.CenterY;
    SpotDistances d;
    // The view-pixel distance becomes mm through mag and zoom, then is divided by the spot's
    // order. Spot 1 at (3, 4) from the centre, with mag 0.1, zoom 2 and order 1, gives 5 × 0.1 × 2
    // = 1.0 mm.
    d.D1 = toSingle(std::sqrt(x1 * x1 + y1 * y1) * mag * zoom / n1);
    d.D2 = toSingle(std::sqrt(x2 * x2 + y2 * y2) * mag * zoom / n2);
    // The spot vectors reduced to their first order.
    const double gx = x1 / n1 - x2 / n2;
    // Each vector is divided by its own order before subtracting, so spots of different orders are
    // compared at order one.
    const double gy = y1 / n1 - y2 / n2;
    d.D1D2 = toSingle(std::sqrt(gx * gx + gy * gy) * mag * zoom);
    // The tolerance follows D1 alone; D1 = 1.0 mm gives 0.05 mm.
    d.Derror = toSingle(static_cast<double>(d.D1) * 0.05);
    return d;
}

}  // namespace quarlo
