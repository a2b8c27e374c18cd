#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "image/raster.hpp"

namespace quarlo {

// A spot of a synthetic recording: a Gaussian of `sigma` pixels whose
// centre lies at (x, y) in pixel coordinates (pixel centres at whole numbers).
struct GaussianSpot {
    double x = 0;
    double y = 0;
    double sigma = 2;
    double peak = 200;
};

// A grey recording: a dark background, the spots, and noise of up to
// `noise` grey levels either way from a fixed seed.
inline Raster syntheticRecording(int width, int height, const std::vector<GaussianSpot>& spots,
                                 double noise = 0, double background = 10, unsigned seed = 12345) {
    std::mt19937 random(seed);
    Raster raster(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double level = background;
            for (const GaussianSpot& s : spots) {
                const double d2 = (x - s.x) * (x - s.x) + (y - s.y) * (y - s.y);
                level += s.peak * std::exp(-d2 / (2 * s.sigma * s.sigma));
            }
            // The generator's raw output is the same on every platform.
            level += noise * (2.0 * random() / std::mt19937::max() - 1.0);
            const int grey = std::clamp(static_cast<int>(std::lround(level)), 0, 255);
            raster.set(x, y, grey * 65793);
        }
    return raster;
}

// The raster as the bytes of a 24-bit BMP file, bottom row first.
inline std::string bmpFile(const Raster& raster) {
    const int rowBytes = (raster.width() * 3 + 3) / 4 * 4;
    const uint32_t dataSize = static_cast<uint32_t>(rowBytes * raster.height());
    std::string out;
    const auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    out += "BM";
    put(54 + dataSize, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<uint32_t>(raster.width()), 4);
    put(static_cast<uint32_t>(raster.height()), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(dataSize, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = raster.height() - 1; y >= 0; --y) {
        const std::size_t start = out.size();
        for (int x = 0; x < raster.width(); ++x) {
            const uint32_t v = static_cast<uint32_t>(raster.at(x, y));
            out += static_cast<char>((v >> 16) & 0xFF);  // blue
            out += static_cast<char>((v >> 8) & 0xFF);   // green
            out += static_cast<char>(v & 0xFF);          // red
        }
        out.append(static_cast<std::size_t>(rowBytes) - (out.size() - start), '\0');
    }
    return out;
}

}  // namespace quarlo

namespace quarlo {

// A recorded pattern of aluminium (a = 4.05 A, Fm-3m) along [001] at a
// camera constant of 20.4 mm A and 0.05 mm per pixel: the direct beam and
// the spots 200 and 020, 201.5 pixels from it, spot 1 at 25 degrees
// counter-clockwise from +x (the image's y runs downward), with noise.
struct SyntheticPattern {
    static constexpr double kImageMag = 0.05;
    static constexpr double kAngleDegrees = 25;
    GaussianSpot centre;
    GaussianSpot spot1;
    GaussianSpot spot2;
    Raster image;
};

inline SyntheticPattern aluminium001Pattern() {
    const double radius = 20.4 / (4.05 / 2) / SyntheticPattern::kImageMag;
    const double a = SyntheticPattern::kAngleDegrees * 3.14159265358979 / 180;
    SyntheticPattern p;
    p.centre = {300.3, 320.6, 3, 220};
    p.spot1 = {p.centre.x + radius * std::cos(a), p.centre.y - radius * std::sin(a), 2.5, 160};
    p.spot2 = {p.centre.x - radius * std::sin(a), p.centre.y - radius * std::cos(a), 2.5, 160};
    // Fainter spots of the same zone, so that the picture looks like one.
    std::vector<GaussianSpot> spots = {p.centre, p.spot1, p.spot2};
    for (const auto& [h, k] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{1, 1},
                               std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}}) {
        const double x = h * (p.spot1.x - p.centre.x) + k * (p.spot2.x - p.centre.x);
        const double y = h * (p.spot1.y - p.centre.y) + k * (p.spot2.y - p.centre.y);
        spots.push_back({p.centre.x + x, p.centre.y + y, 2.5, 90});
    }
    p.image = syntheticRecording(640, 640, spots, 4);
    return p;
}

}  // namespace quarlo
