#pragma once

#include <optional>
#include <string>

namespace quarlo {

struct UnitCell;

// Radius of the first-order Laue zone ring of a zone axis, in 1/A and as the
// two label texts (1/A and film mm).
struct FolzRing {
    float r = 0;
    std::string rText;       // r through "#0.###"
    std::string radiusText;  // Cconst r through "##0.##"
};

// Factor of the lattice centring on the FOLZ radius: square root of 2 or 3
// when the centring halves or thirds the layer spacing along [U V W], else 1.
double folzCentringFactor(char lattice, float U, float V, float W);

// The FOLZ ring of [U V W]; nothing when the zone axis is 0 0 0 or the
// wavelength or the axis length gives no radius.
std::optional<FolzRing> folzRing(const UnitCell& cell, char lattice, float Ramda, float Cconst,
                                 float U, float V, float W);

}  // namespace quarlo
