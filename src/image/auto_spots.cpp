#include "image/auto_spots.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace quarlo {
namespace {

// Two spots count as in line when their directions from the centre are
// closer than 15 degrees to 0 or 180.
constexpr double kMaxInLineCos = 0.96592583;  // cos 15 degrees
// Distances within this share (or two pixels) of the shortest count as
// equally short; the strongest of them is taken.
constexpr double kEqualDistanceShare = 0.02;
// A box reaches at least this far from its spot.
constexpr int kMinHalfBox = 3;

double distance(const FoundSpot& s, const SpotFinding& found) {
    return std::hypot(s.x - found.centerX, s.y - found.centerY);
}

// Of the candidates, the shortest from the centre; equally short ones give
// way to the strongest.
std::optional<std::size_t> shortest(const std::vector<std::size_t>& candidates,
                                    const SpotFinding& found) {
    if (candidates.empty()) return std::nullopt;
    const auto length = [&found](std::size_t i) { return distance(found.spots[i], found); };
    std::size_t best = candidates.front();
    for (std::size_t i : candidates)
        if (length(i) < length(best)) best = i;
    const double limit = length(best) + std::max(2.0, kEqualDistanceShare * length(best));
    for (std::size_t i : candidates)
        if (length(i) <= limit && found.spots[i].intensity > found.spots[best].intensity) best = i;
    return best;
}

// A box reaching `half` pixels either way from the pixel nearest (x, y),
// clipped to the image.
ViewBox boxAround(double x, double y, int half, int width, int height) {
    const int cx = static_cast<int>(std::lround(x));
    const int cy = static_cast<int>(std::lround(y));
    return {std::clamp(cx - half, 0, width - 1), std::clamp(cy - half, 0, height - 1),
            std::clamp(cx + half, 0, width - 1), std::clamp(cy + half, 0, height - 1)};
}

}  // namespace

std::variant<SpotPair, NoSpots> chooseSpotPair(const SpotFinding& found) {
    std::vector<std::size_t> all(found.spots.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    return chooseSpotPair(found, all);
}

std::variant<SpotPair, NoSpots> chooseSpotPair(const SpotFinding& found,
                                               const std::vector<std::size_t>& candidates) {
    if (!found.hasCenter) return NoSpots{"no spots: no direct beam stands out"};
    if (found.spots.empty() || candidates.empty())
        return NoSpots{found.reason.empty() ? "no spots: only the direct beam stands out"
                                            : found.reason};
    const std::size_t spot1 = *shortest(candidates, found);
    const double ux = found.spots[spot1].x - found.centerX;
    const double uy = found.spots[spot1].y - found.centerY;
    std::vector<std::size_t> across;
    for (std::size_t i : candidates) {
        const double vx = found.spots[i].x - found.centerX;
        const double vy = found.spots[i].y - found.centerY;
        const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
        if (lengths > 0 && std::abs(ux * vx + uy * vy) / lengths < kMaxInLineCos)
            across.push_back(i);
    }
    const std::optional<std::size_t> spot2 = shortest(across, found);
    if (!spot2) return NoSpots{"no spots: the reflections found all lie in one line"};
    return SpotPair{spot1, *spot2};
}

std::variant<AutoBoxes, NoSpots> autoBoxes(const SpotFinding& found, int width, int height) {
    const std::variant<SpotPair, NoSpots> pair = chooseSpotPair(found);
    if (const NoSpots* none = std::get_if<NoSpots>(&pair)) return *none;
    const SpotPair& p = std::get<SpotPair>(pair);
    const auto spotBox = [&](const FoundSpot& s) {
        // Two thirds of the disc the intensity is summed over: about twice
        // the spot's width.
        const int half = std::max(kMinHalfBox, static_cast<int>(std::ceil(s.radius * 2 / 3)));
        return boxAround(s.x, s.y, half, width, height);
    };
    const int beamHalf = std::max(kMinHalfBox, static_cast<int>(std::ceil(2 * found.centerRadius)));
    return AutoBoxes{boxAround(found.centerX, found.centerY, beamHalf, width, height),
                     spotBox(found.spots[p.spot1]), spotBox(found.spots[p.spot2])};
}

std::variant<AutoBoxes, NoSpots> findAutoBoxes(const SampleView& values) {
    if (values.empty()) return NoSpots{"no spots: the image is empty"};
    return autoBoxes(findSpots(values), values.width, values.height);
}

std::variant<AutoBoxes, NoSpots> findAutoBoxes(const Raster& image) {
    return findAutoBoxes(colourValues(image).view());
}

}  // namespace quarlo
