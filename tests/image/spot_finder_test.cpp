#include "image/spot_finder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "diffraction_recording.hpp"

namespace quarlo {
namespace {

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
            return std::hypot(f.x - s.x, f.y - s.y) <= 1.5;
        };
        int strong = 0, strongFound = 0;
        for (const RecordedSpot& s : recording.spots) {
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
            for (const RecordedSpot& s : recording.spots) real = real || near(f, s);
            if (!real) ++wrong;
        }
        ASSERT_GT(strong, 20);
        EXPECT_GE(strongFound, 0.9 * strong) << strongFound << " of " << strong;
        EXPECT_LE(wrong, 0.05 * static_cast<double>(found.spots.size()))
            << wrong << " of " << found.spots.size();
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
                EXPECT_TRUE(found.spots.empty())
                    << "beam " << beam << ", " << sampleTypeName(type) << ", seed " << seed << ": "
                    << found.spots.size() << " spots, the first at " << found.spots[0].x << ","
                    << found.spots[0].y;
                EXPECT_FALSE(found.reason.empty());
            }
}

}  // namespace
}  // namespace quarlo
