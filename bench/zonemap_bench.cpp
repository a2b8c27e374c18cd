#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "crystal/cell_metric.hpp"
#include "render/paint_display_list.hpp"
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

// The points alone: what bench/zonemap_numpy.py computes.
void BM_ZoneMap_Cubic20A_Max5_Points(benchmark::State& bench) {
    const ZoneMapInput in = largeMap();
    size_t points = 0;
    for (auto _ : bench) {
        const ZoneMapResult map = enumerateZoneMap(in);
        points = map.points.size();
        benchmark::DoNotOptimize(map.points.data());
    }
    bench.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_ZoneMap_Cubic20A_Max5_Points)->Unit(benchmark::kMicrosecond);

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

// Everything a rotation click costs: computed, drawn and painted into the
// window's picture of 397 x 397 pixels.
void BM_ZoneMap_Cubic20A_Max5_Painted(benchmark::State& bench) {
    const ZoneMapInput in = largeMap();
    MapRows rows{};
    QImage image(397, 397, QImage::Format_RGB32);
    const QFont font;
    for (auto _ : bench) {
        const ZoneMapResult map = enumerateZoneMap(in);
        rows = Display(in, {1, 2, 3}, rows);
        const DisplayList picture = drawZoneMap(map.points, in.latitude);
        QPainter painter(&image);
        paintDisplayList(painter, picture, QRectF(0, 0, 397, 397), font);
    }
}
BENCHMARK(BM_ZoneMap_Cubic20A_Max5_Painted)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarlo

// Painting text needs a QGuiApplication; the offscreen platform needs no display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
