/*
 * Times the indexing search Calcbegin on two cells, each with its measured spacings and angle, and
 * reports the number of solutions the search finds as a counter.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "crystal/cell_metric.hpp"
#include "crystal/main_state.hpp"
#include "indexing/indexing_search.hpp"

namespace quarlo {
namespace {

// One search: the six cell parameters, the lattice letter and the values copied into the MainState
// fields of the same names.
struct SearchCase {
    std::array<double, 6> cell;
    char lattice;
    float Cconst, D1, D2, D1D2, Derror;
};

// The indexing input is derived once, outside the timed loop, so only Calcbegin is measured;
// RError 10 and HKLMax 3 are the same for every case.
void runSearch(benchmark::State& bench, const SearchCase& c) {
    MainState s;
    setCell(s, c.cell);
    s.Lattice = c.lattice;
    s.Cconst = c.Cconst;
    s.D1 = c.D1;
    s.D2 = c.D2;
    s.D1D2 = c.D1D2;
    s.Derror = c.Derror;
    s.RError = 10;
    s.HKLMax = 3;
    const IndexingInput input = indexingInput(s);
    std::size_t solutions = 0;
    for (auto _ : bench) {
        const IndexingResult result = Calcbegin(input);
        solutions = result.solutions.size();
        benchmark::DoNotOptimize(result.solutionLines.data());
    }
    // The count is the one from the last run; every run works on the same input.
    bench.counters["solutions"] = static_cast<double>(solutions);
}

// The face-centred cubic example: eight {111} candidates each, 24 solutions.
void BM_CalcbeginFaceCentred(benchmark::State& bench) {
    runSearch(bench, {{4.08, 4.08, 4.08, 90, 90, 90}, 'F', 25, 10.61f, 10.61f, 12.25f, 0.1f});
}
BENCHMARK(BM_CalcbeginFaceCentred)->Unit(benchmark::kMicrosecond);

// A large primitive monoclinic cell: hundreds of candidates and solutions.
void BM_CalcbeginLargeMonoclinic(benchmark::State& bench) {
    runSearch(bench, {{10.2, 15.6, 21.3, 90, 101, 90}, 'P', 20.4f, 8.3f, 11.7f, 13.1f, 0.15f});
}
BENCHMARK(BM_CalcbeginLargeMonoclinic)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarlo
