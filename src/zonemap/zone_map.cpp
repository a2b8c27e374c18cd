/*
 * Works out where each direction [u v w] of one zone map lands and collects the results as map
 * points. A MapFrame is built once per map and holds the zone lengths and the tilt sines and
 * cosines that every direction shares. The internal tiltedAngles passes each direction through
 * DirectionAngles, then applyTilt, and drops results that are not finite. enumerateZoneMap checks
 * the input first, then walks the index box, filters the triples and turns each direction's angles
 * into a radius and x, y coordinates for drawing.
 */
#include "zonemap/zone_map.hpp"

#include <cmath>

#include "crystal/cell_metric.hpp"
#include "zonemap/direction_angles.hpp"
#include "zonemap/index_maxima.hpp"
#include "zonemap/map_projection.hpp"
#include "zonemap/stage_tilt.hpp"

namespace quarlo {

namespace {

// What every direction of one map shares, computed once.
struct MapFrame {
    // Both cached values come from the input once, so per-direction work reuses them instead of
    // recomputing the lengths and the four trigonometric values for every triple.
    explicit MapFrame(const ZoneMapInput& input)
        : in(input), lengths(zoneLengths(input)), tilt(tiltFrame(input.tilts)) {}

    // A reference, not a copy: the frame must not outlive the ZoneMapInput it was built from.
    const ZoneMapInput& in;
    ZoneLengths lengths;
    TiltFrame tilt;
};

// `sinTheta` receives the sine of the tilted Theta.
std::optional<MapAngles> tiltedAngles(const MapFrame& frame, const MapDirection& d,
                                      double* sinTheta = nullptr) {
    const std::optional<MapAngles> angles =
        DirectionAngles(frame.in, frame.lengths, d.u, d.v, d.w);
    if (!angles) return std::nullopt;
    // The sine of the tilted Theta is written through `sinTheta` here so the caller can pass it to
    // MapRadius.
    const MapAngles tilted = applyTilt(frame.tilt, *angles, sinTheta);
    // A tilt typed beyond the number range gives no angles rather than NaN.
    if (!std::isfinite(tilted.Theta) || !std::isfinite(tilted.Phi)) return std::nullopt;
    return tilted;
}

}  // namespace

// Builds a frame for this single call; the temporary lives until the full expression ends, so its
// reference to `in` holds for the whole lookup.
std::optional<MapAngles> tiltedAngles(const ZoneMapInput& in, const MapDirection& d) {
    return tiltedAngles(MapFrame(in), d);
}

ZoneMapResult enumerateZoneMap(const ZoneMapInput& in, Progress* progress) {
    ZoneMapResult result;
    // Refused maxima give a result with no points and only the notice, which keeps the reserve
    // below within kMapDirectionLimit.
    result.notice = maximaNotice(in.maxima);
    if (!result.notice.empty()) return result;
    // Without a zone axis or a cell no direction has angles.
    if (DHKLT(in.cell, in.U, in.V, in.W) == 0) return result;

    const IndexMaxima& m = in.maxima;
    // Progress counts one step per (u, v) pair. For UMax = VMax = 1 there are 3 * 3 = 9 rows,
    // reported as 0, 1/9, ... 8/9 before each row's w loop.
    const double rows = (2.0 * m.UMax + 1) * (2.0 * m.VMax + 1);
    double row = 0;
    const MapFrame frame(in);
    // At most kMapDirectionLimit, as the notice above ensures.
    result.points.reserve(static_cast<std::size_t>(enumeratedTriples(m)));
    for (int u = -m.UMax; u <= m.UMax; ++u) {
        for (int v = -m.VMax; v <= m.VMax; ++v, ++row) {
            // When the report returns false, the points collected so far are returned as they
            // stand.
            if (progress && !progress->report(row / rows)) return result;
            for (int w = -m.WMax; w <= m.WMax; ++w) {
                // The % test also catches negative even indices, since -2 % 2 is 0. [0 0 0] and [2
                // 0 2] are skipped, while [3 0 3] and [2 1 0] are kept.
                if (u % 2 == 0 && v % 2 == 0 && w % 2 == 0) continue;
                const MapDirection direction{static_cast<float>(u), static_cast<float>(v),
                                             static_cast<float>(w)};
                double sinTheta = 0;
                const std::optional<MapAngles> angles = tiltedAngles(frame, direction, &sinTheta);
                if (!angles) continue;
                const bool southern = isSouthern(angles->Theta);
                // Southern directions are dropped unless the input asks for them; kept ones carry
                // the flag so the drawing can colour them.
                if (southern && !in.southern) continue;
                MapPoint point;
                point.uvw = {static_cast<int16_t>(u), static_cast<int16_t>(v),
                             static_cast<int16_t>(w)};
                point.Theta = angles->Theta;
                point.Phi = angles->Phi;
                point.r = MapRadius(angles->Theta, in.latitude, sinTheta);
                double sinPhi = 0, cosPhi = 0;
                ::sincos(static_cast<double>(point.Phi), &sinPhi, &cosPhi);
                point.x = point.r * cosPhi;
                point.y = point.r * sinPhi;
                point.southern = southern;
                result.points.push_back(point);
            }
        }
    }
    return result;
}

}  // namespace quarlo
