#pragma once

namespace quarlo {

// ArcCos of a cosine formed in double precision, handed over as a 32-bit real
// and turned into radians with the map's degree: the one conversion every
// angle of the map goes through. The cosine is clamped to [-2, 2] before it
// is narrowed, so that a cosine from near-zero lengths cannot leave the float
// range; ArcCos takes anything beyond +-1 as +-1 anyway. NaN stays NaN.
float arcCosRadians(double cosine);

}  // namespace quarlo
