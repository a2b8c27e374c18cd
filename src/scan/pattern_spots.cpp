#include "scan/pattern_spots.hpp"

#include <algorithm>
#include <cmath>

namespace quarlo {
namespace {

// A reflection's peak stands this many noise deviations above the median of
// the ring around it; the direct beam twice as many above the whole pattern.
constexpr double kSpotSigmas = 5;
constexpr double kBeamSigmas = 10;
// Half width of the square ring that gives a peak its local background.
constexpr int kRing = 5;
// Reflections closer than this to the rim of the direct beam are part of it.
constexpr double kBeamMargin = 3;
constexpr std::size_t kMaxSpots = 1000;

double medianOf(std::vector<float>& values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

PatternSpots PatternSpotFinder::find(const float* v, int width, int height) {
    PatternSpots out;
    if (width < 3 || height < 3) return out;
    const auto at = [&](int x, int y) {
        return double{v[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x]};
    };

    // The noise from differences of neighbours, which a smooth halo hardly
    // touches, and the level of the pattern at large; both from a sample of rows.
    const int rowStep = std::max(1, height / 64);
    sample_.clear();
    ring_.clear();
    for (int y = 0; y < height; y += rowStep)
        for (int x = 0; x + 1 < width; ++x) {
            sample_.push_back(static_cast<float>(std::fabs(at(x + 1, y) - at(x, y))));
            ring_.push_back(static_cast<float>(at(x, y)));
        }
    double noise = 1.4826 * medianOf(sample_) / std::sqrt(2.0);
    const double level = medianOf(ring_);
    if (!(noise > 0)) {
        double sum = 0;
        for (const float d : sample_) sum += d;
        noise = sample_.empty() ? 0 : sum / static_cast<double>(sample_.size());
    }
    if (!(noise > 0) || !std::isfinite(noise)) return out;

    // The direct beam: the brightest pixel and what around it stands above
    // half its height, centred on its mass (a saturated beam on its plateau).
    std::size_t brightest = 0;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 1; i < count; ++i)
        if (v[i] > v[brightest]) brightest = i;
    const double peak = v[brightest];
    if (!(peak - level > kBeamSigmas * noise)) return out;
    const double half = level + (peak - level) / 2;
    seen_.assign(count, 0);
    stack_.assign(1, static_cast<int>(brightest));
    seen_[brightest] = 1;
    double mass = 0, mx = 0, my = 0, area = 0;
    while (!stack_.empty()) {
        const int i = stack_.back();
        stack_.pop_back();
        const int x = i % width, y = i / width;
        const double weight = v[i] - half + 1e-3 * (peak - half);
        mass += weight;
        mx += weight * x;
        my += weight * y;
        area += 1;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height) continue;
            const std::size_t j = static_cast<std::size_t>(n[1]) * width + n[0];
            if (seen_[j] || v[j] < half) continue;
            seen_[j] = 1;
            stack_.push_back(static_cast<int>(j));
        }
    }
    out.hasCenter = true;
    out.centerX = mx / mass;
    out.centerY = my / mass;
    const double beamReach = std::sqrt(area / 3.14159) + kBeamMargin;

    // Reflections: local maxima (a plateau counts once, at its first pixel)
    // standing above the median of the ring around them by several times the
    // larger of the ring's spread and the pattern's noise.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double c = at(x, y);
            if (!(c - level > kSpotSigmas * noise)) continue;
            bool isPeak = true;
            for (int dy = -1; dy <= 1 && isPeak; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const double n = at(nx, ny);
                    const bool earlier = dy < 0 || (dy == 0 && dx < 0);
                    if (earlier ? n >= c : n > c) {
                        isPeak = false;
                        break;
                    }
                }
            if (!isPeak) continue;
            if (std::hypot(x - out.centerX, y - out.centerY) < beamReach) continue;
            ring_.clear();
            for (int k = -kRing; k <= kRing; ++k) {
                const int pts[4][2] = {{x + k, y - kRing}, {x + k, y + kRing},
                                       {x - kRing, y + k}, {x + kRing, y + k}};
                for (int p = 0; p < 4; ++p) {
                    if ((p >= 2) && (k == -kRing || k == kRing)) continue;  // corners once
                    const int px = pts[p][0], py = pts[p][1];
                    if (px < 0 || py < 0 || px >= width || py >= height) continue;
                    ring_.push_back(static_cast<float>(at(px, py)));
                }
            }
            if (ring_.size() < 8) continue;
            const double background = medianOf(ring_);
            for (float& r : ring_) r = static_cast<float>(std::fabs(r - background));
            const double spread = std::max(1.4826 * medianOf(ring_), noise);
            const double height0 = c - background;
            if (!(height0 > kSpotSigmas * spread)) continue;
            SpotPoint s;
            double w = 0, sx = 0, sy = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const double above = at(nx, ny) - background;
                    s.intensity += above;
                    if (std::abs(dx) > 1 || std::abs(dy) > 1 || above <= 0) continue;
                    w += above;
                    sx += above * nx;
                    sy += above * ny;
                }
            s.x = sx / w;
            s.y = sy / w;
            s.snr = height0 / spread;
            out.spots.push_back(s);
        }
    const auto distance = [&](const SpotPoint& s) {
        return std::hypot(s.x - out.centerX, s.y - out.centerY);
    };
    std::sort(out.spots.begin(), out.spots.end(),
              [&](const SpotPoint& a, const SpotPoint& b) { return distance(a) < distance(b); });
    if (out.spots.size() > kMaxSpots) out.spots.resize(kMaxSpots);
    return out;
}

}  // namespace quarlo
