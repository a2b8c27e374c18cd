// The spot finder on a 2048 x 2048 16-bit recording (saturated beam, halo,
// a lattice of spots, Poisson noise), beside one plain pass over the same
// values: how far the finder is from the least any method must do.
//
// With --image=FILE.tif (a 16-bit TIFF) the finder runs on that file's
// values instead: bench/compare_peak_local_max.py times it that way beside
// scikit-image on the very same image.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "diffraction_recording.hpp"
#include "image/spot_finder.hpp"
#include "render/image_file.hpp"

namespace {

using namespace quarlo;

std::string gImagePath;

const SampleRaster& recordingValues() {
    static const SampleRaster values = [] {
        if (!gImagePath.empty()) {
            ImageFileRead read = readImageFile(gImagePath);
            if (!read.image) {
                std::fprintf(stderr, "%s\n", read.error.c_str());
                std::exit(2);
            }
            return std::move(read.values);
        }
        RecordingRecipe recipe;
        recipe.width = recipe.height = 2048;
        recipe.centreX = 1011.3;
        recipe.centreY = 1040.7;
        return makeRecording(recipe).raster;
    }();
    return values;
}

// One finder, its buffers reused from run to run.
void BM_SpotFinder(benchmark::State& state) {
    const SampleView view = recordingValues().view();
    SpotFinder finder;
    std::size_t spots = 0;
    for (auto _ : state) {
        const SpotFinding found = finder.find(view);
        spots = found.spots.size();
        benchmark::DoNotOptimize(found.centerX);
    }
    state.counters["spots"] = static_cast<double>(spots);
    state.counters["pixels"] = static_cast<double>(view.width) * view.height;
}
BENCHMARK(BM_SpotFinder)->Unit(benchmark::kMillisecond);

// A fresh finder each time: its buffers taken anew.
void BM_SpotFinderFresh(benchmark::State& state) {
    const SampleView view = recordingValues().view();
    for (auto _ : state) benchmark::DoNotOptimize(findSpots(view).centerX);
}
BENCHMARK(BM_SpotFinderFresh)->Unit(benchmark::kMillisecond);

// One pass: every value read as a real and summed (eight sums side by side,
// so that the adds need not wait for one another), the least any finder of
// the values must do.
void BM_OnePass(benchmark::State& state) {
    const SampleView view = recordingValues().view();
    std::vector<float> row(static_cast<std::size_t>(view.width));
    for (auto _ : state) {
        float sums[8] = {};
        for (int y = 0; y < view.height; ++y) {
            view.readRow(y, row.data());
            for (std::size_t x = 0; x + 8 <= row.size(); x += 8)
                for (int i = 0; i < 8; ++i) sums[i] += row[x + static_cast<std::size_t>(i)];
        }
        benchmark::DoNotOptimize(sums);
    }
}
BENCHMARK(BM_OnePass)->Unit(benchmark::kMillisecond);

// The patterns of a 4D-STEM scan (N x N, the beam near the middle): what
// quarlo.find_spots and index_patterns spend on each before indexing it.
void BM_SpotFinderScanPattern(benchmark::State& state) {
    RecordingRecipe recipe;
    recipe.width = recipe.height = static_cast<int>(state.range(0));
    recipe.centreX = recipe.width / 2 - 1.3;
    recipe.centreY = recipe.height / 2 + 0.6;
    const SampleRaster pattern = makeRecording(recipe).raster;
    SpotFinder finder;
    std::size_t spots = 0;
    for (auto _ : state) spots = finder.find(pattern.view()).spots.size();
    state.counters["spots"] = static_cast<double>(spots);
}
BENCHMARK(BM_SpotFinderScanPattern)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // --image=FILE is ours; the rest is Google Benchmark's.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--image=", 8) == 0)
            gImagePath = argv[i] + 8;
        else
            rest.push_back(argv[i]);
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
