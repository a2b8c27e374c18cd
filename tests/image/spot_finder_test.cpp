/*
 * Tests spot finding on synthetic diffraction recordings whose true beam centre and spots are
 * known. For each sample type, gain and seed, the found centre must lie within a pixel, nearly all
 * strong spots must be found and few reported spots may be false. Recordings of halo and noise
 * alone, small scan-like patterns, and degenerate float images must give no spots, and where
 * checked, a reason. A lone hot pixel must not count as a spot.
 */
#include "image/spot_finder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "diffraction_recording.hpp"

namespace quarlo {
namespace {

// beamStop defaults to false, so only the beam-stop cases need to set it.
struct AccuracyCase {
    std::string name;
    SampleType type;
    double gain;
    unsigned seed;
    bool beamStop = false;
};

// Of the spots standing 8 times their background's noise, at least 90 % are
// found within 1.5 pixels; at most 5 % of the spots reported are no spot.
TEST(SpotFinder, FindsTheBeamAndTheSpotsOfARecording) {
    const AccuracyCase cases[] = {
        {"uint16", SampleType::UInt16, 1, 1},
        {"uint16, another seed", SampleType::UInt16, 1, 7},
        {"float32", SampleType::Float32, 0.37, 2},
        {"float64", SampleType::Float64, 3.1, 3},
        {"int32", SampleType::Int32, 1, 4},
        {"uint16, beam half behind a stop", SampleType::UInt16, 1, 5, true},
        {"float32, beam half behind a stop", SampleType::Float32, 0.5, 6, true},
    };
    for (const AccuracyCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingRecipe recipe;
        recipe.type = c.type;
        recipe.gain = c.gain;
        recipe.seed = c.seed;
        recipe.beamStop = c.beamStop;
        const DiffractionRecording recording = makeRecording(recipe);
        const SpotFinding found = findSpots(recording.raster.view());
        ASSERT_TRUE(found.hasCenter);
        EXPECT_NEAR(found.centerX, recording.centreX, 1.0);
        EXPECT_NEAR(found.centerY, recording.centreY, 1.0);

        const auto near = [](const FoundSpot& f, const RecordedSpot& s) {
            // A reported spot matches a recorded one within 1.5 pixels of Euclidean distance.
            return std::hypot(f.x - s.x, f.y - s.y) <= 1.5;
        };
        int strong = 0, strongFound = 0;
        for (const RecordedSpot& s : recording.spots) {
            // Only spots whose peak is at least 8 times their local noise count as strong and are
            // required to be found.
            if (s.peak() < 8 * s.localNoise) continue;
            ++strong;
            for (const FoundSpot& f : found.spots)
                if (near(f, s)) {
                    ++strongFound;
                    break;
                }
        }
        int wrong = 0;
        for (const FoundSpot& f : found.spots) {
            bool real = false;
            // A reported spot that matches no recorded spot, strong or weak, counts as false.
            for (const RecordedSpot& s : recording.spots) real = real || near(f, s);
            if (!real) ++wrong;
        }
        // Requires enough strong spots for the 90 % and 5 % shares to mean something.
        ASSERT_GT(strong, 20);
        EXPECT_GE(strongFound, 0.9 * strong) << strongFound << " of " << strong;
        EXPECT_LE(wrong, 0.05 * static_cast<double>(found.spots.size()))
            << wrong << " of " << found.spots.size();
        // Prints each case's counts and centre error.
        std::cout << c.name << ": " << strongFound << "/" << strong << " strong, "
                  << found.spots.size() << " reported, " << wrong << " false, of "
                  << recording.spots.size() << "; centre off by "
                  << found.centerX - recording.centreX << ", " << found.centerY - recording.centreY
                  << "\n";
    }
}

TEST(SpotFinder, ReportsNothingOnHaloAndNoiseAlone) {
    for (const bool beam : {true, false})
        for (const SampleType type : {SampleType::UInt16, SampleType::Float32})
            for (const unsigned seed : {11u, 12u}) {
                RecordingRecipe recipe;
                recipe.type = type;
                recipe.beam = beam;
                recipe.spots = false;
                recipe.seed = seed;
                const SpotFinding found = findSpots(makeRecording(recipe).raster.view());
                // The message reads spots[0], but gtest builds it only when the check fails, which
                // is when the vector is not empty.
                EXPECT_TRUE(found.spots.empty())
                    << "beam " << beam << ", " << sampleTypeName(type) << ", seed " << seed << ": "
                    << found.spots.size() << " spots, the first at " << found.spots[0].x << ","
                    << found.spots[0].y;
                EXPECT_FALSE(found.reason.empty());
            }
}

// The patterns of a scan: small, the beam near the middle, the rings beyond
// the inscribed circle cut short by the edges. A corner's few values once
// gave a ring too little noise, and a spot of noise there.
TEST(SpotFinder, ReportsNothingInTheCornersOfSmallPatterns) {
    for (const int size : {128, 256})
        for (unsigned seed = 1; seed <= 40; ++seed) {
            RecordingRecipe recipe;
            recipe.width = recipe.height = size;
            // Centres that wander by a few pixels, as in a scan.
            recipe.centreX = (size - 1) / 2.0 + static_cast<int>(seed * 7 % 13 - 6) * 0.45;
            recipe.centreY = (size - 1) / 2.0 + static_cast<int>(seed * 5 % 11 - 5) * 0.55;
            recipe.spots = false;
            recipe.seed = seed;
            const SpotFinding found = findSpots(makeRecording(recipe).raster.view());
            EXPECT_TRUE(found.hasCenter);
            EXPECT_TRUE(found.spots.empty())
                << size << " px, seed " << seed << ": " << found.spots.size()
                << " spots, the first at " << found.spots[0].x << "," << found.spots[0].y;
        }
}

// Values as a float32 view.
SampleView floatView(const std::vector<float>& values, int width, int height) {
    SampleView view;
    // An empty vector gives a null pointer instead of data() of an empty vector.
    view.data = values.empty() ? nullptr : values.data();
    view.width = width;
    view.height = height;
    // Rows are packed: each row is width floats with no padding.
    view.rowStride = static_cast<std::ptrdiff_t>(width * sizeof(float));
    view.type = SampleType::Float32;
    return view;
}

TEST(SpotFinder, OddImagesGiveNoSpotsAndNeverFail) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::string name;
        int width, height;
        std::vector<float> values;
    };
    std::vector<float> halfNan(64 * 64, 100);
    std::fill(halfNan.begin(), halfNan.begin() + 32 * 64, nan);
    // A peak one step above the rest, whose half-way value rounds up to the
    // peak itself (the rest's last bit is odd, so the tie goes to the peak).
    const float odd = std::nextafter(1.0f, 2.0f);
    std::vector<float> oneStep(64, odd);
    // Index 27 is one float step above its neighbours.
    oneStep[27] = std::nextafter(odd, 2.0f);
    const std::vector<Case> cases = {
        {"empty", 0, 0, {}},
        {"one pixel", 1, 1, {5}},
        {"one row", 5, 1, {1, 2, 9, 2, 1}},
        {"one column", 1, 5, {1, 2, 9, 2, 1}},
        {"flat", 16, 16, std::vector<float>(256, 7)},
        {"zeros", 16, 16, std::vector<float>(256, 0)},
        {"not numbers", 8, 8, std::vector<float>(64, nan)},
        {"infinities", 8, 8, std::vector<float>(64, inf)},
        {"half not numbers", 64, 64, halfNan},
        {"one bright pixel", 3, 3, {0, 0, 0, 0, 9, 0, 0, 0, 0}},
        {"the largest floats", 4, 4, std::vector<float>(16, std::numeric_limits<float>::max())},
        {"a peak one step above the rest", 8, 8, oneStep},
    };
    // One finder serves every case, so one case's state must not change the next case's result.
    SpotFinder finder;
    for (const Case& c : cases) {
        const SpotFinding found = finder.find(floatView(c.values, c.width, c.height));
        EXPECT_TRUE(found.spots.empty()) << c.name;
        EXPECT_FALSE(found.reason.empty()) << c.name;
        // The centre must be finite even when no spot and no real centre is found.
        EXPECT_TRUE(std::isfinite(found.centerX) && std::isfinite(found.centerY)) << c.name;
    }
}

// A lone bright pixel (a hot pixel, a cosmic ray) is no spot; the spot
// beside it is found.
TEST(SpotFinder, ALoneHotPixelIsNoSpot) {
    RecordingRecipe recipe;
    recipe.width = recipe.height = 128;
    recipe.centreX = recipe.centreY = 64;
    recipe.spots = false;
    DiffractionRecording recording = makeRecording(recipe);
    // Adds a Gaussian of height 3000, falling as exp(-r^2 / 3), over a 9x9 patch centred on (90,
    // 64).
    for (int y = 60; y <= 68; ++y)
        for (int x = 86; x <= 94; ++x)
            recording.raster.set(x, y, recording.raster.view().at(x, y) +
                                           3000 * std::exp(-((x - 90) * (x - 90) + (y - 64) * (y - 64)) / 3.0));
    // A single pixel at 60000 with no neighbours raised: it must not be reported.
    recording.raster.set(30, 30, 60000);
    const SpotFinding found = findSpots(recording.raster.view());
    ASSERT_EQ(found.spots.size(), 1u);
    EXPECT_NEAR(found.spots[0].x, 90, 0.5);
    EXPECT_NEAR(found.spots[0].y, 64, 0.5);
}

}  // namespace
}  // namespace quarlo
