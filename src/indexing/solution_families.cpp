#include "indexing/solution_families.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "common/number_text.hpp"

namespace quarlo {
namespace {

using PairKey = std::pair<MillerIndices, MillerIndices>;

MillerIndices indicesOf(const IndexCandidate& c) {
    return {c.h, c.k, c.l};
}

// The smallest image of (g1, g2) under the Laue class: the same for every
// member of a family and for no two families.
PairKey familyKey(const SolutionRow& row, const std::vector<ReflectionOperation>& laue) {
    const PairKey pair{indicesOf(row.g1), indicesOf(row.g2)};
    PairKey smallest = pair;
    for (const ReflectionOperation& op : laue)
        smallest = std::min(smallest, PairKey{op.apply(pair.first), op.apply(pair.second)});
    return smallest;
}

// Dev(abs) of equivalent solutions differs only by the rounding of their
// lengths; within this margin (%) the first line stands for the family.
constexpr float kDevAbsNoise = 1e-4f;

}  // namespace

std::vector<SolutionFamily> solutionFamilies(const std::vector<SolutionRow>& rows,
                                             const std::vector<ReflectionOperation>& laue) {
    std::vector<SolutionFamily> families;
    std::map<PairKey, std::size_t> familyOfKey;
    for (std::size_t line = 0; line < rows.size(); ++line) {
        const auto [found, added] =
            familyOfKey.try_emplace(familyKey(rows[line], laue), families.size());
        if (added) families.emplace_back();
        families[found->second].members.push_back(line);
    }
    for (SolutionFamily& family : families) {
        family.bestDevAbs = rows[family.members.front()].devAbs;
        for (const std::size_t line : family.members)
            family.bestDevAbs = std::min(family.bestDevAbs, rows[line].devAbs);
        family.representative =
            *std::find_if(family.members.begin(), family.members.end(), [&](std::size_t line) {
                return rows[line].devAbs <= family.bestDevAbs + kDevAbsNoise;
            });
    }
    return families;
}

std::vector<std::string> familyLines(const std::vector<std::string>& solutionLines,
                                     const std::vector<SolutionFamily>& families) {
    std::vector<std::string> lines;
    lines.reserve(families.size());
    for (const SolutionFamily& family : families) {
        const std::string& line = family.representative < solutionLines.size()
                                      ? solutionLines[family.representative]
                                      : std::string();
        lines.push_back(line + rightAligned("x" + std::to_string(family.members.size()), 6, 6));
    }
    return lines;
}

}  // namespace quarlo
