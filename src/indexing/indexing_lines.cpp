#include "indexing/indexing_lines.hpp"

#include <array>
#include <cstddef>

#include "common/number_text.hpp"

namespace quarlo {
namespace {

struct Field {
    std::string_view mask;
    int spaces;
    int width;
};

// One row per column of the solution list, in order.
constexpr std::array<Field, 18> kSolutionFields = {{
    {"##0", 6, 4},     // u
    {"##0", 6, 4},     // v
    {"##0", 6, 4},     // w
    {"##0", 6, 5},     // h1
    {"##0", 6, 4},     // k1
    {"##0", 6, 4},     // l1
    {"##0", 6, 5},     // h2
    {"##0", 6, 4},     // k2
    {"##0", 6, 4},     // l2
    {"#0.000", 8, 8},  // D1c
    {"#0.000", 6, 7},  // D2c
    {"#0.000", 6, 7},  // D12c
    {"##0.00", 7, 7},  // Theta(deg.)
    {"#.###", 6, 7},   // D1o/D1c
    {"#.###", 6, 6},   // D2o/D2c
    {"#.###", 6, 6},   // D12o/D12c
    {"#0.00", 11, 8},  // Dev(abs)%
    {"#0.00", 11, 6},  // Dev(sim)%
}};

}  // namespace

std::string candidateLine(const CandidateRow& row) {
    std::string line = formatMask(row.h, " ##0");
    line += formatMask(row.k, " ##0");
    line += formatMask(row.l, " ##0");
    line += formatMask(row.d, "   ##0.###");
    line += formatMask(row.Dcalc, "   ##0.##");
    return line;
}

std::string solutionLine(const SolutionRow& row) {
    const auto index = [](int16_t i) { return static_cast<double>(i); };
    const std::array<double, 18> values = {
        row.zone.u,      row.zone.v,      row.zone.w,                  //
        index(row.g1.h), index(row.g1.k), index(row.g1.l),             //
        index(row.g2.h), index(row.g2.k), index(row.g2.l),             //
        row.g1.Dcalc,    row.g2.Dcalc,    row.D12c,        row.theta,  //
        row.ratio1,      row.ratio2,      row.ratio12,                 //
        row.devAbs,      row.devSim,
    };
    std::string line;
    line.reserve(110);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Field& f = kSolutionFields[i];
        line += rightAligned(formatMask(values[i], f.mask), f.spaces, f.width);
    }
    return line;
}

}  // namespace quarlo
