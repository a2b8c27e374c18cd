#include "scan/pattern_indexing.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "image/auto_spots.hpp"
#include "image/spot_measurement.hpp"
#include "indexing/free_cc_search.hpp"
#include "indexing/indexing_search.hpp"
#include "indexing/solution_families.hpp"
#include "indexing/solution_selection.hpp"
#include "indexing/zone_axis.hpp"
#include "pattern/pattern_disp.hpp"

namespace quarlo {
namespace {

// Two spots are Friedel mates when one lies this near the other's mirror
// through the centre.
constexpr double kFriedelPixels = 3;
// The spots nearest the centre that a solution must explain.
constexpr std::size_t kFitSpots = 64;
// A simulated zero-order spot counts as seen when a found spot lies this near.
constexpr double kSeenPixels = 3;
// What one simulated zero-order spot without a found spot costs, in pixels of
// fit, shared over all such spots inside the found ones.
constexpr double kMissedWeight = 2;
// The simulation's camera constant; positions are stored divided by it.
constexpr float kSimulationCconst = 10;
// Reaches of the simulations come in steps of a quarter octave from this
// reciprocal length (1/A), so that a pattern's result does not depend on
// what the indexer simulated before.
constexpr double kReachBase = 0.125;
constexpr double kPi = 3.14159265358979323846;

struct Offset {
    double x = 0, y = 0;
    double length() const { return std::hypot(x, y); }
};

std::array<int32_t, 3> wholeZone(ZoneAxis z) {
    return {static_cast<int32_t>(std::lround(z.u)), static_cast<int32_t>(std::lround(z.v)),
            static_cast<int32_t>(std::lround(z.w))};
}

struct Candidate {
    double score = std::numeric_limits<double>::infinity();
    double fit = 0;
    float devAbs = 0, devSim = 0;
    std::array<int32_t, 3> zone{}, g1{}, g2{};
    float rangle = 0;
    float cconst = 0;
};

struct Fit {
    bool valid = false;
    double meanDistance = 0;  // from each found spot to the nearest simulated one (px)
    double score = 0;         // the mean distance and a share for missed spots
    const PatternIndexer::ZoneSpot* atSpot2 = nullptr;  // zero-order spot nearest spot 2
};

// How well the zone's spots, turned clockwise by `rangle` and scaled by
// `pixelsPerUnit`, explain the found spots. The film's y runs up, the
// pattern's down.
Fit fitOf(const std::vector<PatternIndexer::ZoneSpot>& sims, const std::vector<Offset>& found,
          const Offset& spot2, double reachPx, double rangle, double pixelsPerUnit) {
    thread_local std::vector<std::pair<Offset, const PatternIndexer::ZoneSpot*>> placed;
    const double cosR = std::cos(rangle);
    const double sinR = std::sin(rangle);
    placed.clear();
    for (const PatternIndexer::ZoneSpot& s : sims) {
        const Offset o{(s.x * cosR + s.y * sinR) * pixelsPerUnit,
                       -(s.y * cosR - s.x * sinR) * pixelsPerUnit};
        if (o.length() <= reachPx + kSeenPixels) placed.push_back({o, &s});
    }
    Fit fit;
    if (placed.empty() || found.empty()) return fit;
    double sum = 0;
    for (const Offset& f : found) {
        double nearest = std::numeric_limits<double>::infinity();
        for (const auto& [o, s] : placed)
            nearest = std::min(nearest, std::hypot(o.x - f.x, o.y - f.y));
        sum += nearest;
    }
    fit.meanDistance = sum / static_cast<double>(found.size());
    int inside = 0, missed = 0;
    double spot2Distance = std::numeric_limits<double>::infinity();
    for (const auto& [o, s] : placed) {
        if (!s->zeroOrder) continue;
        const double d2 = std::hypot(o.x - spot2.x, o.y - spot2.y);
        if (d2 < spot2Distance) {
            spot2Distance = d2;
            fit.atSpot2 = s;
        }
        if (s->forbidden || o.length() > reachPx - kSeenPixels) continue;
        ++inside;
        bool seen = false;
        for (const Offset& f : found)
            if (std::hypot(o.x - f.x, o.y - f.y) <= kSeenPixels) {
                seen = true;
                break;
            }
        if (!seen) ++missed;
    }
    fit.score = fit.meanDistance + (inside > 0 ? kMissedWeight * missed / double(inside) : 0);
    fit.valid = true;
    return fit;
}

}  // namespace

PatternIndexer::PatternIndexer(const Crystal& crystal, const PatternIndexOptions& options)
    : crystal_(crystal), options_(options), laue_(laueOperations(crystal)) {}

const std::vector<PatternIndexer::ZoneSpot>& PatternIndexer::zoneSpots(
    const std::array<int32_t, 3>& zone, int reachClass) {
    const std::array<int32_t, 4> key = {zone[0], zone[1], zone[2], reachClass};
    auto found = simulations_.find(key);
    if (found != simulations_.end()) return found->second;
    PatternInput in;
    in.crystal = crystal_;
    in.Ramda = options_.wavelength;
    in.Cconst = kSimulationCconst;
    in.Clength = kSimulationCconst / options_.wavelength;
    in.U = static_cast<float>(zone[0]);
    in.V = static_cast<float>(zone[1]);
    in.W = static_cast<float>(zone[2]);
    in.DispMax = static_cast<float>(kReachBase * std::exp2(reachClass / 4.0) * kSimulationCconst);
    const PatternResult result = PatternDisp(in, PatternOptions{});
    std::vector<ZoneSpot> spots;
    if (result.status == PatternStatus::Drawn)
        for (const PatternSpot& s : result.spots)
            spots.push_back({{s.h, s.k, s.l},
                             s.x / double{kSimulationCconst},
                             s.y / double{kSimulationCconst},
                             s.N == 0,
                             s.extinct});
    return simulations_.emplace(key, std::move(spots)).first->second;
}

PatternIndex PatternIndexer::index(const SpotFinding& p) {
    PatternIndex r;
    r.centerX = p.hasCenter ? p.centerX : std::numeric_limits<double>::quiet_NaN();
    r.centerY = p.hasCenter ? p.centerY : std::numeric_limits<double>::quiet_NaN();
    if (!p.hasCenter) return r;

    const auto offset = [&](const FoundSpot& s) { return Offset{s.x - p.centerX, s.y - p.centerY}; };
    // The zero-order spots come in Friedel pairs about the centre: the two
    // spots measured are taken among those whose mate was found too, so that
    // a stray bright pixel is not taken for spot 1. Without pairs, any spot.
    std::vector<std::size_t> measurable;
    for (std::size_t i = 0; i < p.spots.size(); ++i)
        for (std::size_t j = 0; j < p.spots.size(); ++j) {
            const Offset a = offset(p.spots[i]), b = offset(p.spots[j]);
            if (i != j && std::hypot(a.x + b.x, a.y + b.y) <= kFriedelPixels) {
                measurable.push_back(i);
                break;
            }
        }
    if (measurable.empty())
        for (std::size_t i = 0; i < p.spots.size(); ++i) measurable.push_back(i);
    // The pair as the image window's Auto takes it.
    const std::variant<SpotPair, NoSpots> pair = chooseSpotPair(p, measurable);
    if (!std::holds_alternative<SpotPair>(pair)) return r;
    const FoundSpot* spot1 = &p.spots[std::get<SpotPair>(pair).spot1];
    const Offset o1 = offset(*spot1);
    const Offset o2 = offset(p.spots[std::get<SpotPair>(pair).spot2]);

    // The search, as the windows run it on three measured distances.
    const double mag = options_.mag;
    IndexingInput in;
    in.cell = crystal_.cell;
    in.Lattice = crystal_.lattice;
    in.D1 = static_cast<float>(o1.length() * mag);
    in.D2 = static_cast<float>(o2.length() * mag);
    in.D1D2 = static_cast<float>(Offset{o1.x - o2.x, o1.y - o2.y}.length() * mag);
    in.Derror = static_cast<float>(double{in.D1} * 0.05);
    in.RError = options_.rerror;
    in.Cconst = options_.cconst;
    in.HKLMax = options_.hklmax;
    const bool fitted = !(options_.cconst > 0);
    const IndexingResult search = fitted ? freeCameraConstantSearch(in) : Calcbegin(in);
    r.nSolutions = static_cast<int32_t>(search.solutions.size());
    const std::vector<SolutionFamily> families = solutionFamilies(search.solutions, laue_);
    r.nFamilies = static_cast<int32_t>(families.size());
    r.status = PatternIndexStatus::NoSolution;
    if (families.empty()) return r;

    // The spots a solution must explain, relative to the centre, and how far
    // out they reach.
    std::vector<Offset> found;
    for (const FoundSpot& s : p.spots) {
        if (found.size() == kFitSpots) break;
        found.push_back(offset(s));
    }
    double reachPx = 0;
    for (const Offset& o : found) reachPx = std::max(reachPx, o.length());
    MeasuredPoints measured;
    measured.CenterX = static_cast<float>(p.centerX);
    measured.CenterY = static_cast<float>(p.centerY);
    measured.Spot1X = static_cast<float>(spot1->x);
    measured.Spot1Y = static_cast<float>(spot1->y);
    const float angleObserved = observedAngle(measured);

    Candidate best;
    for (const SolutionFamily& family : families) {
        const SolutionRow& row = search.solutions[family.representative];
        const float cc = fitted ? row.cameraConstant : options_.cconst;
        if (!(cc > 0) || !std::isfinite(cc)) continue;
        const std::array<int32_t, 3> zone = wholeZone(reduceZoneAxis(row.zone));
        if (zone == std::array<int32_t, 3>{0, 0, 0}) continue;
        const double needed = (reachPx + kSeenPixels) / (cc / mag);
        const int reachClass = static_cast<int>(
            std::ceil(4 * std::log2(std::max(needed, kReachBase) / kReachBase)));
        if (reachClass > 40) continue;
        for (const int sense : {1, -1}) {
            MatchRotationInput mi;
            mi.cell = crystal_.cell;
            mi.U = static_cast<float>(sense * zone[0]);
            mi.V = static_cast<float>(sense * zone[1]);
            mi.W = static_cast<float>(sense * zone[2]);
            mi.Spot1H = row.g1.h;
            mi.Spot1K = row.g1.k;
            mi.Spot1L = row.g1.l;
            mi.AngleObserved = angleObserved;
            mi.Cconst = cc;
            const std::optional<MatchedRotation> turn = MatchRotation(mi);
            if (!turn) continue;
            const std::array<int32_t, 3> z = {sense * zone[0], sense * zone[1], sense * zone[2]};
            const std::vector<ZoneSpot>& sims = zoneSpots(z, reachClass);
            // Turned half round, g1 becomes -g1: the same zero-order spots
            // (Friedel pairs), other spots of the higher Laue zones.
            for (const int half : {0, 1}) {
                const double rangle = double{turn->Rangle} + half * kPi;
                const Fit fit = fitOf(sims, found, o2, reachPx, rangle, cc / mag);
                if (!fit.valid) continue;
                if (fit.score < best.score || (fit.score == best.score && row.devAbs < best.devAbs)) {
                    const int sign = half ? -1 : 1;
                    best.score = fit.score;
                    best.fit = fit.meanDistance;
                    best.devAbs = row.devAbs;
                    best.devSim = row.devSim;
                    best.zone = z;
                    best.g1 = {sign * row.g1.h, sign * row.g1.k, sign * row.g1.l};
                    best.g2 = sense == 1 || !fit.atSpot2
                                  ? std::array<int32_t, 3>{sign * row.g2.h, sign * row.g2.k,
                                                           sign * row.g2.l}
                                  : fit.atSpot2->hkl;
                    best.rangle = static_cast<float>(rangle);
                    best.cconst = cc;
                }
            }
        }
    }
    if (!std::isfinite(best.score)) return r;
    r.status = PatternIndexStatus::Indexed;
    r.zone = best.zone;
    r.g1 = best.g1;
    r.g2 = best.g2;
    r.angle = static_cast<float>(double{best.rangle} * 180 / 3.14159);
    r.devAbs = best.devAbs;
    r.devSim = best.devSim;
    r.fitError = static_cast<float>(best.fit);
    r.cconst = best.cconst;
    return r;
}

}  // namespace quarlo
