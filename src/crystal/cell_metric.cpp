/*
 * Stores typed cell constants, each angle with its cosine and sine, derives the volume and
 * reciprocal cell, and measures lengths and products through the metric quadratic forms.
 * setCellConstant or setCell fill the direct cell. Cellcalc works on a copy and commits it only
 * when every derived value is finite. The length functions read the stored direct and reciprocal
 * values. ArcSin and ArcCos return degrees through the arctangent and kRd.
 */
#include "crystal/cell_metric.hpp"

#include <cmath>

#include "crystal/main_state.hpp"  // kRd

namespace quarlo {
namespace {

// pi/2 as the program writes it in the reciprocal angles and in ArcCos.
constexpr double kHalfPiCell = 1.570795;
constexpr double kHalfPiArcCos = 1.5708;

// Anything not above 0, NaN included, gives 0, so sqrt never sees a negative form.
float lengthOf(double squared) { return squared > 0 ? static_cast<float>(std::sqrt(squared)) : 0.0f; }

// Squared reciprocal length from a*, b*, c* and the reciprocal cosines; for a cubic cell of edge
// 5, a* = 0.2, so (1,0,0) gives 0.04 and the length is 0.2.
double reciprocalForm(const UnitCell& s, double h, double k, double l) {
    return h * h * s.AStar * s.AStar + k * k * s.BStar * s.BStar + l * l * s.CStar * s.CStar +
           2 * h * k * s.AStar * s.BStar * s.CosGammaStar +
           2 * k * l * s.BStar * s.CStar * s.CosAlphaStar +
           2 * l * h * s.CStar * s.AStar * s.CosBetaStar;
}

double directForm(const UnitCell& s, double u, double v, double w) {
    return u * u * s.CellA * s.CellA + v * v * s.CellB * s.CellB + w * w * s.CellC * s.CellC +
           2 * u * v * s.CellA * s.CellB * s.CosGamma + 2 * v * w * s.CellB * s.CellC * s.CosAlpha +
           2 * w * u * s.CellC * s.CellA * s.CosBeta;
}

// Angle in degrees whose cosine is c, through the arctangent with pi/2 = 1.570795.
double reciprocalAngle(double c) {
    // atan(c / sqrt(1 - c^2)) is arcsin c, so subtracting it from pi/2 gives the arccosine; c = 0
    // gives kHalfPiCell / kRd, about 90.
    return (kHalfPiCell - std::atan(c / std::sqrt(1 - c * c))) / static_cast<double>(kRd);
}

}  // namespace

void setCellConstant(UnitCell& s, CellConstant which, double value) {
    const double radians = value * static_cast<double>(kRd);
    switch (which) {
        case CellConstant::A: s.CellA = value; break;
        case CellConstant::B: s.CellB = value; break;
        case CellConstant::C: s.CellC = value; break;
        case CellConstant::Alpha:
            s.CellAlpha = value;
            s.CosAlpha = std::cos(radians);
            s.SinAlpha = std::sin(radians);
            break;
        case CellConstant::Beta:
            s.CellBeta = value;
            s.CosBeta = std::cos(radians);
            s.SinBeta = std::sin(radians);
            break;
        case CellConstant::Gamma:
            s.CellGamma = value;
            s.CosGamma = std::cos(radians);
            s.SinGamma = std::sin(radians);
            break;
    }
}

bool cellComplete(const UnitCell& s) {
    // Zero stands for a constant not given, so setCell never passes a cell with a missing constant
    // to Cellcalc.
    return s.CellA != 0 && s.CellB != 0 && s.CellC != 0 && s.CellAlpha != 0 && s.CellBeta != 0 &&
           s.CellGamma != 0;
}

bool Cellcalc(UnitCell& cell) {
    // All work is done on this copy, so a refused cell leaves the caller's values untouched.
    UnitCell s = cell;
    // q is the squared volume factor; with all angles 90 the cosines are near 0 and q is near 1,
    // so the volume is about a b c.
    const double q = 1 - s.CosAlpha * s.CosAlpha - s.CosBeta * s.CosBeta - s.CosGamma * s.CosGamma +
                     2 * s.CosAlpha * s.CosBeta * s.CosGamma;
    // Written as !(q > 0) so that a NaN q is refused too.
    if (!(q > 0)) return false;
    const double volume = s.CellA * s.CellB * s.CellC * std::sqrt(q);
    if (volume == 0) return false;  // only reachable with an edge of 0
    s.CellVol = volume;
    // a* = b c sin(alpha) / V; a cubic edge of 5 gives 25 / 125 = 0.2.
    s.AStar = s.CellB * s.CellC * s.SinAlpha / s.CellVol;
    s.BStar = s.CellC * s.CellA * s.SinBeta / s.CellVol;
    s.CStar = s.CellA * s.CellB * s.SinGamma / s.CellVol;
    // A zero sine here gives an infinite or NaN cosine, which the finiteness check below refuses.
    s.CosAlphaStar = (s.CosBeta * s.CosGamma - s.CosAlpha) / s.SinBeta / s.SinGamma;
    s.CosBetaStar = (s.CosGamma * s.CosAlpha - s.CosBeta) / s.SinGamma / s.SinAlpha;
    s.CosGammaStar = (s.CosAlpha * s.CosBeta - s.CosGamma) / s.SinAlpha / s.SinBeta;
    s.AlphaStar = reciprocalAngle(s.CosAlphaStar);
    s.BetaStar = reciprocalAngle(s.CosBetaStar);
    s.GammaStar = reciprocalAngle(s.CosGammaStar);
    s.SinAlphaStar = std::sqrt(1 - s.CosAlphaStar * s.CosAlphaStar);
    s.SinBetaStar = std::sqrt(1 - s.CosBetaStar * s.CosBetaStar);
    s.SinGammaStar = std::sqrt(1 - s.CosGammaStar * s.CosGammaStar);
    // A cell too large or too small for the number range (a volume that
    // overflows, a reciprocal edge that underflows to 0) gives no cell.
    const double derived[] = {s.CellVol,      s.AStar,        s.BStar,        s.CStar,
                              s.AlphaStar,    s.BetaStar,     s.GammaStar,    s.SinAlphaStar,
                              s.SinBetaStar,  s.SinGammaStar, s.CosAlphaStar, s.CosBetaStar,
                              s.CosGammaStar};
    for (const double value : derived)
        if (!std::isfinite(value)) return false;
    if (s.AStar == 0 || s.BStar == 0 || s.CStar == 0) return false;
    cell = s;
    return true;
}

bool setCell(UnitCell& s, const std::array<double, 6>& c) {
    // The six constants are stored even when the cell is incomplete or refused; only the derived
    // values then stay as they were.
    setCellConstant(s, CellConstant::A, c[0]);
    setCellConstant(s, CellConstant::B, c[1]);
    setCellConstant(s, CellConstant::C, c[2]);
    setCellConstant(s, CellConstant::Alpha, c[3]);
    setCellConstant(s, CellConstant::Beta, c[4]);
    setCellConstant(s, CellConstant::Gamma, c[5]);
    return cellComplete(s) && Cellcalc(s);
}

// The integer indices are widened to double before the form; DHKLS differs only in taking real
// indices.
float DHKL(const UnitCell& s, int16_t h, int16_t k, int16_t l) {
    return lengthOf(reciprocalForm(s, h, k, l));
}

float DHKLS(const UnitCell& s, float h, float k, float l) {
    return lengthOf(reciprocalForm(s, h, k, l));
}

float DHKLT(const UnitCell& s, float u, float v, float w) {
    return lengthOf(directForm(s, u, v, w));
}

float DHKLTI(const UnitCell& s, int16_t u, int16_t v, int16_t w) {
    return lengthOf(directForm(s, u, v, w));
}

// Bilinear form of the direct metric, computed in double; with equal vectors it is the square of
// DHKLT.
float ProductTS(const UnitCell& s, float u1, float v1, float w1, float u2, float v2, float w2) {
    const double a = s.CellA, b = s.CellB, c = s.CellC;
    const double h1 = u1, k1 = v1, l1 = w1, h2 = u2, k2 = v2, l2 = w2;
    return static_cast<float>(h1 * h2 * a * a + k1 * k2 * b * b + l1 * l2 * c * c +
                              (h1 * k2 + h2 * k1) * a * b * s.CosGamma +
                              (k1 * l2 + k2 * l1) * b * c * s.CosAlpha +
                              (l1 * h2 + l2 * h1) * c * a * s.CosBeta);
}

float ArcSin(float x) {
    // The values +1 and -1 are answered before the arctangent, where sqrt(1 - x^2) would be 0; 0.5
    // gives atan(0.577) / kRd, about 30.
    if (std::fabs(x) > 1) return 0;
    if (x == 1) return 90;
    if (x == -1) return -90;
    const double xd = x;
    return static_cast<float>(std::atan(xd / std::sqrt(1 - xd * xd)) / static_cast<double>(kRd));
}

float ArcCos(float& x) {
    // The clamp writes back through the reference, so the caller sees 1 or -1; for example, 1.2
    // becomes 1 and gives 0.
    if (std::fabs(x) > 1) x = x > 0 ? 1.0f : -1.0f;
    if (x == 1) return 0;
    if (x == -1) return 180;
    const double xd = x;
    return static_cast<float>((kHalfPiArcCos - std::atan(xd / std::sqrt(1 - xd * xd))) /
                              static_cast<double>(kRd));
}

}  // namespace quarlo
