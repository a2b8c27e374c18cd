#include "image/view_mapping.hpp"

#include <algorithm>
#include <cmath>

#include "common/rounding.hpp"
#include "common/single_precision.hpp"

namespace quarlo {
namespace {

std::optional<ViewMapping> withPan(float zoom, double panX, double panY) {
    if (!std::isfinite(zoom) || !(zoom > 0)) return std::nullopt;
    const std::optional<int16_t> x = toInt16(panX);
    const std::optional<int16_t> y = toInt16(panY);
    if (!x || !y) return std::nullopt;
    return ViewMapping{zoom, *x, *y};
}

}  // namespace

std::optional<ViewMapping> fitMapping(int width, int height, int viewWidth, int viewHeight) {
    if (width <= 0 || height <= 0 || viewWidth <= 0 || viewHeight <= 0) return std::nullopt;
    // The larger of the two ratios, so that both sides fit; the float is
    // nudged up where rounding took it below the ratio.
    const double ratio = std::max(static_cast<double>(width) / viewWidth,
                                  static_cast<double>(height) / viewHeight);
    float zoom = toSingle(ratio);
    if (zoom < ratio) zoom = std::nextafter(zoom, 2 * zoom);
    // The part of the view the image leaves empty is shared by both sides.
    return withPan(zoom, -(viewWidth * double{zoom} - width) / 2,
                   -(viewHeight * double{zoom} - height) / 2);
}

std::optional<ViewMapping> zoomedAbout(const ViewMapping& mapping, Point at, float zoom) {
    const Point stored = mapping.toStored(at);
    return withPan(zoom, stored.x - at.x * zoom, stored.y - at.y * zoom);
}

}  // namespace quarlo
