#include "image/auto_spots.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quarlo {
namespace {

// A blob stands this many noise deviations above the background.
constexpr double kNoiseFactor = 5;
// Noise is never taken below one grey level (three on the summed channels),
// so a clean picture's flat background is no spot.
constexpr double kMinNoise = 3;
// A spot covers at least this many pixels above the threshold: a lone
// noisy pixel is none.
constexpr int kMinSpotPixels = 3;
// A reflection's box, and a blob's area, are at least this far from the spot.
constexpr int kMinHalfBox = 3;
// Two spots count as in line when their directions from the centre are
// closer than 15 degrees to 0 or 180.
constexpr double kMaxInLineCos = 0.96592583;  // cos 15 degrees
// Distances within this share (or two pixels) of the shortest count as
// equally short; the strongest of them is taken.
constexpr double kEqualDistanceShare = 0.02;

// Brightness of a pixel: the sum of its channels.
int brightness(PixelValue value) {
    return (value & 0xFF) + ((value >> 8) & 0xFF) + ((value >> 16) & 0xFF);
}

struct Blob {
    double x = 0;  // the peak: the mean of the pixels at the blob's maximum
    double y = 0;
    int peak = 0;
    double integrated = 0;  // sum above the background
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    int pixels = 0;

    double halfWidth() const {
        return std::max({x - minX, maxX - x, y - minY, maxY - y, double{kMinHalfBox}});
    }
};

// The brightness of every pixel: at most 765, so two bytes each.
using Level = uint16_t;
constexpr int kLevels = 3 * 255 + 1;
using Histogram = std::array<std::size_t, kLevels>;

// The value at place n / 2 of the sorted values whose counts are given (the
// upper median), without sorting or copying the values.
int median(const Histogram& counts, std::size_t n) {
    std::size_t below = 0;
    for (int value = 0; value < kLevels; ++value) {
        below += counts[static_cast<std::size_t>(value)];
        if (below > n / 2) return value;
    }
    return kLevels - 1;
}

// Connected (8-neighbour) regions of pixels above `threshold`.
std::vector<Blob> blobsAbove(const std::vector<Level>& level, int width, int height,
                             double threshold, double background) {
    std::vector<uint8_t> seen(level.size(), 0);
    std::vector<Blob> blobs;
    std::vector<int> stack;
    for (std::size_t start = 0; start < level.size(); ++start) {
        if (seen[start] || level[start] <= threshold) continue;
        seen[start] = 1;
        stack.assign(1, static_cast<int>(start));
        std::vector<int> members;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            members.push_back(at);
            const int px = at % width;
            const int py = at / width;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = px + dx;
                    const int ny = py + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const std::size_t n = static_cast<std::size_t>(ny) * width + nx;
                    if (seen[n] || level[n] <= threshold) continue;
                    seen[n] = 1;
                    stack.push_back(static_cast<int>(n));
                }
        }
        if (static_cast<int>(members.size()) < kMinSpotPixels) continue;
        Blob b;
        b.minX = b.minY = INT32_MAX;
        b.maxX = b.maxY = INT32_MIN;
        for (int at : members) b.peak = std::max<int>(b.peak, level[static_cast<std::size_t>(at)]);
        int atPeak = 0;
        for (int at : members) {
            const int px = at % width;
            const int py = at / width;
            const int v = level[static_cast<std::size_t>(at)];
            b.integrated += v - background;
            b.minX = std::min(b.minX, px);
            b.maxX = std::max(b.maxX, px);
            b.minY = std::min(b.minY, py);
            b.maxY = std::max(b.maxY, py);
            // A flat (saturated) top is centred on its plateau.
            if (v == b.peak) {
                b.x += px;
                b.y += py;
                ++atPeak;
            }
        }
        b.x /= atPeak;
        b.y /= atPeak;
        b.pixels = static_cast<int>(members.size());
        blobs.push_back(b);
    }
    return blobs;
}

// The box of twice the blob's width around its peak, clipped to the image.
ViewBox boxAround(const Blob& b, int width, int height) {
    const int half = static_cast<int>(std::ceil(b.halfWidth()));
    const int cx = static_cast<int>(std::lround(b.x));
    const int cy = static_cast<int>(std::lround(b.y));
    return {std::max(cx - half, 0), std::max(cy - half, 0), std::min(cx + half, width - 1),
            std::min(cy + half, height - 1)};
}

double distance(const Blob& a, const Blob& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Of the candidates, the shortest from the centre; equally short ones give
// way to the strongest.
const Blob* shortest(const std::vector<const Blob*>& candidates, const Blob& centre) {
    const Blob* best = nullptr;
    for (const Blob* b : candidates)
        if (!best || distance(*b, centre) < distance(*best, centre)) best = b;
    if (!best) return nullptr;
    const double reach = std::max(2.0, kEqualDistanceShare * distance(*best, centre));
    const double limit = distance(*best, centre) + reach;
    for (const Blob* b : candidates)
        if (distance(*b, centre) <= limit && b->integrated > best->integrated) best = b;
    return best;
}

}  // namespace

std::variant<AutoBoxes, NoSpots> findAutoBoxes(const Raster& image) {
    if (image.empty()) return NoSpots{"no spots: the image is empty"};
    const int width = image.width();
    const int height = image.height();
    std::vector<Level> level(image.pixels().size());
    Histogram levels{};
    for (std::size_t i = 0; i < level.size(); ++i) {
        level[i] = static_cast<Level>(brightness(image.pixels()[i]));
        ++levels[level[i]];
    }

    // Median and median absolute deviation, from the counts of each level.
    const int background = median(levels, level.size());
    Histogram deviations{};
    for (int v = 0; v < kLevels; ++v)
        deviations[static_cast<std::size_t>(std::abs(v - background))] +=
            levels[static_cast<std::size_t>(v)];
    const double noise = std::max(1.4826 * median(deviations, level.size()), kMinNoise);
    const double threshold = background + kNoiseFactor * noise;

    const std::vector<Blob> blobs = blobsAbove(level, width, height, threshold, background);
    if (blobs.empty()) return NoSpots{"no spots: nothing stands above the background"};

    // The centre of mass of what stands above the threshold; the Friedel
    // pairs of a pattern balance around the direct beam.
    double mass = 0, mx = 0, my = 0;
    for (const Blob& b : blobs) {
        mass += b.integrated;
        mx += b.integrated * b.x;
        my += b.integrated * b.y;
    }
    mx /= mass;
    my /= mass;
    // The direct beam: of the blobs at least half as strong as the
    // strongest, the one nearest the centre of mass.
    double strongest = 0;
    for (const Blob& b : blobs) strongest = std::max(strongest, b.integrated);
    const Blob* centre = nullptr;
    for (const Blob& b : blobs) {
        if (b.integrated < strongest / 2) continue;
        if (!centre || std::hypot(b.x - mx, b.y - my) < std::hypot(centre->x - mx, centre->y - my))
            centre = &b;
    }

    // Reflections: blobs clear of the direct beam's neighbourhood, and no
    // fragment lying within a stronger blob's reach.
    std::vector<const Blob*> reflections;
    for (const Blob& b : blobs) {
        if (&b == centre || distance(b, *centre) < 1.5 * centre->halfWidth()) continue;
        bool fragment = false;
        for (const Blob& other : blobs)
            if (&other != &b && &other != centre && other.integrated > b.integrated &&
                distance(b, other) < other.halfWidth() + b.halfWidth())
                fragment = true;
        if (!fragment) reflections.push_back(&b);
    }
    const Blob* spot1 = shortest(reflections, *centre);
    if (!spot1) return NoSpots{"no spots: only the direct beam stands above the background"};

    const double ux = spot1->x - centre->x;
    const double uy = spot1->y - centre->y;
    std::vector<const Blob*> across;
    for (const Blob* b : reflections) {
        const double vx = b->x - centre->x;
        const double vy = b->y - centre->y;
        const double cosine = (ux * vx + uy * vy) / (std::hypot(ux, uy) * std::hypot(vx, vy));
        if (std::abs(cosine) < kMaxInLineCos) across.push_back(b);
    }
    const Blob* spot2 = shortest(across, *centre);
    if (!spot2) return NoSpots{"no spots: the reflections found all lie in one line"};

    return AutoBoxes{boxAround(*centre, width, height), boxAround(*spot1, width, height),
                     boxAround(*spot2, width, height)};
}

}  // namespace quarlo
