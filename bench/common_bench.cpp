#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

#include "common/number_text.hpp"

namespace quarlo {
namespace {

// Spacings of a reflection list as 32-bit values, as the list formats them.
constexpr std::array<float, 8> kSpacings = {20.0f,     14.142136f, 11.547005f, 10.0f,
                                            8.944272f, 0.5000002f, 2.0207259f, 0.7071068f};

// One masked value as a string of its own: the field of a d-value box.
void BM_MaskedField(benchmark::State& bench) {
    std::size_t i = 0;
    for (auto _ : bench) {
        const std::string text = formatMask(kSpacings[i++ % kSpacings.size()], "##0.000");
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_MaskedField);

// An index through "##0", the integer column of the lists.
void BM_MaskedIndex(benchmark::State& bench) {
    int16_t index = -7;
    for (auto _ : bench) {
        const std::string text = formatMask(index, "##0");
        benchmark::DoNotOptimize(text.data());
        index = static_cast<int16_t>(index == 7 ? -7 : index + 1);
    }
}
BENCHMARK(BM_MaskedIndex);

// A right-aligned field appended to a list line, as the lists build them.
void BM_MaskedFieldInLine(benchmark::State& bench) {
    std::string line;
    line.reserve(64);
    std::size_t i = 0;
    for (auto _ : bench) {
        line.clear();
        appendMaskField(line, kSpacings[i++ % kSpacings.size()], "##0.000", 7, 8);
        benchmark::DoNotOptimize(line.data());
    }
}
BENCHMARK(BM_MaskedFieldInLine);

}  // namespace
}  // namespace quarlo
