#include "indexing/solution_order.hpp"

#include <algorithm>
#include <numeric>

namespace quarlo {
namespace {

template <typename T>
std::vector<T> permuted(const std::vector<T>& items, const std::vector<std::size_t>& order) {
    std::vector<T> out;
    out.reserve(items.size());
    for (const std::size_t i : order) out.push_back(items[i]);
    return out;
}

}  // namespace

void sortSolutions(IndexingResult& result, SolutionOrder order) {
    if (order == SolutionOrder::AsFound) return;
    const std::vector<SolutionRow>& rows = result.solutions;
    // The three lists go together; a result where they differ is left as it is.
    if (result.solutionTable.size() != rows.size() || result.solutionLines.size() != rows.size())
        return;
    std::vector<std::size_t> index(rows.size());
    std::iota(index.begin(), index.end(), std::size_t{0});
    const auto key = [&rows, order](std::size_t i) {
        return order == SolutionOrder::DevAbs ? rows[i].devAbs : rows[i].devSim;
    };
    // A deviation that is not a number goes last.
    std::stable_sort(index.begin(), index.end(), [&key](std::size_t a, std::size_t b) {
        const float ka = key(a), kb = key(b);
        if (ka != ka) return false;
        if (kb != kb) return true;
        return ka < kb;
    });
    result.solutions = permuted(result.solutions, index);
    result.solutionTable = permuted(result.solutionTable, index);
    result.solutionLines = permuted(result.solutionLines, index);
}

}  // namespace quarlo
