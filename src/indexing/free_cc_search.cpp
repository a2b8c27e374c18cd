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

// Whether the search can run: a cell with lengths, HKLMax above 0, a ratio
// error and three finite distances above 0.
bool searchable(const IndexingInput& s) {
    const bool usableCell = s.cell.AStar > 0 && s.cell.BStar > 0 && s.cell.CStar > 0 &&
                            std::isfinite(s.cell.AStar) && std::isfinite(s.cell.BStar) &&
                            std::isfinite(s.cell.CStar);
    return usableCell && s.HKLMax > 0 && s.RError > 0 && s.D1 > 0 && s.D2 > 0 && s.D1D2 > 0 &&
           std::isfinite(s.D1) && std::isfinite(s.D2) && std::isfinite(s.D1D2);
}

// The pairs of reflections whose lengths, scaled by one camera constant, fit
// D1, D2 and D1-D2 within the ratio error: each g1, in enumeration order,
// with every g2 of a length that can fit, in enumeration order.
class PairSearch {
  public:
    PairSearch(const IndexingInput& s, IndexingResult& result)
        : s_(s),
          result_(result),
          lengths_(s.cell, 2 * s.HKLMax, 2 * s.HKLMax, 2 * s.HKLMax),  // wide enough for g2 - g1
          reflections_(reflectionsWithin(s, s.HKLMax, lengths_)),
          d1Table_(result.d1Candidates, kD1CandidateCapacity, s.Cconst),
          d2Table_(result.d2Candidates, kD2CandidateCapacity, s.Cconst),
          tolerance_(static_cast<double>(s.RError) / 100) {
        // The reflections by length, so that the g2 of each g1 are one range.
        byLength_.resize(reflections_.size());
        for (std::size_t i = 0; i < byLength_.size(); ++i) byLength_[i] = i;
        std::stable_sort(byLength_.begin(), byLength_.end(), [&](std::size_t a, std::size_t b) {
            return reflections_[a].dStar < reflections_[b].dStar;
        });
    }

    void run() {
        for (std::size_t i = 0; i < reflections_.size() && !result_.incomplete; ++i) tryFirst(i);
        d1Table_.renumberInEnumerationOrder(result_.solutionTable, true);
        d2Table_.renumberInEnumerationOrder(result_.solutionTable, false);
        if (result_.incomplete) result_.notice = freeSearchIncompleteNotice(budgetSpent_);
    }

  private:
    // |D / (scale d*) - 1| < tolerance bounds d*; a little wider, the exact
    // tests follow.
    double lowest(double observed, double scale) const {
        return observed / scale / (1 + tolerance_) * (1 - 1e-6);
    }
    double highest(double observed, double scale) const {
        return tolerance_ < 1 ? observed / scale / (1 - tolerance_) * (1 + 1e-6)
                              : std::numeric_limits<double>::infinity();
    }

    // Reflection i as g1, with every g2 that can fit.
    void tryFirst(std::size_t i) {
        const Reflection& g1 = reflections_[i];
        const double d2 = s_.D2, d12 = s_.D1D2;
        // The constant that puts g1 exactly at D1.
        const double scale = static_cast<double>(s_.D1) / g1.dStar;
        const double low = lowest(d2, scale), high = highest(d2, scale);
        // No triangle of g1, g2 and g2 - g1 has the third side asked for.
        if (lowest(d12, scale) > high + g1.dStar || highest(d12, scale) < low - g1.dStar) return;
        const auto first = std::lower_bound(
            byLength_.begin(), byLength_.end(), low,
            [&](std::size_t r, double value) { return reflections_[r].dStar < value; });
        const auto last = std::upper_bound(
            first, byLength_.end(), high,
            [&](double value, std::size_t r) { return value < reflections_[r].dStar; });
        partners_.assign(first, last);
        std::sort(partners_.begin(), partners_.end());
        for (const std::size_t j : partners_) {
            if (++pairsTried_ > kMaxFreeSearchPairs) {
                result_.incomplete = budgetSpent_ = true;
                return;
            }
            if (!tryPair(i, j, scale)) return;
        }
    }

    // Adds g1 = reflection i, g2 = reflection j as a solution when they fit;
    // false when the lists are full.
    bool tryPair(std::size_t i, std::size_t j, double scale) {
        const Reflection& g1 = reflections_[i];
        const Reflection& g2 = reflections_[j];
        const double d1 = s_.D1, d2 = s_.D2, d12 = s_.D1D2;
        const double dStar12 = lengths_(g2.h - g1.h, g2.k - g1.k, g2.l - g1.l);
        if (dStar12 == 0) return true;  // g1 = g2: no third spot
        if (!(std::fabs(d2 / (scale * g2.dStar) - 1) * 100 < s_.RError)) return true;
        if (!(std::fabs(d12 / (scale * dStar12) - 1) * 100 < s_.RError)) return true;
        if (result_.solutionTable.size() >= kIndexSolutionCapacity || d1Table_.full(i) ||
            d2Table_.full(j)) {
            result_.incomplete = true;
            return false;
        }

        const FittedConstant fit = fitCameraConstant({d1, d2, d12}, {g1.dStar, g2.dStar, dStar12});
        IndexingInput fitted = s_;
        fitted.Cconst = static_cast<float>(fit.value);
        const IndexCandidate c1{g1.h, g1.k, g1.l, 1 / g1.dStar, g1.dStar * fitted.Cconst};
        const IndexCandidate c2{g2.h, g2.k, g2.l, 1 / g2.dStar, g2.dStar * fitted.Cconst};
        SolutionRow row = solutionRow(fitted, c1, c2, static_cast<float>(dStar12) * fitted.Cconst);
        row.cameraConstant = fitted.Cconst;
        row.cameraConstantSpread = static_cast<float>(fit.spread);
        result_.solutionTable.push_back(
            {d1Table_.number(i, g1), d2Table_.number(j, g2), row.theta, row.D12c, fitted.Cconst});
        result_.solutions.push_back(row);
        return true;
    }

    const IndexingInput& s_;
    IndexingResult& result_;
    const ReciprocalLengths lengths_;
    const std::vector<Reflection> reflections_;
    std::vector<std::size_t> byLength_;
    CandidateTable d1Table_, d2Table_;
    const double tolerance_;
    std::vector<std::size_t> partners_;
    int64_t pairsTried_ = 0;
    bool budgetSpent_ = false;
};

}  // namespace

IndexingResult freeCameraConstantSearch(const IndexingInput& s) {
    IndexingResult result;
    result.cameraConstantFitted = true;
    const int64_t side = 2 * int64_t{std::max<int>(s.HKLMax, -1)} + 1;
    if (side * side * side > kMaxFreeSearchReflections)
        result.notice = freeSearchTooLargeNotice();
    else if (searchable(s))
        PairSearch(s, result).run();

    result.d1Count = spacedText(static_cast<double>(result.d1Candidates.size()));
    result.d2Count = spacedText(static_cast<double>(result.d2Candidates.size()));
    result.d1Lines = candidateLines(result.d1Candidates);
    result.d2Lines = candidateLines(result.d2Candidates);
    result.solutionLines = linesWithCameraConstant(result.solutions);
    return result;
}

}  // namespace quarlo
