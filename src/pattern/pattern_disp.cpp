#include "pattern/pattern_disp.hpp"

#include <algorithm>
#include <cmath>

#include "common/rounding.hpp"
#include "common/single_precision.hpp"
#include "crystal/cell_metric.hpp"
#include "crystal/main_state.hpp"
#include "crystal/reflection_enumerator.hpp"
#include "crystal/reflection_conditions.hpp"

namespace quarlo {
namespace {

// pi/2 and pi as the pattern geometry writes them.
constexpr double kHalfPi = 1.5708;
constexpr double kPi = 3.14159;
constexpr float kDefaultSmax = 0.02f;

// Every named quantity is a 32-bit real: formulas are worked out in double
// and stored through this.
float single(double x) {
    return toSingle(x);
}

bool finite(double x) {
    return std::isfinite(x);
}

// floor(perCconst / reciprocalAxis) + HKLMax as a 16-bit integer; nothing
// when it does not fit.
std::optional<int16_t> indexBound(double perCconst, double reciprocalAxis, int16_t hklMax) {
    const std::optional<int32_t> whole = floorToInt32(perCconst / reciprocalAxis);
    if (!whole) return std::nullopt;
    const int64_t value = int64_t{*whole} + hklMax;
    if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
    return static_cast<int16_t>(value);
}

int64_t span(int16_t bound) {
    return std::max<int64_t>(0, 2 * int64_t{bound} + 1);
}

std::string tooManyTriplesNotice() {
    return "The pattern asks for too large an index range (more than " +
           std::to_string(kMaxPatternTriples) +
           " reflections); no spots were drawn. Zoom in, or check the camera constant and "
           "hkl max.";
}

std::string tooManySpotsNotice() {
    return "The pattern holds more than " + std::to_string(kMaxPatternSpots) +
           " spots; none were drawn. Zoom in, or lower Smax or HOLZ max.";
}

// The values shared by every reflection of one pattern.
struct Zone {
    float T = 0;                // length of [U V W] (A)
    float G = 0;                // camera distance of the reference reflection (mm)
    double cosR = 1, sinR = 0;  // of Rangle
    double waveNumber = 0;      // 1 / Ramda
    float zeroOrderBeta = 0;    // the angle to the beam of every zero-order reflection
};

bool highlighted(const PatternInput& in, int16_t h, int16_t k, int16_t l) {
    if (in.IPatternDisp != 1) return false;
    const auto is = [&](float H, float K, float L) { return h == H && k == K && l == L; };
    return is(in.Spot1H, in.Spot1K, in.Spot1L) || is(in.Spot2H, in.Spot2K, in.Spot2L);
}

class Simulation {
  public:
    Simulation(const PatternInput& in, const PatternOptions& opt, PatternResult& result)
        : in_(in), opt_(opt), cell_(in.crystal.cell), result_(result) {}

    // Places the reflection h k l when it is accepted; false when the spot
    // list is full.
    bool visit(int16_t h, int16_t k, int16_t l);

    Zone zone;

  private:
    bool farFromBragg(float betaCos, float theta, float g) const;
    bool accepted(float g, float s) const;
    uint8_t greyLevel(float s) const;
    void addChord(PatternSpot& spot, float c, float sigma) const;

    const PatternInput& in_;
    const PatternOptions& opt_;
    const UnitCell& cell_;
    PatternResult& result_;
};

// A shortcut past the arc cosine for reflections far from their Bragg
// condition, which are most of the higher zones. With x the cosine of the
// angle to the beam, pi/2 - beta is the arc sine of x, at least |x| in size,
// so |s| / g >= |x| - |theta| (less the float rounding, which the margin
// covers): beyond the acceptance limit the exact test would reject too.
bool Simulation::farFromBragg(float betaCos, float theta, float g) const {
    const double limit = opt_.cbed ? double{in_.Iangle} : double{result_.Smax} / g;
    return std::fabs(double{betaCos}) - std::fabs(double{theta}) > limit * 1.001 + 1e-5;
}

bool Simulation::accepted(float g, float s) const {
    if (opt_.cbed) return in_.Iangle > single(std::fabs(double{s}) / g);
    return result_.Smax > std::fabs(s);
}

uint8_t Simulation::greyLevel(float s) const {
    if (opt_.cbed) return opt_.colorInverse ? 255 : 0;
    const double level = std::floor(std::fabs(double{s}) / result_.Smax * 256);
    const int E = static_cast<int>(std::clamp(level, 0.0, 255.0));
    return static_cast<uint8_t>(opt_.colorInverse ? std::abs(255 - E) : E);
}

// The line chord: where the reflection's own Bragg condition crosses its disc.
void Simulation::addChord(PatternSpot& spot, float c, float sigma) const {
    float mCos = single(std::fabs(double{spot.s}) / spot.g / in_.Iangle);
    const float m = single(double{ArcCos(mCos)} * kRd);
    float phiCos = single(c * zone.cosR + sigma * zone.sinR);
    float phi = single(double{ArcCos(phiCos)} * kRd);
    if (spot.y < 0) phi = -phi;
    if (phi == 0 && spot.x < 0) phi = single(180 * double{kRd});
    if (spot.s > 0) {
        spot.a1 = single(double{phi} + m);
        spot.a2 = single(double{phi} - m);
    } else {
        spot.a1 = single(kPi + phi - m);
        spot.a2 = single(kPi + phi + m);
    }
}

bool Simulation::visit(int16_t h, int16_t k, int16_t l) {
    // The enumeration has passed over the origin and the centring's
    // absences; the cheap Laue zone test comes first.
    const float N = single(double(h) * in_.U + double(k) * in_.V + double(l) * in_.W);
    if (N > in_.HOLZMax) return true;

    // Angle to the beam, Bragg angle and excitation error.
    const float g = DHKL(cell_, h, k, l);
    if (!(g > 0)) return true;  // a degenerate metric gives the reflection no direction
    float betaCos = N == 0 ? 0.0f : single(double{N} / g / zone.T);
    const float theta = single(double{g} / 2 / zone.waveNumber);
    if (farFromBragg(betaCos, theta, g)) return true;
    const float beta = N == 0 ? zone.zeroOrderBeta : single(double{ArcCos(betaCos)} * kRd);
    const float s = single(g * (kHalfPi - beta - theta));
    if (!accepted(g, s)) return true;

    // Film position: the angle to the reference reflection from the triangle
    // of g, the reference and their difference, projected on the zone plane.
    const float R = single(double{g} * in_.Cconst);
    const float D =
        single(double{DHKLS(cell_, single(h - double{result_.H0}), single(k - double{result_.K0}),
                            single(l - double{result_.L0}))} *
               in_.Cconst);
    const double tilt = std::cos(kHalfPi - beta);
    if (R == 0 || tilt == 0) return true;
    float c = single((double{R} * R + double{zone.G} * zone.G - double{D} * D) / 2 / R / zone.G);
    c = single(c / tilt);
    const float n1 = single(double(k) * result_.L0 - double{result_.K0} * l);
    const float n2 = single(double(l) * result_.H0 - double{result_.L0} * h);
    const float n3 = single(double(h) * result_.K0 - double{result_.H0} * k);
    const float P = ProductTS(cell_, in_.U, in_.V, in_.W, n1, n2, n3);
    float sigma = single(std::sqrt(std::fabs(1 - double{c} * c)));
    if (P >= 0) sigma = -sigma;
    const float J = single(double{in_.Clength} * std::tan(2 * double{theta}));

    PatternSpot spot;
    spot.h = h;
    spot.k = k;
    spot.l = l;
    spot.N = N;
    spot.g = g;
    spot.s = s;
    spot.x = single(J * (c * zone.cosR + sigma * zone.sinR));
    spot.y = single(J * (sigma * zone.cosR - c * zone.sinR));
    if (!finite(spot.x) || !finite(spot.y)) return true;  // beyond any picture
    spot.E = greyLevel(s);
    const Hkl standard = AxisSetIndices(in_.crystal.axisSet, h, k, l);
    spot.extinct = Extinction(standard.h, standard.k, standard.l, in_.crystal.sgNo) == 1;
    spot.highlighted = highlighted(in_, h, k, l);
    if (opt_.cbed) addChord(spot, c, sigma);

    if (result_.spots.size() == kMaxPatternSpots) return false;
    result_.spots.push_back(spot);
    return true;
}

// The divisors of the geometry and the values every spot is built from.
bool computable(const PatternInput& in) {
    const UnitCell& cell = in.crystal.cell;
    const double values[] = {in.Ramda,   in.Clength, in.Cconst,  in.U,       in.V,      in.W,
                             in.DispMax, in.Rangle,  cell.AStar, cell.BStar, cell.CStar};
    for (const double value : values)
        if (!finite(value)) return false;
    return in.Ramda != 0 && in.Cconst != 0 && cell.AStar != 0 && cell.BStar != 0 && cell.CStar != 0;
}

void enumerate(Simulation& simulation, char lattice, PatternResult& result) {
    ReflectionEnumeration box;
    box.h = result.Hmax;
    box.k = result.Kmax;
    box.l = result.Lmax;
    box.lattice = lattice;
    box.skipOrigin = true;
    const bool complete = forEachReflection(
        box, [&](int16_t h, int16_t k, int16_t l) { return simulation.visit(h, k, l); });
    if (!complete) {
        result.spots.clear();
        result.status = PatternStatus::TooLarge;
        result.notice = tooManySpotsNotice();
        return;
    }
    result.status = PatternStatus::Drawn;
}

}  // namespace

PatternInput patternInput(const MainState& s) {
    PatternInput in;
    in.crystal = s.crystal();
    in.Ramda = s.Ramda;
    in.Clength = s.patternClength();
    in.Cconst = s.patternCconst();
    in.U = s.U;
    in.V = s.V;
    in.W = s.W;
    in.DispMax = s.DispMax;
    in.Rangle = s.Rangle;
    in.Smax = s.Smax;
    in.Iangle = s.Iangle;
    in.Psize = s.Psize;
    in.HKLMax = s.HKLMax;
    in.HOLZMax = s.HOLZMax;
    in.IPatternDisp = s.IPatternDisp;
    in.Spot1H = s.Spot1H;
    in.Spot1K = s.Spot1K;
    in.Spot1L = s.Spot1L;
    in.Spot2H = s.Spot2H;
    in.Spot2K = s.Spot2K;
    in.Spot2L = s.Spot2L;
    return in;
}

ReferenceReflection referenceReflection(float U, float V, float W) {
    if (W == 0) return {0, 0, 1};
    return {W, W, single(-(double{U} + V))};
}

PatternResult PatternDisp(const PatternInput& in, const PatternOptions& options) {
    PatternResult result;
    result.Smax = in.Smax == 0 ? kDefaultSmax : in.Smax;
    const UnitCell& cell = in.crystal.cell;
    result.folz = folzRing(cell, in.crystal.lattice, in.Ramda, in.Cconst, in.U, in.V, in.W);

    const ReferenceReflection reference = referenceReflection(in.U, in.V, in.W);
    result.H0 = reference.H0;
    result.K0 = reference.K0;
    result.L0 = reference.L0;
    if (!computable(in)) return result;

    const double perCconst = double{in.DispMax} / in.Cconst;
    const auto hmax = indexBound(perCconst, cell.AStar, in.HKLMax);
    const auto kmax = indexBound(perCconst, cell.BStar, in.HKLMax);
    const auto lmax = indexBound(perCconst, cell.CStar, in.HKLMax);
    if (!hmax || !kmax || !lmax || span(*hmax) * span(*kmax) * span(*lmax) > kMaxPatternTriples) {
        result.status = PatternStatus::TooLarge;
        result.notice = tooManyTriplesNotice();
        return result;
    }
    result.Hmax = *hmax;
    result.Kmax = *kmax;
    result.Lmax = *lmax;

    Simulation simulation(in, options, result);
    simulation.zone.T = DHKLT(cell, in.U, in.V, in.W);
    simulation.zone.G = single(double{DHKLS(cell, result.H0, result.K0, result.L0)} * in.Cconst);
    simulation.zone.cosR = std::cos(double{in.Rangle});
    simulation.zone.sinR = std::sin(double{in.Rangle});
    simulation.zone.waveNumber = 1 / double{in.Ramda};
    float perpendicular = 0;
    simulation.zone.zeroOrderBeta = single(double{ArcCos(perpendicular)} * kRd);
    if (simulation.zone.T == 0 || simulation.zone.G == 0) return result;
    enumerate(simulation, in.crystal.lattice, result);
    return result;
}

}  // namespace quarlo
