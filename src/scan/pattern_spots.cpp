#include "scan/pattern_spots.hpp"

#include <algorithm>
#include <cmath>

namespace quarlo {
namespace {

// A reflection's peak stands this many noise deviations above the median of
// the ring around it; the direct beam twice as many above the whole pattern.
constexpr double kSpotSigmas = 6;
constexpr double kBeamSigmas = 10;
// At least two of a spot's four side neighbours stand this many noise
// deviations above the background.
constexpr double kShoulderSigmas = 2;
// Half widths of the two square rings whose corners and side midpoints give a
// peak its local background.
constexpr int kRings[] = {4, 6};
// Pixels this far from the rim have both rings inside the pattern.
constexpr int kReach = 6;
// The quick first test of a peak, in noise deviations of the quietest level.
constexpr double kPrefilterSigmas = 4.5;
// Reflections closer than this to the rim of the direct beam are part of it.
constexpr double kBeamMargin = 3;
constexpr std::size_t kMaxSpots = 1000;
// Levels of the noise curve, each with as many sampled pixels.
constexpr std::size_t kNoiseBins = 8;

double medianOf(std::vector<float>& values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

void PatternSpotFinder::measureNoise(const float* v, int width, int height) {
    const int rowStep = std::max(1, height / 32);
    sample_.clear();
    for (int y = 0; y < height; y += rowStep) {
        const float* row = v + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x + 1 < width; ++x)
            if (std::isfinite(row[x]) && std::isfinite(row[x + 1]))
                sample_.push_back({(row[x] + row[x + 1]) / 2, std::fabs(row[x + 1] - row[x])});
    }
    noiseLevels_.clear();
    noiseSigmas_.clear();
    const std::size_t n = sample_.size();
    const auto byLevel = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::size_t start = 0;
    for (std::size_t bin = 1; bin <= kNoiseBins && n > 0; ++bin) {
        const std::size_t end = n * bin / kNoiseBins;
        if (end <= start) continue;
        if (end < n)
            std::nth_element(sample_.begin() + static_cast<std::ptrdiff_t>(start),
                             sample_.begin() + static_cast<std::ptrdiff_t>(end), sample_.end(),
                             byLevel);
        values_.clear();
        for (std::size_t i = start; i < end; ++i) values_.push_back(sample_[i].first);
        const double level = medianOf(values_);
        values_.clear();
        for (std::size_t i = start; i < end; ++i) values_.push_back(sample_[i].second);
        double sigma = 1.4826 * medianOf(values_) / std::sqrt(2.0);
        if (!(sigma > 0)) {  // quantised, quiet data: the mean difference
            double sum = 0;
            for (const float d : values_) sum += d;
            sigma = sum / static_cast<double>(values_.size());
        }
        // Brighter is never quieter.
        if (!noiseSigmas_.empty()) sigma = std::max(sigma, noiseSigmas_.back());
        noiseLevels_.push_back(level);
        noiseSigmas_.push_back(sigma);
        start = end;
    }
    // Levels without any difference (a quantised, empty background) take the
    // noise of the quietest level that has one; a pattern without any is flat.
    double quietest = 0;
    for (const double sigma : noiseSigmas_)
        if (sigma > 0 && (quietest == 0 || sigma < quietest)) quietest = sigma;
    if (quietest == 0) noiseSigmas_.clear();
    for (double& sigma : noiseSigmas_) sigma = std::max(sigma, quietest);
}

double PatternSpotFinder::noiseAt(double level) const {
    const std::size_t n = noiseLevels_.size();
    if (n == 0) return 0;
    if (level <= noiseLevels_.front()) return noiseSigmas_.front();
    if (level >= noiseLevels_.back()) return noiseSigmas_.back();
    std::size_t i = 1;
    while (noiseLevels_[i] < level) ++i;
    const double span = noiseLevels_[i] - noiseLevels_[i - 1];
    const double t = span > 0 ? (level - noiseLevels_[i - 1]) / span : 1;
    return noiseSigmas_[i - 1] + t * (noiseSigmas_[i] - noiseSigmas_[i - 1]);
}

PatternSpots PatternSpotFinder::find(const float* v, int width, int height) {
    PatternSpots out;
    if (width < 3 || height < 3) return out;
    const auto at = [&](int x, int y) {
        return double{v[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x]};
    };
    measureNoise(v, width, height);
    if (noiseSigmas_.empty() || !(noiseSigmas_.front() > 0) ||
        !std::isfinite(noiseSigmas_.back()))
        return out;
    const double quietest = noiseSigmas_.front();
    // The level of the pattern at large: the median of the sampled pixels.
    values_.clear();
    for (const auto& s : sample_) values_.push_back(s.first);
    const double level = medianOf(values_);
    const double noise = noiseAt(level);

    // The direct beam: the brightest pixel and what around it stands above
    // half its height, centred on its mass (a saturated beam on its plateau).
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::size_t brightest = count;
    for (std::size_t i = 0; i < count; ++i)
        if (std::isfinite(v[i]) && (brightest == count || v[i] > v[brightest])) brightest = i;
    if (brightest == count) return out;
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
            if (seen_[j] || !(v[j] >= half) || !std::isfinite(v[j])) continue;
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
            const bool interior = x >= kReach && y >= kReach && x < width - kReach &&
                                  y < height - kReach;
            if (interior) {
                // Most pixels end here: not above the four points around by
                // nearly the least a spot stands out, or not the local maximum.
                const float* q = v + static_cast<std::ptrdiff_t>(y) * width + x;
                const std::ptrdiff_t w = width;
                const double around = (double{q[-4]} + q[4] + q[-4 * w] + q[4 * w]) / 4;
                if (!(c - around > kPrefilterSigmas * quietest)) continue;
                if (!(c > q[-w - 1] && c > q[-w] && c > q[-w + 1] && c > q[-1] && c >= q[1] &&
                      c >= q[w - 1] && c >= q[w] && c >= q[w + 1]))
                    continue;
            } else {
                if (!(c - level > kSpotSigmas * quietest) && !(c > level)) continue;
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
            }
            if (std::hypot(x - out.centerX, y - out.centerY) < beamReach) continue;
            // The local background: a plane through sixteen points around, as
            // far out as a spot reaches (a halo's slope is no spot), with the
            // spread of the points about it; at the rim, their median.
            ring_.clear();
            double slopeX = 0, slopeY = 0;
            bool whole = true;
            for (const int r : kRings)
                for (int dy = -r; dy <= r; dy += r)
                for (int dx = -r; dx <= r; dx += r) {
                    const int px = x + dx, py = y + dy;
                    if (dx == 0 && dy == 0) continue;
                    if (px < 0 || py < 0 || px >= width || py >= height) {
                        whole = false;
                        continue;
                    }
                    const double value = at(px, py);
                    if (!std::isfinite(value)) {
                        whole = false;
                        continue;
                    }
                    slopeX += value * dx;
                    slopeY += value * dy;
                    ring_.push_back(static_cast<float>(value));
                }
            if (ring_.size() < 9) continue;
            // Over whole rings, sum(dx^2) = sum(dy^2) = 6 r^2 for each ring r.
            if (whole) {
                double squares = 0;
                for (const int r : kRings) squares += 6.0 * r * r;
                slopeX /= squares;
                slopeY /= squares;
                std::size_t i = 0;
                for (const int r : kRings)
                    for (int dy = -r; dy <= r; dy += r)
                        for (int dx = -r; dx <= r; dx += r)
                            if (dx != 0 || dy != 0)
                                ring_[i++] -= static_cast<float>(slopeX * dx + slopeY * dy);
            }
            const double background = medianOf(ring_);
            // The noise of that level, or the ring's own spread where the
            // background is uneven or the level beyond the sampled ones.
            for (float& value : ring_) value = static_cast<float>(std::fabs(value - background));
            const double spread = std::max(noiseAt(background), 1.4826 * medianOf(ring_));
            const double height0 = c - background;
            if (!(height0 > kSpotSigmas * spread)) continue;
            // A spot covers more than one pixel: a lone bright pixel (a hot
            // pixel, a cosmic ray, a noise spike) is none.
            int shoulders = 0;
            const int side[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : side)
                if (n[0] >= 0 && n[1] >= 0 && n[0] < width && n[1] < height &&
                    at(n[0], n[1]) - background > kShoulderSigmas * spread)
                    ++shoulders;
            if (shoulders < 2) continue;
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
