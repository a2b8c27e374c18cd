#pragma once

#include <array>
#include <cstdint>

namespace quarlo {

struct UnitCell;

enum class CellConstant { A, B, C, Alpha, Beta, Gamma };

// Stores one typed cell constant; an angle (degrees) also gets its cosine and
// sine through Rd. Does not recompute the reciprocal cell.
void setCellConstant(UnitCell& cell, CellConstant which, double value);

// True when all six cell constants are non-zero, the condition for Cellcalc.
bool cellComplete(const UnitCell& cell);

// Reciprocal cell and volume from the direct cell. A cell whose angles admit
// no volume, or whose derived values leave the number range, is refused:
// returns false and changes nothing.
bool Cellcalc(UnitCell& cell);

// Sets all six constants and runs Cellcalc when the cell is complete; returns
// whether a reciprocal cell was computed.
bool setCell(UnitCell& cell, const std::array<double, 6>& constants);

// Length of the reciprocal vector h a* + k b* + l c* (1/A, = 1/d).
float DHKL(const UnitCell& cell, int16_t h, int16_t k, int16_t l);
// The same for real indices.
float DHKLS(const UnitCell& cell, float h, float k, float l);
// Length of the direct vector u a + v b + w c (A).
float DHKLT(const UnitCell& cell, float u, float v, float w);
// The same for integer indices.
float DHKLTI(const UnitCell& cell, int16_t u, int16_t v, int16_t w);
// Scalar product of the direct vectors [u1 v1 w1] and [u2 v2 w2] (A^2).
float ProductTS(const UnitCell& cell, float u1, float v1, float w1, float u2, float v2,
                float w2);

// Lengths are the square root of a quadratic form; an invalid cell can make
// the form negative, for which the length functions answer 0 (no length)
// rather than NaN.

// Arc sine in degrees; 0 outside [-1, 1].
float ArcSin(float x);
// Arc cosine in degrees; a value beyond +-1 is clamped in the caller's
// variable to its sign first.
float ArcCos(float& x);

}  // namespace quarlo
