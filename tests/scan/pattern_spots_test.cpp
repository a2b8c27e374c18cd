/*
 * Tests PatternSpotFinder on synthetic count images. drawn() builds an offset, a halo, a very
 * bright Gaussian beam and Gaussian spots, clamps each value at 65535 and can add noise from a
 * fixed seed. The tests check that the beam centre is found to within a fifth of a pixel and that
 * every spot is found nearest first. They also check that degenerate images and a lone hot pixel
 * give no spots.
 */
#include "scan/pattern_spots.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace quarlo {
namespace {

// A pattern of counts: a background with a halo around the beam at (cx, cy),
// the beam, Gaussian spots and a deterministic noise of about sqrt(counts).
struct Pattern {
    int width = 128, height = 128;
    std::vector<float> values;
};

Pattern drawn(double cx, double cy, const std::vector<std::array<double, 3>>& spots,
              bool noise = true, int width = 128, int height = 128) {
    // The buffer size is taken in std::size_t so that width times height is not computed as an
    // int.
    Pattern p{width, height, std::vector<float>(static_cast<std::size_t>(width) * height)};
    uint32_t state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double r = std::hypot(x - cx, y - cy);
            // An offset of 100, a halo of 3000 at the beam falling to 750 at r = 25, and a beam of
            // 1e5 counts with exp(-r²/9).
            double v = 100 + 3000 / std::pow(1 + r / 25, 2) + 1e5 * std::exp(-(r * r) / 9);
            for (const auto& [sx, sy, a] : spots)
                v += a * std::exp(-((x - sx) * (x - sx) + (y - sy) * (y - sy)) / (2 * 1.2 * 1.2));
            // Clamped to 65535, the largest 16-bit count, so the beam saturates.
            v = std::min(v, 65535.0);
            if (noise) {
                // The sum of four uniform deviates, scaled to sqrt(v).
                double u = 0;
                for (int i = 0; i < 4; ++i) {
                    // A linear congruential step from the fixed seed 12345, so the noise is the
                    // same on every run.
                    state = state * 1664525u + 1013904223u;
                    // The top 24 bits of the state, scaled to [0, 1) and shifted by 0.5, give a
                    // uniform deviate in [-0.5, 0.5) with variance 1/12.
                    u += (state >> 8) / double(1 << 24) - 0.5;
                }
                // Four deviates sum to variance 1/3, and sqrt(3) scales that to 1, so the noise
                // has a standard deviation of sqrt(v).
                v += u * std::sqrt(3.0) * std::sqrt(v);
            }
            p.values[static_cast<std::size_t>(y) * width + x] = static_cast<float>(v);
        }
    return p;
}

TEST(PatternSpotFinder, FindsTheBeamAndEverySpotNearestFirst) {
    const std::vector<std::array<double, 3>> spots = {
        {84.3, 60.2, 2000}, {43.7, 67.8, 2000}, {60.5, 90.1, 1500}, {67.5, 37.9, 1500},
        {100.2, 100.4, 800}, {20.6, 20.3, 800}};
    PatternSpotFinder finder;
    for (const bool noise : {false, true}) {
        // The beam sits off the pixel grid at (64.2, 63.9), so the centre must be found to a
        // fraction of a pixel.
        const Pattern p = drawn(64.2, 63.9, spots, noise);
        const PatternSpots found = finder.find(p.values.data(), p.width, p.height);
        ASSERT_TRUE(found.hasCenter);
        EXPECT_NEAR(found.centerX, 64.2, 0.2);
        EXPECT_NEAR(found.centerY, 63.9, 0.2);
        ASSERT_EQ(found.spots.size(), spots.size()) << "noise " << noise;
        double last = 0;
        for (const SpotPoint& s : found.spots) {
            const double r = std::hypot(s.x - found.centerX, s.y - found.centerY);
            // Each spot's distance from the found centre may not be smaller than the one before.
            EXPECT_GE(r, last);
            last = r;
            double nearest = 1e9;
            for (const auto& [x, y, a] : spots) nearest = std::min(nearest, std::hypot(s.x - x, s.y - y));
            // Each reported spot must lie within half a pixel of some drawn spot.
            EXPECT_LT(nearest, 0.5);
            EXPECT_GT(s.snr, 6);
            EXPECT_GT(s.intensity, 0);
        }
    }
}

TEST(PatternSpotFinder, OddPatternsGiveNothingAndNeverFail) {
    PatternSpotFinder finder;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string name;
        int width, height;
        std::vector<float> values;
    };
    // Each of these must give no spots and must not fail, including an empty buffer, a single row
    // and NaN values.
    const std::vector<Case> cases = {
        {"empty", 0, 0, {}},
        {"one pixel", 1, 1, {5}},
        {"one row", 5, 1, {1, 2, 9, 2, 1}},
        {"flat", 16, 16, std::vector<float>(256, 7)},
        {"zeros", 16, 16, std::vector<float>(256, 0)},
        {"not numbers", 8, 8, std::vector<float>(64, nan)},
        {"one bright pixel", 3, 3, {0, 0, 0, 0, 9, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const PatternSpots found = finder.find(c.values.data(), c.width, c.height);
        EXPECT_TRUE(found.spots.empty()) << c.name;
    }
}

TEST(PatternSpotFinder, ALoneHotPixelIsNoSpot) {
    Pattern p = drawn(64, 64, {{90, 64, 2000}}, false);
    // One pixel at (30, 30) set to 60000 with no spread, which must not be reported; only the
    // drawn spot near x = 90 may be.
    p.values[30 * 128 + 30] = 60000;
    const PatternSpots found = PatternSpotFinder{}.find(p.values.data(), p.width, p.height);
    ASSERT_EQ(found.spots.size(), 1u);
    EXPECT_NEAR(found.spots[0].x, 90, 0.5);
}

}  // namespace
}  // namespace quarlo
