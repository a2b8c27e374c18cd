#include "tools/reflection_list.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "common/number_text.hpp"
#include "common/rounding.hpp"
#include "crystal/cell_metric.hpp"
#include "crystal/main_state.hpp"
#include "crystal/reflection_conditions.hpp"
#include "crystal/reflection_enumerator.hpp"

namespace quarlo {
namespace {

// The size estimate is brought below this before enumerating.
constexpr int64_t kEstimateLimit = 1999;

// E is only ever compared with 1999, after a division by 4 at most, so every
// factor beyond 10^6 acts alike; clamping keeps the product within 64 bits.
int64_t clampedFactor(int64_t factor) {
    return std::min<int64_t>(factor, 1'000'000);
}

// E = (2 Hb + 1) (2 Kb + 1) (Lb + 1), for non-negative bounds.
int64_t sizeEstimate(const IndexBounds& b) {
    return clampedFactor(2 * int64_t{b.h} + 1) * clampedFactor(2 * int64_t{b.k} + 1) *
           clampedFactor(int64_t{b.l} + 1);
}

// A centred lattice allows only a part of the triples: 1/2, 1/4 or 1/3.
int64_t centringDivisor(char lattice) {
    switch (lattice) {
        case 'A':
        case 'B':
        case 'C':
        case 'I':
            return 2;
        case 'F':
            return 4;
        case 'R':
            return 3;
        default:
            return 1;
    }
}

// Int(2 / dmin / star) + 1; nothing when the quotient has no 32-bit value.
std::optional<int32_t> upperBound(float dmin, double star) {
    if (star == 0) return std::nullopt;
    const std::optional<int32_t> whole = floorToInt32(2.0 / static_cast<double>(dmin) / star);
    if (!whole || *whole == std::numeric_limits<int32_t>::max()) return std::nullopt;
    return *whole + 1;
}

// Lowers every bound by `steps`, none below 0.
void lowerBounds(IndexBounds& b, int32_t steps) {
    b.h = std::max(b.h - steps, 0);
    b.k = std::max(b.k - steps, 0);
    b.l = std::max(b.l - steps, 0);
}

// What the sort moves: d* and the entry's place in the unsorted table.
struct SortKey {
    float dStar;
    uint32_t entry;
};

// One pass of the gap sort at gap m: an out-of-order pair is exchanged and
// the walk steps back by one position (not by the gap) until a pair is in
// order, then resumes where it was. Positions are counted from 1.
void gapPass(std::vector<SortKey>& keys, int32_t m) {
    const auto n = static_cast<int32_t>(keys.size());
    auto at = [&](int32_t position) -> SortKey& { return keys[static_cast<size_t>(position - 1)]; };
    int32_t a = 1;
    while (a <= n - m) {
        int32_t i = 0;
        while (true) {
            if (at(a).dStar <= at(a + m).dStar) {
                if (i != 0) a += i;
                break;
            }
            std::swap(at(a), at(a + m));
            ++i;
            if (a == 1) break;
            --a;
        }
        ++a;
    }
}

// gapPass(keys, 1), the pass that does most of the work, with the same
// compares and exchanges: the key walking down is held while those it
// passes move up one place. A walk that reaches position 1 resumes at 2.
void lastPass(std::vector<SortKey>& keys) {
    const auto n = static_cast<int32_t>(keys.size());
    auto at = [&](int32_t position) -> SortKey& { return keys[static_cast<size_t>(position - 1)]; };
    int32_t a = 1;
    while (a < n) {
        if (at(a).dStar <= at(a + 1).dStar) {
            ++a;
            continue;
        }
        const SortKey walking = at(a + 1);
        int32_t p = a;  // the walking key is compared with position p
        do {
            at(p + 1) = at(p);
            --p;
        } while (p >= 1 && !(at(p).dStar <= walking.dStar));
        at(p + 1) = walking;
        a = p >= 1 ? a + 1 : 2;
    }
}

// Sorts by d* ascending with the gap sort whose order of equal d* the list
// shows: gaps n/2, n/4, ..., 1, one pass each. The passes move compact keys;
// each entry is moved once, to its final place, at the end.
void gapSort(std::vector<ReflectionEntry>& table) {
    std::vector<SortKey> keys(table.size());
    for (size_t i = 0; i < table.size(); ++i) keys[i] = {table[i].dStar, static_cast<uint32_t>(i)};
    for (auto m = static_cast<int32_t>(keys.size()) / 2; m > 0; m /= 2) {
        if (m == 1)
            lastPass(keys);
        else
            gapPass(keys, m);
    }

    std::vector<ReflectionEntry> sorted;
    sorted.reserve(table.size());
    for (const SortKey& key : keys) sorted.push_back(table[key.entry]);
    table = std::move(sorted);
}

// 4 + 4 + 4 characters of h, k, l, 8 + 8 + 8 of d, D, 2-theta, and "E".
constexpr std::size_t kWidestLine = 37;

void appendIndexField(std::string& line, int16_t index) {
    appendMaskField(line, index, "##0", 3, 4);
}

// d, and D and 2-theta when known: the fields that depend on d* alone.
void appendSpacingFields(std::string& line, const ReflectionEntry& entry, float Cconst,
                         float Ramda) {
    const ReflectionValues v = reflectionValues(entry, Cconst, Ramda);
    appendMaskField(line, v.d, "##0.000", 7, 8);
    if (v.D) appendMaskField(line, *v.D, "  ###0.00", 4, 8);
    if (v.twoTheta) appendMaskField(line, *v.twoTheta, "##0.00", 3, 8);
}

// The lines of a sorted table, each the same as reflectionListLine. Small
// indices come back on most lines and entries of equal d* follow each
// other, so each index field and the d* fields of each run of equal d* are
// formatted once.
class LineWriter {
  public:
    LineWriter(float Cconst, float Ramda) : Cconst_(Cconst), Ramda_(Ramda) {}

    std::string line(const ReflectionEntry& entry) {
        std::string line;
        line.reserve(kWidestLine);
        appendIndex(line, entry.h);
        appendIndex(line, entry.k);
        appendIndex(line, entry.l);
        const auto bits = std::bit_cast<uint32_t>(entry.dStar);
        if (spacing_.empty() || bits != spacingBits_) {
            spacing_.clear();
            appendSpacingFields(spacing_, entry, Cconst_, Ramda_);
            spacingBits_ = bits;
        }
        line += spacing_;
        if (entry.forbidden) line += 'E';
        return line;
    }

  private:
    static constexpr int kLargestKept = 64;

    void appendIndex(std::string& line, int16_t index) {
        if (index < -kLargestKept || index > kLargestKept) {
            appendIndexField(line, index);
            return;
        }
        std::string& field = indexFields_[static_cast<size_t>(index + kLargestKept)];
        if (field.empty()) appendIndexField(field, index);
        line += field;
    }

    float Cconst_;
    float Ramda_;
    std::array<std::string, 2 * kLargestKept + 1> indexFields_;
    std::string spacing_;  // the d* fields of the last entry
    uint32_t spacingBits_ = 0;
};

}  // namespace

std::optional<IndexBounds> reflectionListBounds(float dmin, double aStar, double bStar,
                                                double cStar, char lattice) {
    const std::optional<int32_t> hb = upperBound(dmin, aStar);
    const std::optional<int32_t> kb = upperBound(dmin, bStar);
    const std::optional<int32_t> lb = upperBound(dmin, cStar);
    if (!hb || !kb || !lb) return std::nullopt;
    // A negative bound leaves its loop, and so the whole enumeration, empty.
    if (*hb < 0 || *kb < 0 || *lb < 0) return std::nullopt;
    IndexBounds b{*hb, *kb, *lb};

    int64_t estimate = sizeEstimate(b) / centringDivisor(lattice);
    if (estimate < kEstimateLimit) return b;
    // While the largest bound stays above 2000 its own factor keeps E at 1999
    // or more, so those steps of the reduction are certain: take them at once.
    const int32_t largest = std::max({b.h, b.k, b.l});
    if (largest > 2000) {
        lowerBounds(b, largest - 2000);
        estimate = sizeEstimate(b);
    }
    // All three bounds at 0 give E = 1, so this ends with no bound below 0.
    while (estimate >= kEstimateLimit) {
        lowerBounds(b, 1);
        estimate = sizeEstimate(b);
    }
    return b;
}

std::vector<ReflectionEntry> collectReflections(const Crystal& crystal, float dmin,
                                                const IndexBounds& bounds) {
    constexpr int32_t kLargestIndex = std::numeric_limits<int16_t>::max();
    const int32_t hb = std::min(bounds.h, kLargestIndex);
    const int32_t kb = std::min(bounds.k, kLargestIndex);
    const int32_t lb = std::min(bounds.l, kLargestIndex);
    const float limit = 1 / dmin;

    // Only l >= 0 is visited (so both hk0 and -h-k0); equivalent reflections
    // stay separate entries.
    std::vector<ReflectionEntry> table;
    table.reserve(kReflectionListCapacity);
    ReflectionEnumeration box;
    box.h = hb;
    box.k = kb;
    box.l = lb;
    box.nonNegativeL = true;
    box.lattice = crystal.lattice;
    box.rhombohedral = RhombohedralForm::Reverse;
    box.skipOrigin = true;
    forEachReflection(box, [&](int16_t h, int16_t k, int16_t l) {
        const float dStar = DHKL(crystal.cell, h, k, l);
        // A d* of 0 means a degenerate metric: no spacing to show.
        if (dStar < limit && dStar > 0) table.push_back({h, k, l, dStar, false});
        return table.size() < static_cast<size_t>(kReflectionListCapacity);
    });
    return table;
}

ReflectionValues reflectionValues(const ReflectionEntry& entry, float Cconst, float Ramda) {
    ReflectionValues v;
    v.d = 1 / entry.dStar;
    if (Cconst != 0) v.D = entry.dStar * Cconst;
    if (Ramda != 0) v.twoTheta = 2 * ArcSin(Ramda / 2 * entry.dStar);
    return v;
}

std::string reflectionListHeader(float Cconst, float Ramda) {
    std::string header = "    h      k      l     d(A)";
    if (Cconst != 0) header += "     D(mm)";
    if (Ramda != 0) header += "    2Theta(deg)";
    return header;
}

std::string reflectionListLine(const ReflectionEntry& entry, float Cconst, float Ramda) {
    std::string line;
    line.reserve(kWidestLine);
    appendIndexField(line, entry.h);
    appendIndexField(line, entry.k);
    appendIndexField(line, entry.l);
    appendSpacingFields(line, entry, Cconst, Ramda);
    if (entry.forbidden) line += 'E';
    return line;
}

ReflectionListInput reflectionListInput(const MainState& state) {
    return {state.crystal(), state.Dmin, state.Cconst, state.Ramda};
}

ReflectionListResult buildReflectionList(const ReflectionListInput& input) {
    ReflectionListResult result;
    result.dmin = input.Dmin == 0 ? 1 : input.Dmin;
    result.header = reflectionListHeader(input.Cconst, input.Ramda);

    const Crystal& crystal = input.crystal;
    const std::optional<IndexBounds> bounds = reflectionListBounds(
        result.dmin, crystal.cell.AStar, crystal.cell.BStar, crystal.cell.CStar, crystal.lattice);
    if (!bounds) {
        const UnitCell& c = crystal.cell;
        if (result.dmin > 0 && c.AStar != 0 && c.BStar != 0 && c.CStar != 0)
            result.notice = "the minimum spacing " + plainText(result.dmin) +
                            " A is too small for this cell: its indices would pass " +
                            std::to_string(std::numeric_limits<int32_t>::max());
        return result;
    }

    result.entries = collectReflections(crystal, result.dmin, *bounds);
    std::vector<ReflectionEntry>& table = result.entries;
    gapSort(table);
    result.lines.reserve(table.size());
    LineWriter lines(input.Cconst, input.Ramda);
    for (ReflectionEntry& entry : table) {
        const Hkl standard = AxisSetIndices(crystal.axisSet, entry.h, entry.k, entry.l);
        entry.forbidden = Extinction(standard.h, standard.k, standard.l, crystal.sgNo) == 1;
        result.lines.push_back(lines.line(entry));
    }
    return result;
}

}  // namespace quarlo
