#pragma once

#include <optional>
#include <string>

namespace quarlo {

// What a mouse press on the calculated pattern reads off: the lattice
// spacing whose spots lie at that distance from the centre, its scattering
// angle and the azimuth of the point.
struct PatternReadout {
    float d = 0;         // A, by the small-angle relation R = Cconst / d
    float twoTheta = 0;  // degrees
    double phi = 0;      // degrees counter-clockwise from +x, 0 <= phi < 360
};

// The read-out at film point (x, y) (mm); nothing at the centre, or when the
// camera constant gives no finite spacing.
std::optional<PatternReadout> patternReadout(double x, double y, float Cconst, float Ramda);

// The captions of the three read-out labels.
struct PatternReadoutTexts {
    std::string dValue, twoTheta, phi;
};
PatternReadoutTexts patternReadoutTexts(const PatternReadout& readout);

}  // namespace quarlo
