#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "crystal/crystal.hpp"

namespace quarlo {

struct MainState;

// The list keeps at most this many reflections: the first ones met in the
// enumeration order, not the largest spacings.
inline constexpr int kReflectionListCapacity = 2000;

// One reflection of the list: its indices, its reciprocal length d* (1/A) and
// whether the space group forbids it (the "E" mark).
struct ReflectionEntry {
    int16_t h = 0, k = 0, l = 0;
    float dStar = 0;
    bool forbidden = false;
};

// The reflection list as the main window shows it. Its table is its own: the
// candidate tables of the indexing search stay untouched, so a chosen
// solution keeps its spots.
struct ReflectionListResult {
    float dmin = 1;                        // the minimum spacing used (0 is taken as 1)
    std::string header;                    // caption of the header label
    std::vector<ReflectionEntry> entries;  // by d* ascending (d descending)
    std::vector<std::string> lines;        // the list lines, one per entry
    // Why the list is empty when the minimum spacing is too small for the
    // cell (its index range passes the 32-bit integers); empty otherwise.
    std::string notice;
    // With the crystal's atoms (see addIntensityColumn), for each entry: the
    // intensity relative to the list's strongest (100) and |F| (A); empty
    // without atoms.
    std::vector<float> intensities;
    std::vector<float> fAbs;
};

// Largest |h|, |k| and l visited: h and k run from -bound to bound, l from 0.
struct IndexBounds {
    int32_t h = 0, k = 0, l = 0;
};

// The bounds for the minimum spacing `dmin` and the given reciprocal lengths,
// after the size reduction that keeps the table near its capacity. Nothing
// when a bound has no value (a reciprocal length of 0, a quotient beyond 32
// bits) or is negative (a negative `dmin`): nothing is enumerated then. The
// bounds returned stay below 8000, so every index fits 16 bits.
std::optional<IndexBounds> reflectionListBounds(float dmin, double aStar, double bStar,
                                                double cStar, char lattice);

// The reflections within `bounds` (each at most 32767) that the centring
// allows, except 0 0 0, whose d* lies below 1 / dmin (a 32-bit quotient), in
// enumeration order: h from -bound to bound, then k, then l from 0. The first
// kReflectionListCapacity of them are kept.
std::vector<ReflectionEntry> collectReflections(const Crystal& crystal, float dmin,
                                                const IndexBounds& bounds);

// The values a list line shows for one entry: d (A), the camera distance D
// (mm) when the camera constant is known, 2-theta (degrees) when the
// wavelength is known.
struct ReflectionValues {
    float d = 0;
    std::optional<float> D;
    std::optional<float> twoTheta;
};
ReflectionValues reflectionValues(const ReflectionEntry& entry, float Cconst, float Ramda);

// The header caption: h, k, l and d(A), then D(mm) and 2Theta(deg) when the
// camera constant and the wavelength are not 0.
std::string reflectionListHeader(float Cconst, float Ramda);

// One list line: right-aligned fields h, k, l (4 characters), d (8), D (8),
// 2-theta (8, or 7 below 10 degrees), then "E" for a forbidden reflection.
std::string reflectionListLine(const ReflectionEntry& entry, float Cconst, float Ramda);

// What the reflection list reads: the crystal, the minimum spacing (A) and
// the microscope constants for the D and 2-theta columns.
struct ReflectionListInput {
    Crystal crystal;
    float Dmin = 1;
    float Cconst = 0;
    float Ramda = 0;
};

// The list input held by the main state.
ReflectionListInput reflectionListInput(const MainState& state);

// Builds the reflection list for spacings above Dmin; a Dmin of 0 is taken as
// 1 (the result says which was used). Without a reciprocal cell the list is
// empty (the header is still built).
ReflectionListResult buildReflectionList(const ReflectionListInput& input);

}  // namespace quarlo
