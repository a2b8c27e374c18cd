/*
 * Times building a reflection list for a cubic cell down to a minimum spacing, reporting the
 * number of entries as a counter.
 */
#include <benchmark/benchmark.h>

#include "crystal/cell_metric.hpp"
#include "crystal/main_state.hpp"
#include "tools/reflection_list.hpp"

namespace quarlo {
namespace {

// The cell is cubic, with all edges a and all angles 90; the list input is derived once, outside
// the timed loop.
void reflectionList(benchmark::State& bench, double a, char lattice, int16_t sgNo, float dmin) {
    MainState s;
    setCell(s, {a, a, a, 90, 90, 90});
    s.Lattice = lattice;
    s.SGNo = sgNo;
    s.Dmin = dmin;
    const ReflectionListInput input = reflectionListInput(s);
    size_t entries = 0;
    for (auto _ : bench) {
        const ReflectionListResult list = buildReflectionList(input);
        entries = list.entries.size();
        benchmark::DoNotOptimize(list.lines.data());
    }
    // Entries of the last run; every run gets the same input.
    bench.counters["entries"] = static_cast<double>(entries);
}

// The largest primitive list: the size reduction leaves bounds 7, 7, 7.
void BM_ReflectionList_Cubic20A_P_dmin05(benchmark::State& bench) {
    reflectionList(bench, 20, 'P', 0, 0.5f);
}
BENCHMARK(BM_ReflectionList_Cubic20A_P_dmin05)->Unit(benchmark::kMicrosecond);

void BM_ReflectionList_Silicon_dmin03(benchmark::State& bench) {
    // A smaller minimum spacing than the cubic case, for a face-centred cell with its space
    // group's conditions.
    reflectionList(bench, 5.431, 'F', 227, 0.3f);
}
BENCHMARK(BM_ReflectionList_Silicon_dmin03)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarlo
