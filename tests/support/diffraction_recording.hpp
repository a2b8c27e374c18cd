#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "image/sample_raster.hpp"

namespace quarlo {

// A camera recording of a diffraction pattern as the finder meets it: a
// direct beam bright enough to saturate the camera, a diffuse halo of
// 4000 / (1 + r/25)^2 counts about it over an offset of 100, reflections of
// a lattice with 60 to 20000 counts each, and Poisson noise, all from a
// fixed seed.
struct RecordedSpot {
    double x = 0;
    double y = 0;
    double counts = 0;
    double sigma = 1.5;
    // The Gaussian's peak above the background, and the background's noise
    // there, in counts.
    double peak() const { return counts / (2 * 3.14159265358979 * sigma * sigma); }
    double localNoise = 0;
};

struct RecordingRecipe {
    int width = 512;
    int height = 512;
    SampleType type = SampleType::UInt16;
    // Float recordings hold counts times this gain.
    double gain = 1;
    bool beam = true;
    bool spots = true;
    unsigned seed = 1;
    double centreX = 251.3;
    double centreY = 263.7;
    // A beam stop's shadow: a bar 13 pixels wide from the top edge down to
    // the beam's centre, hiding the upper half of the beam.
    bool beamStop = false;
};

struct DiffractionRecording {
    double centreX = 0;
    double centreY = 0;
    std::vector<RecordedSpot> spots;
    SampleRaster raster;
};

inline constexpr double kSaturation = 65535;

// The background's mean at distance r from the beam: offset, halo and the
// beam's own tail (a Gaussian of sigma 3 with a peak of two million counts).
inline double recordingBackground(double r, bool beam) {
    const double halo = 4000 / ((1 + r / 25) * (1 + r / 25));
    const double core = beam ? 2e6 * std::exp(-r * r / (2 * 3 * 3)) : 0;
    return 100 + halo + core;
}

// Whether (x, y) lies within `margin` pixels of the beam stop's shadow.
inline bool inShadow(const RecordingRecipe& recipe, double x, double y, double margin) {
    return recipe.beamStop && std::abs(x - recipe.centreX) <= 6.5 + margin &&
           y <= recipe.centreY + margin;
}

inline DiffractionRecording makeRecording(const RecordingRecipe& recipe) {
    DiffractionRecording out;
    out.centreX = recipe.centreX;
    out.centreY = recipe.centreY;
    std::mt19937 random(recipe.seed);
    std::uniform_real_distribution<double> unit(0, 1);
    if (recipe.spots) {
        // Lattice vectors of 41 and 57 pixels at an oblique angle, as far
        // as the image reaches.
        const double ax = 38.0, ay = 15.5, bx = -21.0, by = 53.0;
        const int reach = std::max(recipe.width, recipe.height) / 30 + 2;
        for (int h = -reach; h <= reach; ++h)
            for (int k = -reach; k <= reach; ++k) {
                RecordedSpot s;
                s.x = recipe.centreX + h * ax + k * bx + (unit(random) - 0.5) * 0.6;
                s.y = recipe.centreY + h * ay + k * by + (unit(random) - 0.5) * 0.6;
                s.counts = 60 * std::pow(20000.0 / 60, unit(random));
                s.sigma = 1.1 + 0.8 * unit(random);
                const double r = std::hypot(s.x - recipe.centreX, s.y - recipe.centreY);
                if (r < 30 || s.x < 3 || s.y < 3 || s.x > recipe.width - 4 ||
                    s.y > recipe.height - 4)
                    continue;
                if (recipe.beamStop && inShadow(recipe, s.x, s.y, 3)) continue;
                s.localNoise = std::sqrt(recordingBackground(r, recipe.beam));
                out.spots.push_back(s);
            }
    }
    // The mean counts: the background, then each spot over its neighbourhood.
    const std::size_t w = static_cast<std::size_t>(recipe.width);
    std::vector<double> mean(w * static_cast<std::size_t>(recipe.height));
    for (int y = 0; y < recipe.height; ++y)
        for (int x = 0; x < recipe.width; ++x)
            mean[y * w + x] = recordingBackground(
                std::hypot(x - recipe.centreX, y - recipe.centreY), recipe.beam);
    for (const RecordedSpot& s : out.spots)
        for (int y = std::max(0, static_cast<int>(s.y) - 10);
             y <= std::min(recipe.height - 1, static_cast<int>(s.y) + 10); ++y)
            for (int x = std::max(0, static_cast<int>(s.x) - 10);
                 x <= std::min(recipe.width - 1, static_cast<int>(s.x) + 10); ++x) {
                const double d2 = (x - s.x) * (x - s.x) + (y - s.y) * (y - s.y);
                if (d2 < 100) mean[y * w + x] += s.peak() * std::exp(-d2 / (2 * s.sigma * s.sigma));
            }
    out.raster = SampleRaster(recipe.width, recipe.height, recipe.type);
    for (int y = 0; y < recipe.height; ++y)
        for (int x = 0; x < recipe.width; ++x) {
            if (recipe.beamStop && inShadow(recipe, x, y, 0)) mean[y * w + x] = 5;
            std::poisson_distribution<long long> poisson(mean[y * w + x]);
            const double counts = std::min(static_cast<double>(poisson(random)), kSaturation);
            out.raster.set(x, y, counts * recipe.gain);
        }
    return out;
}

}  // namespace quarlo
