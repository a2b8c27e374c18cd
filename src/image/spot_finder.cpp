#include "image/spot_finder.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "image/histogram_select.hpp"

namespace quarlo {
namespace {

// Median absolute deviations to standard deviations, for normal noise.
constexpr double kMadToSigma = 1.4826;
// Rings with fewer values than this are measured with their neighbours; an
// image with fewer than kMinRingPixels has one background and noise, and
// rings of fewer tell no shadow.
constexpr uint32_t kRingValues = 64;
constexpr uint32_t kMinRingPixels = 9;
// Rings whose background falls so steeply that a centre off by this many
// pixels would leave a remainder above their noise are no place for spots.
constexpr double kCentreUncertainty = 0.25;
// A pixel of a spot stands this many raw noise deviations above the
// background; a spot has at least kMinSpotPixels of them around its peak
// (a lone hot pixel is none).
constexpr double kSpotPixelLevel = 2;
constexpr int kMinSpotPixels = 3;
// The peak of the smoothed remainder is the highest within this distance.
constexpr int kPeakReach = 2;
// A spot is placed by what lies within this distance of its peak, and
// sized by what lies within the next.
constexpr int kPositionReach = 2;
constexpr int kCentroidReach = 3;
// Within this distance of the beam every pixel enters the rings' figures.
constexpr double kEveryPixelRadius = 64;
// The smoothed remainder's noise is measured on every 4th pixel of every
// 4th row.
constexpr int kNoiseSampleStep = 4;
// The annulus whose symmetry centres the beam is this wide.
constexpr double kSymmetryWidth = 40;
// A direct beam stands this many noise deviations above the median.
constexpr double kBeamContrast = 10;

// The noise below which a recording of this type cannot resolve values.
float noiseFloor(SampleType type, float lowest, float highest) {
    switch (type) {
        case SampleType::Float32:
        case SampleType::Float64:
            return std::max(1e-6f * (highest - lowest), 1e-30f);
        case SampleType::Rgb8:
            return 1.0f;
        default:
            return 0.5f;
    }
}

// Values so large that sums of a few of them would overflow are cut back.
constexpr float kLargestValue = 1e30f;

// A ring figure at radius r, linear between ring middles, from the n
// figures at `values`.
inline float ringAt(const float* values, std::size_t n, float r) {
    const float t = r - 0.5f;
    if (t <= 0) return values[0];
    const auto k = static_cast<std::size_t>(static_cast<int>(t));
    if (k + 1 >= n) return values[n - 1];
    const float f = t - static_cast<float>(k);
    return values[k] + f * (values[k + 1] - values[k]);
}
inline float ringAt(const std::vector<float>& values, float r) {
    return ringAt(values.data(), values.size(), r);
}

}  // namespace

SpotFinding findSpots(const SampleView& image, SpotFinderOptions options) {
    return SpotFinder(options).find(image);
}

void SpotFinder::readValues(const SampleView& image) {
    width_ = image.width;
    height_ = image.height;
    values_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -lowest;
    bool nonFinite = false;
    const bool real = image.type == SampleType::Float32 || image.type == SampleType::Float64;
    for (int y = 0; y < height_; ++y) {
        float* row =
            values_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        image.readRow(y, row);
        if (!real) {
            // Whole numbers of at most 32 bits: finite, and far below the
            // largest value.
            for (int x = 0; x < width_; ++x) {
                lowest = std::min(lowest, row[x]);
                highest = std::max(highest, row[x]);
            }
            continue;
        }
        for (int x = 0; x < width_; ++x) {
            const float v = row[x];
            if (!std::isfinite(v)) {
                nonFinite = true;
                continue;
            }
            row[x] = std::clamp(v, -kLargestValue, kLargestValue);
            lowest = std::min(lowest, row[x]);
            highest = std::max(highest, row[x]);
        }
    }
    if (!(lowest <= highest)) lowest = highest = 0;
    if (nonFinite)
        for (float& v : values_)
            if (!std::isfinite(v)) v = lowest;
    noiseFloor_ = noiseFloor(image.type, lowest, highest);
    // Whole-numbered samples resolve exactly; reals to a 65536th of their range.
    precision_ = real ? SelectPrecision{(static_cast<double>(highest) - lowest) / 65536, false}
                      : SelectPrecision{1, true};
}

// The direct beam: around the brightest 3 x 3 blocks of 4 x 4 pixels, the
// pixels connected to the brightest one that stand above half-way between
// it and the median block; their centroid, weighted by how far they stand
// above half-way, is the centre of a saturated plateau as of a peak.
SpotFinder::Centre SpotFinder::findCentre() {
    const int block = std::min(width_, height_) >= 32 ? 4 : 1;
    const int bw = (width_ + block - 1) / block;
    const int bh = (height_ + block - 1) / block;
    std::vector<float>& blocks = blocks_;
    blocks.assign(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh), 0);
    for (int y = 0; y < height_; ++y) {
        const float* row = values_.data() + static_cast<std::size_t>(y) * width_;
        float* out = blocks.data() + static_cast<std::size_t>(y / block) * bw;
        for (int b = 0; b < bw; ++b) {
            float sum = 0;
            for (int x = b * block; x < std::min((b + 1) * block, width_); ++x) sum += row[x];
            out[b] += sum;
        }
    }
    // Partial blocks at the right and bottom edges are scaled up to full ones.
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            const int cw = std::min(block, width_ - bx * block);
            const int ch = std::min(block, height_ - by * block);
            blocks[static_cast<std::size_t>(by) * bw + bx] *=
                static_cast<float>(block * block) / static_cast<float>(cw * ch);
        }
    double best = -std::numeric_limits<double>::infinity();
    int bestX = 0, bestY = 0;
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            double sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = std::clamp(bx + dx, 0, bw - 1);
                    const int y = std::clamp(by + dy, 0, bh - 1);
                    sum += blocks[static_cast<std::size_t>(y) * bw + x];
                }
            if (sum > best) {
                best = sum;
                bestX = bx;
                bestY = by;
            }
        }
    // The median block, to a 65536th of the blocks' range.
    const auto [fewest, most] = std::minmax_element(blocks.begin(), blocks.end());
    const float medianBlock =
        selectInRange(
            blocks.size(), blocks.size() / 2, [&blocks](std::size_t i) { return blocks[i]; },
            *fewest, *most, SelectPrecision{(static_cast<double>(*most) - *fewest) / 65536, false},
            counts_, selection_) /
        static_cast<float>(block * block);

    // The brightest pixel of those blocks.
    int px = 0, py = 0;
    float peak = -std::numeric_limits<float>::infinity();
    for (int y = std::max((bestY - 1) * block, 0); y < std::min((bestY + 2) * block, height_); ++y)
        for (int x = std::max((bestX - 1) * block, 0); x < std::min((bestX + 2) * block, width_);
             ++x) {
            const float v = values_[static_cast<std::size_t>(y) * width_ + x];
            if (v > peak) {
                peak = v;
                px = x;
                py = y;
            }
        }
    Centre centre;
    centre.x = (width_ - 1) / 2.0;
    centre.y = (height_ - 1) / 2.0;
    if (!(peak > medianBlock)) return centre;
    const float half = medianBlock + (peak - medianBlock) / 2;
    // The beam is searched no further than a quarter of the image from its peak.
    const int reach = std::max(std::min(width_, height_) / 4, 2);
    // `visited_` is all clear between calls: only the pixels filled are
    // marked, and they are cleared again afterwards.
    std::vector<int>& stack = stack_;
    std::vector<uint8_t>& seen = visited_;
    if (seen.size() != values_.size()) seen.assign(values_.size(), 0);
    filled_.clear();
    stack.assign(1, py * width_ + px);
    seen[static_cast<std::size_t>(py) * width_ + px] = 1;
    double weight = 0, sx = 0, sy = 0;
    int area = 0;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int x = at % width_;
        const int y = at / width_;
        filled_.push_back(at);
        const double w = values_[static_cast<std::size_t>(at)] - half;
        // A saturated plateau's pixels weigh alike; so that one with no
        // rise above half-way still counts, each weighs at least a little.
        const double wt = std::max(w, 1e-6 * (peak - half));
        weight += wt;
        sx += wt * x;
        sy += wt * y;
        ++area;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                if (std::abs(nx - px) > reach || std::abs(ny - py) > reach) continue;
                const std::size_t n = static_cast<std::size_t>(ny) * width_ + nx;
                if (seen[n] != 0 || values_[n] < half) continue;
                seen[n] = 1;
                stack.push_back(static_cast<int>(n));
            }
    }
    for (const int at : filled_) seen[static_cast<std::size_t>(at)] = 0;
    // A peak a rounding step above the median has half-way at the peak
    // itself and nothing to weigh: the peak pixel is the centre.
    centre.x = weight > 0 ? sx / weight : px;
    centre.y = weight > 0 ? sy / weight : py;
    centre.radius = std::sqrt(area / 3.14159265358979);
    centre.contrast = peak - medianBlock;
    centre.found = true;
    return centre;
}

// The beam's centre made to agree with the halo and the beam's own flanks:
// the point about which an annulus of values best matches its mirror image
// (each value against the one opposite it). Pixels much darker than their
// ring (a beam stop's shadow) and their mirror partners are left out, so a
// beam partly behind a stop is centred by what shows around it. The search
// moves by two pixels, then one, a half and a quarter.
void SpotFinder::refineCentre(Centre& centre) {
    const double inner = std::max(centre.radius, 2.0);
    const double outer = inner + kSymmetryWidth;
    const int reach = static_cast<int>(std::clamp(std::ceil(centre.radius), 4.0, 6.0));
    // The annulus' pixels (every other one, as a checkerboard) and which of
    // them lie in a shadow: darker than half their ring's median.
    const int x0 = std::max(0, static_cast<int>(centre.x - outer - reach));
    const int x1 = std::min(width_ - 1, static_cast<int>(centre.x + outer + reach) + 1);
    const int y0 = std::max(0, static_cast<int>(centre.y - outer - reach));
    const int y1 = std::min(height_ - 1, static_cast<int>(centre.y + outer + reach) + 1);
    // Each window pixel's ring, worked out once (rings beyond the last
    // count as none).
    const std::size_t rings = static_cast<std::size_t>(outer + reach) + 2;
    const int windowWidth = x1 - x0 + 1;
    const std::size_t windowPixels = static_cast<std::size_t>(windowWidth) * (y1 - y0 + 1);
    std::vector<uint32_t>& ringOf = windowRings_;
    ringOf.resize(windowPixels);
    ringStart_.assign(rings + 1, 0);
    for (int y = y0; y <= y1; ++y) {
        const double dy = y - centre.y;
        uint32_t* out = ringOf.data() + static_cast<std::size_t>(y - y0) * windowWidth - x0;
        for (int x = x0; x <= x1; ++x) {
            const double dx = x - centre.x;
            const auto k = static_cast<std::size_t>(std::sqrt(dx * dx + dy * dy));
            out[x] = static_cast<uint32_t>(std::min(k, rings));
            ++ringStart_[std::min(k, rings)];
        }
    }
    // Counts to starts: ring k's values begin at ringStart_[k].
    for (std::size_t k = 0, start = 0; k <= rings; ++k) {
        const std::size_t n = ringStart_[k];
        ringStart_[k] = static_cast<uint32_t>(start);
        start += n;
    }
    work_.resize(ringStart_[rings]);
    counts_.assign(ringStart_.begin(), ringStart_.end() - 1);
    for (int y = y0; y <= y1; ++y) {
        const uint32_t* ring = ringOf.data() + static_cast<std::size_t>(y - y0) * windowWidth - x0;
        const float* row = values_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = x0; x <= x1; ++x)
            if (ring[x] < rings) work_[counts_[ring[x]]++] = row[x];
    }
    std::vector<float>& shadowBelow = ringBackground_;
    // One more for the pixels beyond the last ring, never in a shadow.
    shadowBelow.assign(rings + 1, -std::numeric_limits<float>::infinity());
    for (std::size_t k = 0; k < rings; ++k) {
        const std::size_t n = ringStart_[k + 1] - ringStart_[k];
        const float* ring = work_.data() + ringStart_[k];
        if (n >= kMinRingPixels)
            shadowBelow[k] = 0.5f * selectByHistogram(
                                        n, n / 2, [ring](std::size_t i) { return ring[i]; },
                                        counts_, selection_);
    }
    // Which pixels of the window lie in a shadow, looked up by the search.
    std::vector<uint8_t>& inShadow = shadowMask_;
    inShadow.resize(windowPixels);
    for (int y = y0; y <= y1; ++y) {
        const std::size_t at = static_cast<std::size_t>(y - y0) * windowWidth;
        const float* row = values_.data() + static_cast<std::size_t>(y) * width_ + x0;
        for (int i = 0; i < windowWidth; ++i)
            inShadow[at + i] = row[i] < shadowBelow[ringOf[at + i]];
    }
    const auto shadow = [&](int x, int y) {
        // Beyond the window nothing is known to be a shadow.
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        return inShadow[static_cast<std::size_t>(y - y0) * windowWidth + (x - x0)] != 0;
    };
    // Centres are tried at quarter-pixel steps from the start: the mirror
    // of (x, y) about (startX + qx / 4, startY + qy / 4) is (mirrorX + qx / 2
    // - x, ...) with mirrorX = 2 startX. Its fraction takes one of two values
    // along each axis, by the parity of qx (qy); for each of the four pairs
    // the mirror images are interpolated once into a grid, and a centre's
    // asymmetry then reads one grid value per sampled pixel.
    const double startX = centre.x, startY = centre.y;
    const double mirrorX = 2 * startX, mirrorY = 2 * startY;
    const int wholeX = static_cast<int>(std::floor(mirrorX));
    const int wholeY = static_cast<int>(std::floor(mirrorY));
    const int coarse = reach / 2;
    // The farthest step from the start, in quarters: the searches below.
    const int farthest = 8 * coarse + 4 + 3;
    const int margin = farthest / 2 + 2;
    // Grid cell (gx, gy) holds the mirror image at (gx + gridX0 + fraction,
    // gy + gridY0 + fraction); a sampled pixel's key is y * gridWidth + x.
    // The sampled pixels lie within the annulus: sx0 .. sx1, sy0 .. sy1.
    const int sx0 = std::max(x0, static_cast<int>(std::floor(centre.x - outer)));
    const int sx1 = std::min(x1, static_cast<int>(std::ceil(centre.x + outer)));
    const int sy0 = std::max(y0, static_cast<int>(std::floor(centre.y - outer)));
    const int sy1 = std::min(y1, static_cast<int>(std::ceil(centre.y + outer)));
    const int gridX0 = wholeX - margin - sx1;
    const int gridY0 = wholeY - margin - sy1;
    const int gridWidth = sx1 - sx0 + 2 * margin + 1;
    const int gridHeight = sy1 - sy0 + 2 * margin + 1;
    const std::size_t gridCells = static_cast<std::size_t>(gridWidth) * gridHeight;
    std::vector<MirrorSample>& sample = mirrorSamples_;
    sample.clear();
    for (int y = sy0; y <= sy1; ++y)
        for (int x = sx0 + ((sx0 + y) & 1); x <= sx1; x += 2) {
            const double dx = x - centre.x, dy = y - centre.y;
            const double r2 = dx * dx + dy * dy;
            if (r2 >= inner * inner && r2 <= outer * outer && !shadow(x, y))
                sample.push_back({y * gridWidth + x,
                                  values_[static_cast<std::size_t>(y) * width_ + x]});
        }
    if (sample.size() < 16) return;

    // Along one axis, for steps of the parity `odd`: the fraction of the
    // mirror position and what it adds to the whole part.
    struct Fraction {
        double part;
        int carry;
    };
    const auto fraction = [](double mirror, int whole, int odd) {
        const double part = mirror - whole + 0.5 * odd;
        return part >= 1 ? Fraction{part - 1, 1} : Fraction{part, 0};
    };
    const auto half = [](int q) { return q >= 0 ? q / 2 : -((1 - q) / 2); };  // floor(q / 2)
    mirrorGrids_.resize(4 * gridCells);
    struct Filled {
        int fromX = 1, toX = 0, fromY = 1, toY = 0;
    } filled[4];
    // The grid of the parities (oddX, oddY) filled for the mirror
    // positions' whole parts within [fromX, toX] x [fromY, toY]: the
    // bilinear value where the position lies within the image and its
    // nearest pixel in no shadow, NaN elsewhere.
    const auto fill = [&](int oddX, int oddY, int fromX, int toX, int fromY, int toY) {
        Filled& f = filled[oddY * 2 + oddX];
        if (fromX >= f.fromX && toX <= f.toX && fromY >= f.fromY && toY <= f.toY) return;
        f = {fromX, toX, fromY, toY};
        const Fraction fx = fraction(mirrorX, wholeX, oddX);
        const Fraction fy = fraction(mirrorY, wholeY, oddY);
        const float wx = static_cast<float>(fx.part);
        const float wy = static_cast<float>(fy.part);
        const int nearX = fx.part >= 0.5;
        const int nearY = fy.part >= 0.5;
        float* grid = mirrorGrids_.data() + static_cast<std::size_t>(oddY * 2 + oddX) * gridCells;
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // One cell anywhere: the bilinear value, as from the pixel that the
        // clamp to the image leaves, or NaN.
        const auto cell = [&](int gx, int gy) {
            const bool inside = gy >= 0 && (gy < height_ - 1 || (gy == height_ - 1 && wy == 0)) &&
                                gx >= 0 && (gx < width_ - 1 || (gx == width_ - 1 && wx == 0));
            if (!inside || shadow(gx + nearX, gy + nearY)) return nan;
            const int ax = std::min(gx, std::max(width_ - 2, 0));
            const int ay = std::min(gy, std::max(height_ - 2, 0));
            const float* top = values_.data() + static_cast<std::size_t>(ay) * width_ + ax;
            const float* bottom = ay + 1 < height_ ? top + width_ : top;
            const int right = ax + 1 < width_ ? 1 : 0;
            const float tx = wx + static_cast<float>(gx - ax);
            const float ty = wy + static_cast<float>(gy - ay);
            const float upper = top[0] + tx * (top[right] - top[0]);
            const float lower = bottom[0] + tx * (bottom[right] - bottom[0]);
            return upper + ty * (lower - upper);
        };
        const int columnFrom = fromX - sx1, columnTo = toX - sx0;
        // The columns whose cells lie between two pixels of the image.
        const int middleFrom = std::max(columnFrom, 0);
        const int middleTo = std::min(columnTo, width_ - 2);
        for (int gy = fromY - sy1; gy <= toY - sy0; ++gy) {
            float* out = grid + static_cast<std::size_t>(gy - gridY0) * gridWidth - gridX0;
            const bool rowBetween = gy >= 0 && gy < height_ - 1;
            if (!rowBetween || middleFrom > middleTo) {
                for (int gx = columnFrom; gx <= columnTo; ++gx) out[gx] = cell(gx, gy);
                continue;
            }
            for (int gx = columnFrom; gx < middleFrom; ++gx) out[gx] = cell(gx, gy);
            for (int gx = middleTo + 1; gx <= columnTo; ++gx) out[gx] = cell(gx, gy);
            const float* top = values_.data() + static_cast<std::size_t>(gy) * width_;
            const float* bottom = top + width_;
            for (int gx = middleFrom; gx <= middleTo; ++gx) {
                const float upper = top[gx] + wx * (top[gx + 1] - top[gx]);
                const float lower = bottom[gx] + wx * (bottom[gx + 1] - bottom[gx]);
                out[gx] = upper + wy * (lower - upper);
            }
            // Shadows are known within the window only.
            const int sy = gy + nearY;
            if (sy < y0 || sy > y1) continue;
            const uint8_t* mask =
                inShadow.data() + static_cast<std::size_t>(sy - y0) * windowWidth - x0;
            for (int sx = std::max(middleFrom + nearX, x0); sx <= std::min(middleTo + nearX, x1);
                 ++sx)
                if (mask[sx]) out[sx - nearX] = nan;
        }
    };
    // The mean difference between the sampled values and their mirror
    // images about the centre qx, qy quarters from the start.
    const auto asymmetry = [&](int qx, int qy, double best) {
        const int oddX = qx & 1, oddY = qy & 1;
        const int mx = wholeX + half(qx) + fraction(mirrorX, wholeX, oddX).carry;
        const int my = wholeY + half(qy) + fraction(mirrorY, wholeY, oddY).carry;
        fill(oddX, oddY, mx, mx, my, my);
        const float* grid = mirrorGrids_.data() +
                            static_cast<std::size_t>(oddY * 2 + oddX) * gridCells +
                            (static_cast<std::ptrdiff_t>(my - gridY0) * gridWidth + (mx - gridX0));
        // Four sums side by side, so that the adds need not wait for one
        // another; a NaN (outside the image or in a shadow) adds nothing.
        double sum0 = 0, sum1 = 0, sum2 = 0, sum3 = 0;
        std::size_t missing = 0;
        const std::size_t n = sample.size();
        const MirrorSample* s = sample.data();
        const auto term = [&](std::size_t i) {
            const float mirror = grid[-s[i].key];
            const bool none = mirror != mirror;
            missing += none;
            return none ? 0.0f : std::abs(s[i].value - mirror);
        };
        // A centre whose sum already exceeds n times the best mean can only
        // be worse: it is given up.
        const double hopeless = best * static_cast<double>(n);
        std::size_t i = 0;
        while (i + 4 <= n) {
            for (const std::size_t end = std::min(i + 256, n); i + 4 <= end; i += 4) {
                sum0 += term(i);
                sum1 += term(i + 1);
                sum2 += term(i + 2);
                sum3 += term(i + 3);
            }
            if ((sum0 + sum1) + (sum2 + sum3) > hopeless)
                return std::numeric_limits<double>::infinity();
        }
        for (; i < n; ++i) sum0 += term(i);
        const double sum = (sum0 + sum1) + (sum2 + sum3);
        const std::size_t pairs = n - missing;
        // Too few pairs say nothing.
        return pairs * 4 >= n ? sum / static_cast<double>(pairs)
                              : std::numeric_limits<double>::infinity();
    };
    int bestX = 0, bestY = 0;
    double best = std::numeric_limits<double>::infinity();
    // The grids that steps of `step` quarters about the best so far read,
    // filled for all of them at once.
    const auto prepare = [&](int steps, int step) {
        const int span = steps * step;
        for (int oddY = 0; oddY < 2; ++oddY)
            for (int oddX = 0; oddX < 2; ++oddX) {
                if (step % 2 == 0 && (oddX != (bestX & 1) || oddY != (bestY & 1))) continue;
                fill(oddX, oddY, wholeX + half(bestX - span) - 1, wholeX + half(bestX + span) + 1,
                     wholeY + half(bestY - span) - 1, wholeY + half(bestY + span) + 1);
            }
    };
    const auto search = [&](int steps, int step) {
        prepare(steps, step);
        const int fromX = bestX, fromY = bestY;
        for (int dy = -steps; dy <= steps; ++dy)
            for (int dx = -steps; dx <= steps; ++dx) {
                const double a = asymmetry(fromX + step * dx, fromY + step * dy, best);
                if (a < best) {
                    best = a;
                    bestX = fromX + step * dx;
                    bestY = fromY + step * dy;
                }
            }
    };
    prepare(coarse, 8);
    best = asymmetry(0, 0, std::numeric_limits<double>::infinity());
    search(coarse, 8);
    search(1, 4);
    search(1, 2);
    search(1, 1);
    centre.x = startX + bestX / 4.0;
    centre.y = startY + bestY / 4.0;
}

// Each ring's background (the median of its values) and noise (their
// median absolute deviation, as a standard deviation): the values are
// grouped by ring once, and each group's medians come from histograms.
void SpotFinder::measureRings(double cx, double cy) {
    const double far = std::hypot(std::max(cx, width_ - 1 - cx), std::max(cy, height_ - 1 - cy));
    const std::size_t rings = static_cast<std::size_t>(far) + 2;
    ringStart_.assign(rings + 1, 0);
    // Near the beam every pixel counts; beyond, where rings are long, one
    // pixel in four (even column of an even row) tells the median and the
    // deviation as well. `use(ring, value)` sees each pixel taken.
    const int nearFrom = std::max(0, static_cast<int>(std::ceil(cx - kEveryPixelRadius)));
    const int nearTo = std::min(width_, static_cast<int>(cx + kEveryPixelRadius) + 1);
    const auto sampled = [&](const auto& use) {
        for (int y = 0; y < height_; ++y) {
            const bool nearRow = std::abs(y - cy) < kEveryPixelRadius;
            if ((y & 1) && !nearRow) continue;
            const float* row = values_.data() + static_cast<std::size_t>(y) * width_;
            const float* radius = rowRadii(y, cx, cy);
            // Radii become rings through int: a real's conversion to an
            // unsigned 64-bit number takes branches.
            const auto take = [&](int x) {
                use(static_cast<std::size_t>(static_cast<int>(radius[x])), row[x]);
            };
            if (!nearRow) {
                for (int x = 0; x < width_; x += 2) take(x);
                continue;
            }
            // Near the beam's row: even columns everywhere (of even rows),
            // every column where the pixel lies within the radius of every
            // pixel.
            const int odd = y & 1;
            int x = 0;
            for (; x < nearFrom; ++x)
                if (((x | odd) & 1) == 0) take(x);
            for (; x < nearTo; ++x)
                if (((x | odd) & 1) == 0 || radius[x] < kEveryPixelRadius) take(x);
            for (; x < width_; ++x)
                if (((x | odd) & 1) == 0) take(x);
        }
    };
    sampled([this](std::size_t k, float) { ++ringStart_[k + 1]; });
    for (std::size_t k = 1; k <= rings; ++k) ringStart_[k] += ringStart_[k - 1];
    // The values grouped by ring, then each ring's least and greatest.
    work_.resize(ringStart_[rings]);
    counts_.assign(ringStart_.begin(), ringStart_.end() - 1);
    sampled([this](std::size_t k, float v) { work_[counts_[k]++] = v; });
    ringLowest_.resize(rings);
    ringHighest_.resize(rings);
    for (std::size_t k = 0; k < rings; ++k) {
        float lowest = std::numeric_limits<float>::infinity();
        float highest = -lowest;
        for (uint32_t i = ringStart_[k]; i < ringStart_[k + 1]; ++i) {
            lowest = std::min(lowest, work_[i]);
            highest = std::max(highest, work_[i]);
        }
        ringLowest_[k] = lowest;
        ringHighest_[k] = highest;
    }
    ringBackground_.assign(rings, std::numeric_limits<float>::quiet_NaN());
    ringNoise_.assign(rings, std::numeric_limits<float>::quiet_NaN());
    const auto valuesOf = [this](std::size_t k) { return ringStart_[k + 1] - ringStart_[k]; };
    for (std::size_t k = 0; k < rings; ++k) {
        // A ring of few values (one cut short by the image's edge) is
        // measured together with its neighbours, outward first: a median
        // absolute deviation of a few values may fall far below the noise.
        std::size_t first = k, last = k, n = valuesOf(k);
        float lowest = ringLowest_[k], highest = ringHighest_[k];
        while (n < kRingValues && (first > 0 || last + 1 < rings)) {
            if (last + 1 < rings) {
                n += valuesOf(++last);
                lowest = std::min(lowest, ringLowest_[last]);
                highest = std::max(highest, ringHighest_[last]);
            }
            if (n < kRingValues && first > 0) {
                n += valuesOf(--first);
                lowest = std::min(lowest, ringLowest_[first]);
                highest = std::max(highest, ringHighest_[first]);
            }
        }
        if (n < kMinRingPixels) continue;
        // The rings' values lie one after another.
        const float* ring = work_.data() + ringStart_[first];
        const float median = selectInRange(
            n, n / 2, [ring](std::size_t i) { return ring[i]; }, lowest, highest, precision_,
            counts_, selection_);
        const float farthest = std::max(highest - median, median - lowest);
        const float deviation = selectInRange(
            n, n / 2, [ring, median](std::size_t i) { return std::abs(ring[i] - median); }, 0.0f,
            farthest, precision_, counts_, selection_);
        ringBackground_[k] = median;
        ringNoise_[k] = std::max(static_cast<float>(kMadToSigma * deviation), noiseFloor_);
    }
    if (!std::isnan(ringBackground_[0])) return;
    // An image too small for any ring: one background and noise for all.
    const std::size_t n = values_.size();
    const float median = selectByHistogram(
        n, n / 2, [this](std::size_t i) { return values_[i]; }, counts_, selection_, precision_);
    const float deviation = selectByHistogram(
        n, n / 2, [this, median](std::size_t i) { return std::abs(values_[i] - median); },
        counts_, selection_, precision_);
    std::fill(ringBackground_.begin(), ringBackground_.end(), median);
    std::fill(ringNoise_.begin(), ringNoise_.end(),
              std::max(static_cast<float>(kMadToSigma * deviation), noiseFloor_));
}

// The middle of the rings' noise figures.
double SpotFinder::typicalNoise() {
    selection_.assign(ringNoise_.begin(), ringNoise_.end());
    const auto middle = selection_.begin() + static_cast<std::ptrdiff_t>(selection_.size() / 2);
    std::nth_element(selection_.begin(), middle, selection_.end());
    return *middle;
}

// The radius inside which the beam's own slope, not spots, would stand out.
double SpotFinder::quietRadius(const Centre& centre) const {
    if (!centre.found) return 0;
    const std::size_t rings = ringBackground_.size();
    std::size_t k = static_cast<std::size_t>(std::ceil(std::max(1.5 * centre.radius, 3.0)));
    const auto steep = [this, rings](std::size_t j) {
        if (j == 0 || j + 1 >= rings) return false;
        const double slope = std::abs(ringBackground_[j + 1] - ringBackground_[j - 1]) / 2;
        return slope * kCentreUncertainty > ringNoise_[j];
    };
    for (; k < rings; ++k) {
        bool calm = true;
        for (std::size_t j = k; j < std::min(k + 4, rings); ++j) calm = calm && !steep(j);
        if (calm) break;
    }
    return static_cast<double>(k);
}

const float* SpotFinder::rowRadii(int y, double cx, double cy) {
    radii_.resize(static_cast<std::size_t>(width_));
    const float dy2 = static_cast<float>((y - cy) * (y - cy));
    const float fcx = static_cast<float>(cx);
    float* radius = radii_.data();
    // A loop of its own, which the compiler runs several pixels at a time.
    for (int x = 0; x < width_; ++x) {
        const float dx = static_cast<float>(x) - fcx;
        radius[x] = std::sqrt(dx * dx + dy2);
    }
    return radius;
}

void SpotFinder::subtractBackground(double cx, double cy) {
    // ringAt without its branches: each ring's background and the step to
    // the next (none after the last); radii below the first ring's middle
    // take the first ring's.
    const std::size_t rings = ringBackground_.size();
    ringStep_.resize(rings);
    for (std::size_t k = 0; k + 1 < rings; ++k)
        ringStep_[k] = ringBackground_[k + 1] - ringBackground_[k];
    ringStep_[rings - 1] = 0;
    const float* background = ringBackground_.data();
    const float* step = ringStep_.data();
    const float lastRing = static_cast<float>(rings - 1);
    for (int y = 0; y < height_; ++y) {
        const float* radius = rowRadii(y, cx, cy);
        float* values = values_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = 0; x < width_; ++x) {
            const float t = std::clamp(radius[x] - 0.5f, 0.0f, lastRing);
            const auto k = static_cast<std::size_t>(static_cast<int>(t));
            values[x] -= background[k] + (t - static_cast<float>(k)) * step[k];
        }
    }
}

// The remainder's mean over each pixel's 3 x 3 neighbourhood (as much of it
// as lies inside the image).
void SpotFinder::smoothRemainder() {
    work_.resize(values_.size());
    const std::size_t w = static_cast<std::size_t>(width_);
    for (int y = 0; y < height_; ++y) {
        const float* in = values_.data() + static_cast<std::size_t>(y) * w;
        float* out = work_.data() + static_cast<std::size_t>(y) * w;
        if (width_ == 1) {
            out[0] = in[0];
            continue;
        }
        out[0] = (in[0] + in[1]) * 1.5f;
        for (int x = 1; x + 1 < width_; ++x) out[x] = in[x - 1] + in[x] + in[x + 1];
        out[w - 1] = (in[w - 2] + in[w - 1]) * 1.5f;
    }
    // Columns: a row's sum uses the row above as it was before this pass.
    selection_.assign(w, 0);
    std::vector<float>& above = selection_;
    for (int y = 0; y < height_; ++y) {
        float* row = work_.data() + static_cast<std::size_t>(y) * w;
        const float* below =
            y + 1 < height_ ? work_.data() + static_cast<std::size_t>(y + 1) * w : nullptr;
        for (std::size_t x = 0; x < w; ++x) {
            const float here = row[x];
            float sum;
            if (height_ == 1)
                sum = 3 * here;
            else if (y == 0)
                sum = (here + below[x]) * 1.5f;
            else if (!below)
                sum = (above[x] + here) * 1.5f;
            else
                sum = above[x] + here + below[x];
            above[x] = here;
            row[x] = sum / 9;
        }
    }
}

// How the smoothed remainder's noise compares with the rings' raw noise,
// measured on it: 1/3 for noise independent from pixel to pixel, more when
// neighbours share it.
double SpotFinder::smoothedNoise(double cx, double cy, double excluded) {
    // One pixel in kNoiseSampleStep of one row in as many; ratios beyond 20
    // (spots) all count as 20, which leaves the median as it is.
    std::vector<float>& ratios = blocks_;
    ratios.clear();
    for (int y = 0; y < height_; y += kNoiseSampleStep) {
        const double dy2 = (y - cy) * (y - cy);
        const float* row = work_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = 0; x < width_; x += kNoiseSampleStep) {
            const double r = std::sqrt((x - cx) * (x - cx) + dy2);
            if (r < excluded) continue;
            ratios.push_back(
                std::min(std::abs(row[x]) / ringAt(ringNoise_, static_cast<float>(r)), 20.0f));
        }
    }
    if (ratios.empty()) return 1.0 / 3;
    const double share =
        kMadToSigma * selectInRange(
                          ratios.size(), ratios.size() / 2,
                          [&ratios](std::size_t i) { return ratios[i]; }, 0.0f, 20.0f,
                          SelectPrecision{1e-3, false}, counts_, selection_);
    return std::clamp(share, 1.0 / 3, 1.0);
}

FoundSpot SpotFinder::measureSpot(int px, int py, double ringNoise) const {
    // The position: the centroid of the smoothed remainder above half its
    // peak, near the peak (the smoothing keeps a spot where it is and
    // quietens the noise that would pull a faint one about); twice, the
    // second time about the first.
    const float peak = work_[static_cast<std::size_t>(py) * width_ + px];
    double cx = px, cy = py;
    for (int pass = 0; pass < 2; ++pass) {
        const int ox = static_cast<int>(std::lround(cx));
        const int oy = static_cast<int>(std::lround(cy));
        double weight = 0, sx = 0, sy = 0;
        for (int y = std::max(oy - kPositionReach, 0);
             y <= std::min(oy + kPositionReach, height_ - 1); ++y)
            for (int x = std::max(ox - kPositionReach, 0);
                 x <= std::min(ox + kPositionReach, width_ - 1); ++x) {
                const double w = work_[static_cast<std::size_t>(y) * width_ + x] - peak / 2;
                if (w <= 0) continue;
                weight += w;
                sx += w * x;
                sy += w * y;
            }
        if (weight <= 0) break;
        cx = sx / weight;
        cy = sy / weight;
    }
    // The size: the spread of what stands above the noise about it.
    double spread = 1;
    {
        const int ox = static_cast<int>(std::lround(cx));
        const int oy = static_cast<int>(std::lround(cy));
        double weight = 0, s2 = 0;
        for (int y = std::max(oy - kCentroidReach, 0);
             y <= std::min(oy + kCentroidReach, height_ - 1); ++y)
            for (int x = std::max(ox - kCentroidReach, 0);
                 x <= std::min(ox + kCentroidReach, width_ - 1); ++x) {
                const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (d2 > kCentroidReach * kCentroidReach + 1) continue;
                const double w = values_[static_cast<std::size_t>(y) * width_ + x] - ringNoise;
                if (w <= 0) continue;
                weight += w;
                s2 += w * d2;
            }
        if (weight > 0) spread = std::sqrt(s2 / weight / 2);
    }
    FoundSpot spot;
    spot.x = cx;
    spot.y = cy;
    spot.radius = std::clamp(3 * spread, 2.0, 12.0);
    const int reach = static_cast<int>(std::ceil(spot.radius));
    const int ox = static_cast<int>(std::lround(cx));
    const int oy = static_cast<int>(std::lround(cy));
    double sum = 0;
    int pixels = 0;
    for (int y = std::max(oy - reach, 0); y <= std::min(oy + reach, height_ - 1); ++y)
        for (int x = std::max(ox - reach, 0); x <= std::min(ox + reach, width_ - 1); ++x) {
            if (std::hypot(x - cx, y - cy) > spot.radius) continue;
            sum += values_[static_cast<std::size_t>(y) * width_ + x];
            ++pixels;
        }
    spot.intensity = sum;
    spot.snr = pixels > 0 ? sum / (ringNoise * std::sqrt(pixels)) : 0;
    return spot;
}

std::vector<FoundSpot> SpotFinder::detect(double cx, double cy, double excluded,
                                          double noiseShare) {
    std::vector<FoundSpot> spots;
    const auto s = [this](int x, int y) { return work_[static_cast<std::size_t>(y) * width_ + x]; };
    const auto raw = [this](int x, int y) {
        return values_[static_cast<std::size_t>(y) * width_ + x];
    };
    // Most pixels fall below the threshold of the quietest ring: they are
    // passed over before their own ring is looked up.
    const auto firstSearched =
        ringNoise_.begin() + static_cast<std::ptrdiff_t>(std::min(
                                 static_cast<std::size_t>(excluded), ringNoise_.size() - 1));
    const float lowest = static_cast<float>(options_.threshold * noiseShare) *
                         *std::min_element(firstSearched, ringNoise_.end());
    for (int y = 0; y < height_; ++y) {
        const double dy2 = (y - cy) * (y - cy);
        const float* row = work_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = 0; x < width_; ++x) {
            const float here = row[x];
            if (here <= lowest) continue;
            const double r = std::sqrt((x - cx) * (x - cx) + dy2);
            const float noise = ringAt(ringNoise_, static_cast<float>(r));
            // At the edges the smoothing averages fewer pixels, whose mean
            // is noisier by the square root of how many fewer.
            const int across = (x > 0) + 1 + (x + 1 < width_);
            const int down = (y > 0) + 1 + (y + 1 < height_);
            const double edge = std::sqrt(9.0 / (across * down));
            if (here <= options_.threshold * noiseShare * noise * edge || r < excluded) continue;
            bool highest = true;
            for (int dy = -kPeakReach; dy <= kPeakReach && highest; ++dy)
                for (int dx = -kPeakReach; dx <= kPeakReach; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width_ || ny >= height_)
                        continue;
                    // Ties go to the first in reading order.
                    const bool earlier = dy < 0 || (dy == 0 && dx < 0);
                    const float other = s(nx, ny);
                    if (other > here || (earlier && other == here)) {
                        highest = false;
                        break;
                    }
                }
            if (!highest) continue;
            int bright = 0;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height_ - 1); ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width_ - 1); ++nx)
                    if (raw(nx, ny) > kSpotPixelLevel * noise) ++bright;
            if (bright < kMinSpotPixels) continue;
            const FoundSpot spot = measureSpot(x, y, noise);
            if (spot.snr >= options_.minSnr) spots.push_back(spot);
        }
    }
    return spots;
}

SpotFinding SpotFinder::find(const SampleView& image) {
    SpotFinding found;
    if (image.empty()) {
        found.reason = "no spots: the image is empty";
        return found;
    }
    readValues(image);
    Centre centre = findCentre();
    if (centre.found) refineCentre(centre);
    measureRings(centre.x, centre.y);
    centre.found = centre.found && centre.contrast > kBeamContrast * typicalNoise();
    const double excluded = quietRadius(centre);
    subtractBackground(centre.x, centre.y);
    smoothRemainder();
    const double share = smoothedNoise(centre.x, centre.y, excluded);
    found.hasCenter = centre.found;
    found.centerX = centre.x;
    found.centerY = centre.y;
    found.centerRadius = centre.found ? centre.radius : 0;
    std::vector<FoundSpot> spots = detect(centre.x, centre.y, excluded, share);
    if (spots.size() > options_.maxSpots) {
        const auto keep = spots.begin() + static_cast<std::ptrdiff_t>(options_.maxSpots);
        std::nth_element(
            spots.begin(), keep, spots.end(),
            [](const FoundSpot& a, const FoundSpot& b) { return a.intensity > b.intensity; });
        spots.erase(keep, spots.end());
    }
    const auto distance = [&centre](const FoundSpot& s) {
        return std::hypot(s.x - centre.x, s.y - centre.y);
    };
    std::sort(spots.begin(), spots.end(), [&distance](const FoundSpot& a, const FoundSpot& b) {
        const double da = distance(a);
        const double db = distance(b);
        if (da != db) return da < db;
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    found.spots = std::move(spots);
    if (found.spots.empty())
        found.reason = centre.found ? "no spots: only the direct beam stands above the background"
                                    : "no spots: nothing stands above the background";
    return found;
}

}  // namespace quarlo
