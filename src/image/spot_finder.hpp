#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/histogram_select.hpp"
#include "image/sample_raster.hpp"

namespace quarlo {

// A reflection found on a recording, in pixels (x right, y down, pixel
// centres at whole numbers).
struct FoundSpot {
    double x = 0;
    double y = 0;
    // The values above the local background summed over the spot's disc.
    double intensity = 0;
    // The intensity over its background noise: the ring's noise times the
    // square root of the disc's pixel count.
    double snr = 0;
    // The disc the intensity is summed over.
    double radius = 0;
};

// What the finder found: the direct beam and the reflections, nearest the
// beam first.
struct SpotFinding {
    bool hasCenter = false;
    double centerX = 0;
    double centerY = 0;
    // Half the width of the beam's bright core (0 without a beam).
    double centerRadius = 0;
    std::vector<FoundSpot> spots;
    // One line saying why there are no spots; empty when there are.
    std::string reason;
};

struct SpotFinderOptions {
    // A spot's smoothed peak stands this many noise deviations above the
    // background (the noise of the smoothed picture, measured on it).
    double threshold = 6;
    // A spot's integrated intensity stands at least this many times its
    // noise.
    double minSnr = 5;
    // At most this many spots are kept, the strongest.
    std::size_t maxSpots = 10000;
};

// Finds the direct beam and the reflections of a diffraction recording on
// its own values: the beam is the brightest region (its plateau centre when
// saturated); the background is the median of each ring about it, and the
// noise each ring's median absolute deviation, both from histograms; spots
// are the local maxima of the lightly smoothed remainder above the noise
// threshold, placed by their centroid.
//
// A finder keeps its work buffers from one call to the next; use one per
// thread. It never throws for odd values: non-finite samples count as the
// darkest finite one.
class SpotFinder {
  public:
    explicit SpotFinder(SpotFinderOptions options = {}) : options_(options) {}
    SpotFinding find(const SampleView& image);

  private:
    struct Centre {
        bool found = false;
        double x = 0;
        double y = 0;
        double radius = 0;
        // The peak above the median background.
        double contrast = 0;
    };

    void readValues(const SampleView& image);
    Centre findCentre();
    void refineCentre(Centre& centre);
    void measureRings(double cx, double cy);
    double typicalNoise();
    double quietRadius(const Centre& centre) const;
    const float* rowRadii(int y, double cx, double cy);
    void subtractBackground(double cx, double cy);
    void smoothRemainder();
    double smoothedNoise(double cx, double cy, double excluded);
    std::vector<FoundSpot> detect(double cx, double cy, double excluded, double noiseShare);
    FoundSpot measureSpot(int px, int py, double ringNoise) const;

    SpotFinderOptions options_;
    int width_ = 0;
    int height_ = 0;
    float noiseFloor_ = 0;
    SelectPrecision precision_;
    // Per pixel: the values, then the remainder above the background.
    std::vector<float> values_;
    // Per pixel: the values grouped by ring, then the smoothed remainder.
    std::vector<float> work_;
    std::vector<uint32_t> ringStart_;
    std::vector<float> ringLowest_;
    std::vector<float> ringHighest_;
    std::vector<float> ringBackground_;
    std::vector<float> ringStep_;
    std::vector<float> ringNoise_;
    std::vector<float> blocks_;
    std::vector<float> selection_;
    std::vector<uint32_t> counts_;
    std::vector<int> stack_;
    std::vector<uint8_t> shadowMask_;
    std::vector<uint8_t> visited_;
    std::vector<int> filled_;
    // Per pixel of a row: the distance from the beam's centre.
    std::vector<float> radii_;
    // The beam's symmetry search: the sampled pixels (a key locating their
    // mirror images in a grid, and their values) and four grids of mirror
    // images.
    struct MirrorSample {
        int key;
        float value;
    };
    std::vector<MirrorSample> mirrorSamples_;
    std::vector<uint32_t> windowRings_;
    std::vector<float> mirrorGrids_;
};

// A finder used once.
SpotFinding findSpots(const SampleView& image, SpotFinderOptions options = {});

}  // namespace quarlo
