// The pattern simulation at the program's defaults (camera constant 20.4,
// the picture reaching 1 1/A, hkl max 3), alone and with painting.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <array>

#include "crystal/cell_metric.hpp"
#include "pattern/pattern_disp.hpp"
#include "pattern/pattern_drawing.hpp"
#include "pattern/pattern_intensity.hpp"
#include "render/paint_display_list.hpp"
#include "tools/cif_file.hpp"

namespace {

using quarlo::PatternInput;

PatternInput atDefaults(double a, char lattice, int16_t sgNo, float U, float V, float W) {
    PatternInput in;
    quarlo::setCell(in.crystal.cell, std::array<double, 6>{a, a, a, 90, 90, 90});
    in.crystal.lattice = lattice;
    in.crystal.sgNo = sgNo;
    in.Ramda = 0.0251f;
    in.Cconst = 20.4f;
    in.Clength = in.Cconst / in.Ramda;
    in.DispMax = in.Cconst;
    in.HKLMax = 3;
    in.U = U;
    in.V = V;
    in.W = W;
    return in;
}

void simulate(benchmark::State& state, const PatternInput& in) {
    std::size_t spots = 0;
    for (auto _ : state) {
        const quarlo::PatternResult result = quarlo::PatternDisp(in, {});
        spots = result.spots.size();
        benchmark::DoNotOptimize(result.spots.data());
    }
    state.counters["spots"] = static_cast<double>(spots);
}

void BM_PatternAluminium001(benchmark::State& state) {
    simulate(state, atDefaults(4.0495, 'F', 225, 0, 0, 1));
}
BENCHMARK(BM_PatternAluminium001)->Unit(benchmark::kMicrosecond);

void BM_PatternSilicon110(benchmark::State& state) {
    simulate(state, atDefaults(5.4309, 'F', 227, 1, 1, 0));
}
BENCHMARK(BM_PatternSilicon110)->Unit(benchmark::kMicrosecond);

// The same pattern with the intensities of silicon's atoms (examples/silicon.cif,
// one site, the 192 operations of Fd-3m), from structure factors built once,
// as the window keeps them: at most 20 % more than the above.
void BM_PatternSilicon110WithIntensities(benchmark::State& state) {
    const PatternInput in = atDefaults(5.4309, 'F', 227, 1, 1, 0);
    const quarlo::CrystalAtoms atoms =
        quarlo::readCifFile(QUARLO_EXAMPLES_DIR "/silicon.cif").atoms;
    if (!atoms.known()) state.SkipWithError("examples/silicon.cif has no atoms");
    quarlo::StructureFactors factors(atoms, in.crystal.cell);
    std::size_t spots = 0;
    for (auto _ : state) {
        quarlo::PatternResult result = quarlo::PatternDisp(in, {});
        quarlo::addSpotIntensities(result.spots, factors);
        spots = result.spots.size();
        benchmark::DoNotOptimize(result.spots.data());
    }
    state.counters["spots"] = static_cast<double>(spots);
}
BENCHMARK(BM_PatternSilicon110WithIntensities)->Unit(benchmark::kMicrosecond);

// Building silicon's structure factors: once per crystal in the window,
// once per command in quarlo-cli.
void BM_SiliconStructureFactorsBuilt(benchmark::State& state) {
    const PatternInput in = atDefaults(5.4309, 'F', 227, 1, 1, 0);
    const quarlo::CrystalAtoms atoms =
        quarlo::readCifFile(QUARLO_EXAMPLES_DIR "/silicon.cif").atoms;
    for (auto _ : state) {
        quarlo::StructureFactors factors(atoms, in.crystal.cell);
        benchmark::DoNotOptimize(factors.siteCount());
    }
}
BENCHMARK(BM_SiliconStructureFactorsBuilt)->Unit(benchmark::kMicrosecond);

void BM_PatternCube20A123(benchmark::State& state) {
    simulate(state, atDefaults(20, 'P', 0, 1, 2, 3));
}
BENCHMARK(BM_PatternCube20A123)->Unit(benchmark::kMicrosecond);

// Simulation, display list and painting into the window's 543 x 543 pixels.
void BM_PatternCube20A123Painted(benchmark::State& state) {
    const PatternInput in = atDefaults(20, 'P', 0, 1, 2, 3);
    QImage image(543, 543, QImage::Format_RGB32);
    const QFont font;
    for (auto _ : state) {
        const quarlo::PatternResult result = quarlo::PatternDisp(in, {});
        const quarlo::DisplayList picture = quarlo::drawPattern(in, {}, result);
        QPainter painter(&image);
        quarlo::paintDisplayList(painter, picture, QRectF(0, 0, 543, 543), font);
    }
}
BENCHMARK(BM_PatternCube20A123Painted)->Unit(benchmark::kMillisecond);

}  // namespace

// Painting text needs a QGuiApplication; the offscreen platform needs no display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
