/*
 * Times two crystal computations: the spacing of one reflection in a fixed triclinic cell, and a
 * sweep of all reflections with indices from -6 to 6 through the centring test and the reflection
 * conditions of each space group in turn.
 */
#include <benchmark/benchmark.h>

#include "crystal/cell_metric.hpp"
#include "crystal/main_state.hpp"
#include "crystal/reflection_conditions.hpp"
#include "crystal/space_groups.hpp"

namespace quarlo {
namespace {

void BM_DHKL(benchmark::State& bench) {
    MainState s;
    setCell(s, {5.1, 6.2, 7.3, 81, 95, 102});
    // h runs 1, 2, ..., 7 and back to 1 (7 % 7 + 1 = 1), so each call gets a different first index
    // while k and l stay 2 and 3.
    int16_t h = 1;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(DHKL(s, h, 2, 3));
        h = static_cast<int16_t>(h % 7 + 1);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_DHKL);

// Every reflection -6..6 of every space group through the centring test and
// the reflection conditions.
void BM_ExtinctionSweepAllGroups(benchmark::State& bench) {
    for (auto _ : bench) {
        int forbidden = 0;
        for (int16_t n = 1; n <= kSpaceGroupCount; ++n) {
            const char lattice = spaceGroupSymbol(n)[0];
            for (int16_t h = -6; h <= 6; ++h)
                for (int16_t k = -6; k <= 6; ++k)
                    for (int16_t l = -6; l <= 6; ++l)
                        forbidden += LatticeExtinction(lattice, RhombohedralForm::Obverse, h, k, l) |
                                     Extinction(h, k, l, n);
        }
        // The summed results are kept so that the sweep is not optimized away.
        benchmark::DoNotOptimize(forbidden);
    }
    // Items are counted as 230 groups times 13 values of each index cubed (13 is the count of
    // -6..6), one item per reflection tested.
    bench.SetItemsProcessed(bench.iterations() * 230 * 13 * 13 * 13);
}
BENCHMARK(BM_ExtinctionSweepAllGroups)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarlo
