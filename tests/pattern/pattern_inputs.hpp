#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include "crystal/cell_metric.hpp"
#include "pattern/pattern_disp.hpp"

namespace quarlo {

struct Zone {
    float U, V, W;
};

// A pattern input for a cell, lattice and zone axis with the microscope of
// the worked examples (0.0251 A, 1000 mm) and the picture reaching 1 1/A.
inline PatternInput patternOf(const std::array<double, 6>& cell, char lattice, Zone zone,
                              int16_t sgNo = 0) {
    PatternInput in;
    EXPECT_TRUE(setCell(in.crystal.cell, cell));
    in.crystal.lattice = lattice;
    in.crystal.sgNo = sgNo;
    in.Ramda = 0.0251f;
    in.Clength = 1000;
    in.Cconst = in.Ramda * in.Clength;
    in.DispMax = in.Cconst;
    in.U = zone.U;
    in.V = zone.V;
    in.W = zone.W;
    return in;
}

inline PatternInput cubicPattern(double a, char lattice, Zone zone, int16_t sgNo = 0) {
    return patternOf({a, a, a, 90, 90, 90}, lattice, zone, sgNo);
}

inline std::optional<PatternSpot> findSpot(const PatternResult& result, int h, int k, int l) {
    const auto it = std::find_if(result.spots.begin(), result.spots.end(),
                                 [&](const auto& s) { return s.h == h && s.k == k && s.l == l; });
    if (it == result.spots.end()) return std::nullopt;
    return *it;
}

}  // namespace quarlo
