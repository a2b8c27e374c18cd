#include <benchmark/benchmark.h>

#include "crystal/cell_metric.hpp"
#include "zonemap/map_rows.hpp"
#include "zonemap/zone_map.hpp"
#include "zonemap/zone_map_drawing.hpp"

namespace quarlo {
namespace {

// A 20 A cubic cell down [1 1 2] with maxima 5, 5, 5: 1331 triples, 1206
// directions after the all-even ones, every one drawn with the far side and
// a holder tilt.
ZoneMapInput largeMap() {
    ZoneMapInput in;
    setCell(in.cell, {20, 20, 20, 90, 90, 90});
    in.U = 1;
    in.V = 1;
    in.W = 2;
    in.H0 = 2;
    in.K0 = 2;
    in.L0 = -2;
    in.Rangle = 0.3f;
    in.maxima = {5, 5, 5};
    in.tilts = {30, 10, -5};
    in.southern = true;
    return in;
}

// What every rotation click recomputes: the points and the seven rows.
void BM_ZoneMap_Cubic20A_Max5_Compute(benchmark::State& bench) {
    const ZoneMapInput in = largeMap();
    MapRows rows{};
    size_t points = 0;
    for (auto _ : bench) {
        const ZoneMapResult map = enumerateZoneMap(in);
        rows = Display(in, {1, 2, 3}, rows);
        points = map.points.size();
        benchmark::DoNotOptimize(map.points.data());
    }
    bench.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_ZoneMap_Cubic20A_Max5_Compute)->Unit(benchmark::kMicrosecond);

// The same with the picture built as a display list.
void BM_ZoneMap_Cubic20A_Max5_ComputeAndDraw(benchmark::State& bench) {
    const ZoneMapInput in = largeMap();
    MapRows rows{};
    size_t commands = 0;
    for (auto _ : bench) {
        const ZoneMapResult map = enumerateZoneMap(in);
        rows = Display(in, {1, 2, 3}, rows);
        const DisplayList picture = drawZoneMap(map.points, in.latitude);
        commands = picture.commands.size();
        benchmark::DoNotOptimize(picture.commands.data());
    }
    bench.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_ZoneMap_Cubic20A_Max5_ComputeAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarlo
