#include "image/raster_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/rounding.hpp"

namespace quarlo {
namespace {

void xorPixel(Raster& raster, int x, int y, PixelValue colour) {
    if (raster.contains(x, y)) raster.set(x, y, raster.at(x, y) ^ colour);
}

// The whole positions from `low` to `high` that lie within [0, size - 1].
std::pair<int, int> clippedRange(double low, double high, int size) {
    const double from = std::max(std::ceil(low), 0.0);
    const double to = std::min(std::floor(high), static_cast<double>(size - 1));
    if (!(from <= to)) return {0, -1};
    return {static_cast<int>(from), static_cast<int>(to)};
}

}  // namespace

void setNearestPixel(Raster& raster, double x, double y, PixelValue colour) {
    const double px = roundHalfEven(x);
    const double py = roundHalfEven(y);
    // Tested as reals, so that a far-off position never meets an integer
    // conversion it does not fit.
    if (!(px >= 0 && py >= 0 && px < raster.width() && py < raster.height())) return;
    raster.set(static_cast<int>(px), static_cast<int>(py), colour);
}

void xorBoxOutline(Raster& raster, int x0, int y0, int x1, int y1, PixelValue colour) {
    if (x0 == x1 && y0 == y1) return;
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    // The clipped part of the box's extent; positions far outside are never walked.
    const int left = std::max(x0, 0);
    const int right = std::min(x1, raster.width() - 1);
    const int top = std::max(y0, 0);
    const int bottom = std::min(y1, raster.height() - 1);
    for (int x = left; x <= right; ++x) {
        xorPixel(raster, x, y0, colour);
        if (y1 != y0) xorPixel(raster, x, y1, colour);
    }
    // The sides without the corners, which the top and bottom rows hold.
    const int64_t firstSide = std::max<int64_t>(top, int64_t{y0} + 1);
    const int64_t lastSide = std::min<int64_t>(bottom, int64_t{y1} - 1);
    for (int64_t y = firstSide; y <= lastSide; ++y) {
        xorPixel(raster, x0, static_cast<int>(y), colour);
        if (x1 != x0) xorPixel(raster, x1, static_cast<int>(y), colour);
    }
}

void drawCircleOutline(Raster& raster, double cx, double cy, double radius, PixelValue colour) {
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius) || radius < 0) return;
    const double r2 = radius * radius;
    const auto [left, right] = clippedRange(cx - radius, cx + radius, raster.width());
    for (int x = left; x <= right; ++x) {
        const double dy = std::sqrt(std::max(r2 - (x - cx) * (x - cx), 0.0));
        setNearestPixel(raster, x, cy - dy, colour);
        setNearestPixel(raster, x, cy + dy, colour);
    }
    const auto [top, bottom] = clippedRange(cy - radius, cy + radius, raster.height());
    for (int y = top; y <= bottom; ++y) {
        const double dx = std::sqrt(std::max(r2 - (y - cy) * (y - cy), 0.0));
        setNearestPixel(raster, cx - dx, y, colour);
        setNearestPixel(raster, cx + dx, y, colour);
    }
    // A circle smaller than a pixel crosses no whole column or row.
    if (radius < 0.5) setNearestPixel(raster, cx, cy, colour);
}

void stretchCopy(const Raster& source, const SourceRect& rect, Raster& target) {
    if (!(rect.width > 0 && rect.height > 0) || target.empty() || source.empty()) return;
    const double scaleX = rect.width / target.width();
    const double scaleY = rect.height / target.height();
    // The source column of each target column, -1 where it lies outside.
    std::vector<int> columns(static_cast<std::size_t>(target.width()));
    for (int x = 0; x < target.width(); ++x) {
        const double sx = std::floor(rect.left + (x + 0.5) * scaleX);
        columns[static_cast<std::size_t>(x)] =
            sx >= 0 && sx < source.width() ? static_cast<int>(sx) : -1;
    }
    for (int y = 0; y < target.height(); ++y) {
        const double sy = std::floor(rect.top + (y + 0.5) * scaleY);
        if (!(sy >= 0 && sy < source.height())) continue;
        for (int x = 0; x < target.width(); ++x) {
            const int sx = columns[static_cast<std::size_t>(x)];
            if (sx >= 0) target.set(x, y, source.at(sx, static_cast<int>(sy)));
        }
    }
}

}  // namespace quarlo
