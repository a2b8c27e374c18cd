/*
 * Converts between a reflection's d*, spacing d, camera distance D and Bragg angle, either from a
 * cell and h k l (dcalc, whose result dcalcTexts turns into box texts) or from one number typed
 * into a calculator box. Each convert function copies the microscope constants and calculator
 * values into a Work and fills the dependent quantities in chain order: d* or d, then D, then
 * theta. It returns the updated values with optional texts, and a box whose text stays unset keeps
 * what it shows.
 */
#include "tools/d_value.hpp"

#include <cmath>
#include <utility>

#include "common/number_text.hpp"
#include "crystal/cell_metric.hpp"
#include "crystal/main_state.hpp"  // kRd
#include "crystal/unit_cell.hpp"

namespace quarlo {
namespace {

// A conversion at work: the microscope constants it reads and the
// calculator values it updates.
struct Work {
    // Copies of the microscope's camera constant and wavelength; a 0 in either means that quantity
    // is unknown, and the outputs that need it are skipped.
    float Cconst, Ramda;
    float CalcD, CalcDStar, CalcTheta, CalcTwoTheta;

    Work(const Microscope& m, const CalculatorValues& v)
        : Cconst(m.Cconst), Ramda(m.Ramda), CalcD(v.CalcD), CalcDStar(v.CalcDStar),
          CalcTheta(v.CalcTheta), CalcTwoTheta(v.CalcTwoTheta) {}

    Conversion done(DValueTexts texts) const {
        return {std::move(texts), {CalcD, CalcDStar, CalcTheta, CalcTwoTheta}};
    }
};

constexpr const char* kCameraDistanceMask = "###0.##";

// A value's text through its mask; none for a value that is not finite (a
// spacing from a d* of 1e-40, say), so that its box keeps its text.
std::optional<std::string> shown(float value, const char* mask) {
    if (!std::isfinite(value)) return std::nullopt;
    return formatMask(value, mask);
}
constexpr const char* kAngleMask = "##0.####";

// The camera distance of CalcDStar, when the camera constant is known.
void addCameraDistance(const Work& s, DValueTexts& texts) {
    if (s.Cconst != 0)
        texts.cameraDistance = shown(s.CalcDStar * s.Cconst, kCameraDistanceMask);
}

// The Bragg angle of CalcD, when the wavelength is known, in both angle boxes.
void addBraggAngle(Work& s, DValueTexts& texts) {
    // Without a wavelength no angle can be derived, so CalcTheta keeps its earlier value.
    if (s.Ramda == 0) return;
    // Bragg's law gives sin theta = lambda / 2d; for example, Ramda 0.0251 and CalcD 2 take the
    // ArcSin of 0.006275.
    s.CalcTheta = ArcSin(s.Ramda / 2 / s.CalcD);
    texts.theta = shown(s.CalcTheta, kAngleMask);
    texts.twoTheta = shown(2 * s.CalcTheta, kAngleMask);
}

// The rest of a conversion once theta is known.
void convertThetaOnwards(Work& s, DValueTexts& texts) {
    // Both guards keep the division below from a zero sine: a theta of 0 gives sin 0.
    if (s.CalcTheta == 0 || s.Ramda == 0) return;
    // Inverts Bragg's law, d = lambda / (2 sin theta), with theta scaled by kRd for std::sin and
    // the sine taken in double.
    s.CalcD = static_cast<float>(
        s.Ramda / 2 / std::sin(static_cast<double>(s.CalcTheta) * static_cast<double>(kRd)));
    s.CalcDStar = 1 / s.CalcD;
    texts.dStar = shown(s.CalcDStar, "##0.####");
    texts.d = shown(s.CalcD, "##0.####");
    addCameraDistance(s, texts);
}

}  // namespace

std::optional<DValue> dcalc(const UnitCell& cell, const Microscope& s, int16_t h, int16_t k,
                            int16_t l) {
    DValue v;
    v.dStar = DHKL(cell, h, k, l);
    // A zero d* would make 1/d* infinite; it covers 0 0 0 and a cell whose reciprocal lengths are
    // not set.
    if (v.dStar == 0) return std::nullopt;
    v.d = 1 / v.dStar;
    if (s.Cconst != 0) v.cameraDistance = v.dStar * s.Cconst;
    if (s.Ramda == 0) return v;
    const float sinTheta = (s.Ramda / 2) * v.dStar;
    // Here sin theta = (lambda / 2) d*, and at 1 or more no angle satisfies Bragg's law, so d and
    // D are returned without theta or twoTheta.
    if (sinTheta >= 1) return v;  // beyond the wavelength limit: no Bragg angle
    const double sd = sinTheta;
    // atan(s / sqrt(1 - s^2)) is the arcsine of s, and s < 1 keeps the root real; for example,
    // Ramda 0.0251 and d* 0.5 give s = 0.006275.
    const auto theta =
        static_cast<float>(std::atan(sd / std::sqrt(1 - sd * sd)) / static_cast<double>(kRd));
    v.theta = theta;
    v.twoTheta = 2 * theta;
    return v;
}

DValueTexts dcalcTexts(const DValue& v) {
    DValueTexts texts;
    texts.dStar = shown(v.dStar, "##0.#####");
    texts.d = shown(v.d, "##0.###");
    if (v.cameraDistance) texts.cameraDistance = shown(*v.cameraDistance, kCameraDistanceMask);
    // dcalc sets theta and twoTheta together, so twoTheta is dereferenced without its own check.
    if (v.theta) {
        texts.theta = shown(*v.theta, "##0.###");
        texts.twoTheta = shown(*v.twoTheta, "##0.###");
    }
    return texts;
}

Conversion convertFromDStar(const Microscope& microscope, const CalculatorValues& values,
                            float typed) {
    Work s(microscope, values);
    DValueTexts texts;
    s.CalcDStar = typed;
    // A typed 0 leaves every box as it was and only sets CalcDStar to 0, so 1/0 is never taken.
    if (s.CalcDStar == 0) return s.done(std::move(texts));
    // For example, a typed 0.5 gives d = 2, and with Cconst 20 the camera distance is 10.
    s.CalcD = 1 / s.CalcDStar;
    texts.d = shown(s.CalcD, "##0.###");
    addCameraDistance(s, texts);
    addBraggAngle(s, texts);
    return s.done(std::move(texts));
}

Conversion convertFromD(const Microscope& microscope, const CalculatorValues& values,
                        float typed) {
    Work s(microscope, values);
    DValueTexts texts;
    s.CalcD = typed;
    if (s.CalcD == 0) return s.done(std::move(texts));
    s.CalcDStar = 1 / s.CalcD;
    texts.dStar = shown(s.CalcDStar, "#0.####");
    addCameraDistance(s, texts);
    addBraggAngle(s, texts);
    return s.done(std::move(texts));
}

Conversion convertFromCameraDistance(const Microscope& microscope, const CalculatorValues& values,
                                     float typed) {
    Work s(microscope, values);
    DValueTexts texts;
    // Without a camera constant the typed distance cannot become a d*, so the values come back
    // unchanged.
    if (s.Cconst == 0) return s.done(std::move(texts));
    s.CalcDStar = typed / s.Cconst;
    texts.dStar = shown(s.CalcDStar, "#0.####");
    // A typed 0 still shows d* as 0 but stops before 1/d*.
    if (s.CalcDStar == 0) return s.done(std::move(texts));
    s.CalcD = 1 / s.CalcDStar;
    texts.d = shown(s.CalcD, "##0.###");
    addBraggAngle(s, texts);
    return s.done(std::move(texts));
}

Conversion convertFromTheta(const Microscope& microscope, const CalculatorValues& values,
                            float typed) {
    Work s(microscope, values);
    DValueTexts texts;
    s.CalcTheta = typed;
    // 2-theta is shown from the typed theta even when convertThetaOnwards then stops on a zero
    // theta or wavelength.
    texts.twoTheta = shown(2 * s.CalcTheta, kAngleMask);
    convertThetaOnwards(s, texts);
    return s.done(std::move(texts));
}

Conversion convertFromTwoTheta(const Microscope& microscope, const CalculatorValues& values,
                               float typed) {
    Work s(microscope, values);
    DValueTexts texts;
    s.CalcTwoTheta = typed;
    s.CalcTheta = s.CalcTwoTheta / 2;
    texts.theta = shown(s.CalcTheta, kAngleMask);
    convertThetaOnwards(s, texts);
    return s.done(std::move(texts));
}

}  // namespace quarlo
