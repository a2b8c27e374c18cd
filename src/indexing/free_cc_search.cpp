#include "indexing/free_cc_search.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "common/number_text.hpp"
#include "crystal/reflection_enumerator.hpp"
#include "indexing/index_bounds.hpp"
#include "indexing/indexing_lines.hpp"
#include "indexing/pair_search.hpp"
#include "indexing/reciprocal_lengths.hpp"

namespace quarlo {
namespace {

struct Reflection {
    int16_t h, k, l;
    float dStar;
};

// Every reflection of the index box that the centring allows, without 0 0 0
// and without any that has no length, in enumeration order (h outer, l inner).
std::vector<Reflection> reflectionsWithin(const IndexingInput& s, int bound,
                                          const ReciprocalLengths& lengths) {
    std::vector<Reflection> list;
    ReflectionEnumeration box;
    box.h = box.k = box.l = bound;
    box.lattice = s.Lattice;
    forEachReflection(box, [&](int16_t h, int16_t k, int16_t l) {
        const float dStar = lengths(h, k, l);
        if (dStar > 0 && std::isfinite(dStar)) list.push_back({h, k, l, dStar});
    });
    return list;
}

// The camera constant of the three distances by least squares through the
// origin, and the largest difference of one distance's own constant from it.
struct FittedConstant {
    double value = 0;
    double spread = 0;
};

FittedConstant fitCameraConstant(const std::array<double, 3>& observed,
                                 const std::array<double, 3>& dStars) {
    double products = 0, squares = 0;
    for (int i = 0; i < 3; ++i) {
        products += observed[i] * dStars[i];
        squares += dStars[i] * dStars[i];
    }
    FittedConstant fit{products / squares, 0};
    for (int i = 0; i < 3; ++i)
        fit.spread = std::max(fit.spread, std::fabs(observed[i] / dStars[i] - fit.value));
    return fit;
}

// Where a reflection stands in a candidate table: the entry number, counted
// from 1, given on first use.
class CandidateTable {
  public:
    CandidateTable(std::vector<IndexCandidate>& table, std::size_t capacity, float cconst)
        : table_(table), capacity_(capacity), cconst_(std::isfinite(cconst) ? cconst : 0) {}

    bool full(std::size_t reflection) const {
        return !numbers_.contains(reflection) && table_.size() >= capacity_;
    }

    int16_t number(std::size_t reflection, const Reflection& r) {
        const auto [it, added] =
            numbers_.try_emplace(reflection, static_cast<int16_t>(table_.size() + 1));
        if (added) table_.push_back({r.h, r.k, r.l, 1 / r.dStar, r.dStar * cconst_});
        return it->second;
    }

    // Entry numbers in the enumeration order of their reflections.
    void renumberInEnumerationOrder(std::vector<IndexSolutionEntry>& solutions, bool first) {
        std::vector<int16_t> renumbered(table_.size() + 1);
        std::vector<IndexCandidate> ordered;
        for (const auto& [reflection, number] : numbers_) {  // ascending reflection
            ordered.push_back(table_[static_cast<std::size_t>(number - 1)]);
            renumbered[static_cast<std::size_t>(number)] = static_cast<int16_t>(ordered.size());
        }
        table_ = std::move(ordered);
        for (IndexSolutionEntry& entry : solutions) {
            int16_t& n = first ? entry.g1 : entry.g2;
            n = renumbered[static_cast<std::size_t>(n)];
        }
    }

  private:
    std::vector<IndexCandidate>& table_;
    std::size_t capacity_;
    float cconst_;
    std::map<std::size_t, int16_t> numbers_;
};

std::string freeSearchTooLargeNotice() {
    return "HKLMax asks for more than " + std::to_string(kMaxFreeSearchReflections) +
           " reflections; nothing was searched. Enter a smaller HKLMax.";
}

std::string freeSearchIncompleteNotice(bool budgetSpent) {
    const std::string why =
        budgetSpent ? "the search stopped after " + std::to_string(kMaxFreeSearchPairs) + " pairs"
                    : "more pairs fit than the lists hold (" +
                          std::to_string(kIndexSolutionCapacity) + " solutions)";
    return "Incomplete: " + why + ". Enter a smaller Ratio Error or HKLMax to narrow the search.";
}

// The lines of the solution list with the fitted camera constant and its
// spread after the usual columns.
std::vector<std::string> linesWithCameraConstant(const std::vector<SolutionRow>& rows) {
    std::vector<std::string> lines = solutionLines(rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        appendMaskField(lines[i], rows[i].cameraConstant, "##0.00", 10, 9);
        lines[i] += " +-";
        appendMaskField(lines[i], rows[i].cameraConstantSpread, "#0.00", 6, 6);
    }
    return lines;
}

}  // namespace

IndexingResult freeCameraConstantSearch(const IndexingInput& s) {
    IndexingResult result;
    result.cameraConstantFitted = true;
    const int bound = s.HKLMax;
    const int64_t side = 2 * int64_t{std::max(bound, -1)} + 1;
    const bool usableCell = s.cell.AStar > 0 && s.cell.BStar > 0 && s.cell.CStar > 0 &&
                            std::isfinite(s.cell.AStar) && std::isfinite(s.cell.BStar) &&
                            std::isfinite(s.cell.CStar);
    if (side * side * side > kMaxFreeSearchReflections) {
        result.notice = freeSearchTooLargeNotice();
    } else if (usableCell && bound > 0 && s.RError > 0 && s.D1 > 0 && s.D2 > 0 && s.D1D2 > 0 &&
               std::isfinite(s.D1) && std::isfinite(s.D2) && std::isfinite(s.D1D2)) {
        // Wide enough for the differences g2 - g1.
        const ReciprocalLengths lengths(s.cell, 2 * bound, 2 * bound, 2 * bound);
        const std::vector<Reflection> reflections = reflectionsWithin(s, bound, lengths);

        // The reflections by length, so that the g2 of each g1 are one range.
        std::vector<std::size_t> byLength(reflections.size());
        for (std::size_t i = 0; i < byLength.size(); ++i) byLength[i] = i;
        std::stable_sort(byLength.begin(), byLength.end(), [&](std::size_t a, std::size_t b) {
            return reflections[a].dStar < reflections[b].dStar;
        });

        CandidateTable d1Table(result.d1Candidates, kD1CandidateCapacity, s.Cconst);
        CandidateTable d2Table(result.d2Candidates, kD2CandidateCapacity, s.Cconst);
        const double d1 = s.D1, d2 = s.D2, d12 = s.D1D2;
        const double tolerance = static_cast<double>(s.RError) / 100;
        // |D / (scale d*) - 1| < tolerance bounds d*; a little wider, the
        // exact tests follow.
        const auto lowest = [&](double observed, double scale) {
            return observed / scale / (1 + tolerance) * (1 - 1e-6);
        };
        const auto highest = [&](double observed, double scale) {
            return tolerance < 1 ? observed / scale / (1 - tolerance) * (1 + 1e-6)
                                 : std::numeric_limits<double>::infinity();
        };
        std::vector<std::size_t> partners;
        int64_t pairsTried = 0;
        bool budgetSpent = false;
        for (std::size_t i = 0; i < reflections.size() && !result.incomplete; ++i) {
            const Reflection& g1 = reflections[i];
            // The constant that puts g1 exactly at D1.
            const double scale = d1 / g1.dStar;
            const double low = lowest(d2, scale), high = highest(d2, scale);
            // No triangle of g1, g2 and g2 - g1 has the third side asked for.
            if (lowest(d12, scale) > high + g1.dStar || highest(d12, scale) < low - g1.dStar)
                continue;
            const auto first = std::lower_bound(
                byLength.begin(), byLength.end(), low,
                [&](std::size_t r, double value) { return reflections[r].dStar < value; });
            const auto last = std::upper_bound(
                first, byLength.end(), high,
                [&](double value, std::size_t r) { return value < reflections[r].dStar; });
            partners.assign(first, last);
            std::sort(partners.begin(), partners.end());

            for (const std::size_t j : partners) {
                if (++pairsTried > kMaxFreeSearchPairs) {
                    result.incomplete = budgetSpent = true;
                    break;
                }
                const Reflection& g2 = reflections[j];
                const double dStar12 = lengths(g2.h - g1.h, g2.k - g1.k, g2.l - g1.l);
                if (dStar12 == 0) continue;  // g1 = g2: no third spot
                if (!(std::fabs(d2 / (scale * g2.dStar) - 1) * 100 < s.RError)) continue;
                if (!(std::fabs(d12 / (scale * dStar12) - 1) * 100 < s.RError)) continue;
                if (result.solutionTable.size() >= kIndexSolutionCapacity || d1Table.full(i) ||
                    d2Table.full(j)) {
                    result.incomplete = true;
                    break;
                }

                const FittedConstant fit =
                    fitCameraConstant({d1, d2, d12}, {g1.dStar, g2.dStar, dStar12});
                IndexingInput fitted = s;
                fitted.Cconst = static_cast<float>(fit.value);
                const IndexCandidate c1{g1.h, g1.k, g1.l, 1 / g1.dStar, g1.dStar * fitted.Cconst};
                const IndexCandidate c2{g2.h, g2.k, g2.l, 1 / g2.dStar, g2.dStar * fitted.Cconst};
                SolutionRow row =
                    solutionRow(fitted, c1, c2, static_cast<float>(dStar12) * fitted.Cconst);
                row.cameraConstant = fitted.Cconst;
                row.cameraConstantSpread = static_cast<float>(fit.spread);
                result.solutionTable.push_back(
                    {d1Table.number(i, g1), d2Table.number(j, g2), row.theta, row.D12c,
                     fitted.Cconst});
                result.solutions.push_back(row);
            }
        }
        d1Table.renumberInEnumerationOrder(result.solutionTable, true);
        d2Table.renumberInEnumerationOrder(result.solutionTable, false);
        if (result.incomplete) result.notice = freeSearchIncompleteNotice(budgetSpent);
    }

    result.d1Count = spacedText(static_cast<double>(result.d1Candidates.size()));
    result.d2Count = spacedText(static_cast<double>(result.d2Candidates.size()));
    result.d1Lines = candidateLines(result.d1Candidates);
    result.d2Lines = candidateLines(result.d2Candidates);
    result.solutionLines = linesWithCameraConstant(result.solutions);
    return result;
}

}  // namespace quarlo
