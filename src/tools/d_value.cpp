#include "tools/d_value.hpp"

#include <cmath>

#include "common/number_text.hpp"
#include "crystal/cell_metric.hpp"
#include "crystal/main_state.hpp"

namespace quarlo {
namespace {

constexpr const char* kCameraDistanceMask = "###0.##";
constexpr const char* kAngleMask = "##0.####";

// The camera distance of CalcDStar, when the camera constant is known.
void addCameraDistance(const MainState& s, DValueTexts& texts) {
    if (s.Cconst != 0)
        texts.cameraDistance = formatMask(s.CalcDStar * s.Cconst, kCameraDistanceMask);
}

// The Bragg angle of CalcD, when the wavelength is known, in both angle boxes.
void addBraggAngle(MainState& s, DValueTexts& texts) {
    if (s.Ramda == 0) return;
    s.CalcTheta = ArcSin(s.Ramda / 2 / s.CalcD);
    texts.theta = formatMask(s.CalcTheta, kAngleMask);
    texts.twoTheta = formatMask(2 * s.CalcTheta, kAngleMask);
}

// The rest of a conversion once theta is known.
void convertThetaOnwards(MainState& s, DValueTexts& texts) {
    if (s.CalcTheta == 0 || s.Ramda == 0) return;
    s.CalcD = static_cast<float>(
        s.Ramda / 2 / std::sin(static_cast<double>(s.CalcTheta) * static_cast<double>(s.Rd)));
    s.CalcDStar = 1 / s.CalcD;
    texts.dStar = formatMask(s.CalcDStar, "##0.####");
    texts.d = formatMask(s.CalcD, "##0.####");
    addCameraDistance(s, texts);
}

}  // namespace

std::optional<DValue> dcalc(const MainState& s, int16_t h, int16_t k, int16_t l) {
    DValue v;
    v.dStar = DHKL(s, h, k, l);
    if (v.dStar == 0) return std::nullopt;
    v.d = 1 / v.dStar;
    if (s.Cconst != 0) v.cameraDistance = v.dStar * s.Cconst;
    if (s.Ramda == 0) return v;
    const float sinTheta = (s.Ramda / 2) * v.dStar;
    if (sinTheta >= 1) return v;  // beyond the wavelength limit: no Bragg angle
    const double sd = sinTheta;
    const auto theta =
        static_cast<float>(std::atan(sd / std::sqrt(1 - sd * sd)) / static_cast<double>(s.Rd));
    v.theta = theta;
    v.twoTheta = 2 * theta;
    return v;
}

DValueTexts dcalcTexts(const DValue& v) {
    DValueTexts texts;
    texts.dStar = formatMask(v.dStar, "##0.#####");
    texts.d = formatMask(v.d, "##0.###");
    if (v.cameraDistance) texts.cameraDistance = formatMask(*v.cameraDistance, kCameraDistanceMask);
    if (v.theta) {
        texts.theta = formatMask(*v.theta, "##0.###");
        texts.twoTheta = formatMask(*v.twoTheta, "##0.###");
    }
    return texts;
}

DValueTexts convertFromDStar(MainState& s, float typed) {
    DValueTexts texts;
    s.CalcDStar = typed;
    if (s.CalcDStar == 0) return texts;
    s.CalcD = 1 / s.CalcDStar;
    texts.d = formatMask(s.CalcD, "##0.###");
    addCameraDistance(s, texts);
    addBraggAngle(s, texts);
    return texts;
}

DValueTexts convertFromD(MainState& s, float typed) {
    DValueTexts texts;
    s.CalcD = typed;
    if (s.CalcD == 0) return texts;
    s.CalcDStar = 1 / s.CalcD;
    texts.dStar = formatMask(s.CalcDStar, "#0.####");
    addCameraDistance(s, texts);
    addBraggAngle(s, texts);
    return texts;
}

DValueTexts convertFromCameraDistance(MainState& s, float typed) {
    DValueTexts texts;
    if (s.Cconst == 0) return texts;
    s.CalcDStar = typed / s.Cconst;
    texts.dStar = formatMask(s.CalcDStar, "#0.####");
    if (s.CalcDStar == 0) return texts;
    s.CalcD = 1 / s.CalcDStar;
    texts.d = formatMask(s.CalcD, "##0.###");
    addBraggAngle(s, texts);
    return texts;
}

DValueTexts convertFromTheta(MainState& s, float typed) {
    DValueTexts texts;
    s.CalcTheta = typed;
    texts.twoTheta = formatMask(2 * s.CalcTheta, kAngleMask);
    convertThetaOnwards(s, texts);
    return texts;
}

DValueTexts convertFromTwoTheta(MainState& s, float typed) {
    DValueTexts texts;
    s.CalcTwoTheta = typed;
    s.CalcTheta = s.CalcTwoTheta / 2;
    texts.theta = formatMask(s.CalcTheta, kAngleMask);
    convertThetaOnwards(s, texts);
    return texts;
}

}  // namespace quarlo
