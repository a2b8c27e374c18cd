#pragma once

#include <cstddef>
#include <vector>

namespace quarlo {

// A reflection found on a pattern, in pixels (x right, y down, pixel centres
// at integer coordinates).
struct SpotPoint {
    double x = 0, y = 0;
    double intensity = 0;  // summed above the local background
    double snr = 0;        // peak height over the local noise
};

// The direct beam and the reflections of one pattern, nearest the centre first.
struct PatternSpots {
    bool hasCenter = false;
    double centerX = 0, centerY = 0;
    std::vector<SpotPoint> spots;
};

// Finds the spots of one pattern of a scan, given as values of full range
// (row-major, `width` values a row); values that are not finite count as
// neither spot nor background. Keeps its work buffers between calls: one
// finder per thread.
class PatternSpotFinder {
  public:
    PatternSpots find(const float* values, int width, int height);

  private:
    // The noise of a pixel as a function of its level (counts grow noisier as
    // they grow), from the differences of neighbours in a sample of rows.
    void measureNoise(const float* values, int width, int height);
    double noiseAt(double level) const;

    std::vector<std::pair<float, float>> sample_;  // level, difference
    std::vector<float> values_;
    std::vector<double> noiseLevels_, noiseSigmas_;
    std::vector<float> ring_;
    std::vector<int> stack_;
    std::vector<unsigned char> seen_;
};

}  // namespace quarlo
