#include "indexing/indexing_lines.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "common/number_text.hpp"

namespace quarlo {
namespace {

struct Field {
    std::string_view mask;
    int spaces;
    int width;
    bool repeats;  // the same few values come back on many lines
};

// One row per column of the solution list, in order.
constexpr std::array<Field, 18> kSolutionFields = {{
    {"##0", 6, 4, true},      // u
    {"##0", 6, 4, true},      // v
    {"##0", 6, 4, true},      // w
    {"##0", 6, 5, true},      // h1
    {"##0", 6, 4, true},      // k1
    {"##0", 6, 4, true},      // l1
    {"##0", 6, 5, true},      // h2
    {"##0", 6, 4, true},      // k2
    {"##0", 6, 4, true},      // l2
    {"#0.000", 8, 8, true},   // D1c
    {"#0.000", 6, 7, true},   // D2c
    {"#0.000", 6, 7, false},  // D12c
    {"##0.00", 7, 7, false},  // Theta(deg.)
    {"#.###", 6, 7, true},    // D1o/D1c
    {"#.###", 6, 6, true},    // D2o/D2c
    {"#.###", 6, 6, false},   // D12o/D12c
    {"#0.00", 11, 8, false},  // Dev(abs)%
    {"#0.00", 11, 6, false},  // Dev(sim)%
}};

constexpr std::string_view kCandidateIndexMask = " ##0";

// d and Dcalc of a candidate line.
std::string candidateTail(const IndexCandidate& row) {
    return formatMask(row.d, "   ##0.###") + formatMask(row.Dcalc, "   ##0.##");
}

std::string fieldText(double value, const Field& f) {
    return rightAligned(formatMask(value, f.mask), f.spaces, f.width);
}

std::array<double, 18> fieldValues(const SolutionRow& row) {
    const auto index = [](int16_t i) { return static_cast<double>(i); };
    return {
        row.zone.u,      row.zone.v,      row.zone.w,                  //
        index(row.g1.h), index(row.g1.k), index(row.g1.l),             //
        index(row.g2.h), index(row.g2.k), index(row.g2.l),             //
        row.g1.Dcalc,    row.g2.Dcalc,    row.D12c,        row.theta,  //
        row.ratio1,      row.ratio2,      row.ratio12,                 //
        row.devAbs,      row.devSim,
    };
}

// Field texts of the repeating columns, each distinct value formatted once
// per list (keyed by its bits, so -0 and NaN are kept apart exactly).
class FieldCache {
  public:
    const std::string& text(std::size_t column, double value) {
        auto& texts = columns_[column];
        const auto [it, added] = texts.try_emplace(std::bit_cast<uint64_t>(value));
        if (added) it->second = fieldText(value, kSolutionFields[column]);
        return it->second;
    }

  private:
    std::array<std::unordered_map<uint64_t, std::string>, 18> columns_;
};

}  // namespace

std::string candidateLine(const IndexCandidate& row) {
    std::string line = formatMask(row.h, kCandidateIndexMask);
    line += formatMask(row.k, kCandidateIndexMask);
    line += formatMask(row.l, kCandidateIndexMask);
    line += candidateTail(row);
    return line;
}

std::vector<std::string> candidateLines(const std::vector<IndexCandidate>& rows) {
    std::unordered_map<int16_t, std::string> indexTexts;
    const auto indexText = [&indexTexts](int16_t i) -> const std::string& {
        const auto [it, added] = indexTexts.try_emplace(i);
        if (added) it->second = formatMask(i, kCandidateIndexMask);
        return it->second;
    };
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const IndexCandidate& row : rows) {
        std::string line = indexText(row.h);
        line += indexText(row.k);
        line += indexText(row.l);
        line += candidateTail(row);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string solutionLine(const SolutionRow& row) {
    const std::array<double, 18> values = fieldValues(row);
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i)
        line += fieldText(values[i], kSolutionFields[i]);
    return line;
}

std::vector<std::string> solutionLines(const std::vector<SolutionRow>& rows) {
    FieldCache cache;
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const SolutionRow& row : rows) {
        const std::array<double, 18> values = fieldValues(row);
        std::string line;
        line.reserve(112);
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (kSolutionFields[i].repeats)
                line += cache.text(i, values[i]);
            else
                line += fieldText(values[i], kSolutionFields[i]);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace quarlo
