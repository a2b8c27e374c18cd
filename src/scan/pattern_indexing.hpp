#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "crystal/crystal.hpp"
#include "indexing/laue_operations.hpp"
#include "image/spot_finder.hpp"

namespace quarlo {

// How the patterns of a scan were recorded and how far the search reaches.
struct PatternIndexOptions {
    double mag = 0;            // mm on the film per pattern pixel
    float cconst = 0;          // camera constant (mm A); 0: fitted for each solution
    float wavelength = 0.0251f;
    float rerror = 10;         // ratio tolerance (%)
    int16_t hklmax = 3;        // index margin of the search
};

enum class PatternIndexStatus : int8_t { Indexed = 0, NoSpots = 1, NoSolution = 2 };

// The solution that best explains a pattern's spots.
struct PatternIndex {
    PatternIndexStatus status = PatternIndexStatus::NoSpots;
    double centerX = 0, centerY = 0;  // pixels; NaN without a direct beam
    std::array<int32_t, 3> zone{};
    std::array<int32_t, 3> g1{}, g2{};  // the reflections at the two measured spots
    float angle = 0;                    // in-plane rotation of the pattern (degrees)
    float devAbs = 0, devSim = 0;       // the search's misfits (%)
    float fitError = 0;  // mean distance from a found spot to the nearest simulated one (px)
    float cconst = 0;    // the camera constant of the solution (mm A)
    int32_t nSolutions = 0, nFamilies = 0;
};

// Indexes the patterns of one crystal. The search finds every pair of
// reflections that fits the two shortest non-collinear spots; each family of
// equivalent pairs is simulated in both senses (turning g1 onto spot 1 can
// leave g2 mirrored) and the one whose spots lie nearest all found spots is
// chosen. Keeps the simulations of the zones it met: one indexer per thread.
class PatternIndexer {
  public:
    PatternIndexer(const Crystal& crystal, const PatternIndexOptions& options);
    PatternIndex index(const SpotFinding& spots);

    // A simulated spot at rotation 0, its position divided by the camera
    // constant (1/A on the film's scale).
    struct ZoneSpot {
        std::array<int32_t, 3> hkl;
        double x, y;
        bool zeroOrder, forbidden;
    };

  private:
    const std::vector<ZoneSpot>& zoneSpots(const std::array<int32_t, 3>& zone, int reachClass);

    Crystal crystal_;
    PatternIndexOptions options_;
    std::vector<ReflectionOperation> laue_;
    std::map<std::array<int32_t, 4>, std::vector<ZoneSpot>> simulations_;
};

}  // namespace quarlo
