/*
 * Turns a recording's sample values into an 8-bit view raster. mapToDisplay finds the range first,
 * either the mapping's fixed one or percentiles picked by histogram selection over every finite
 * value or rgb channel. It then tabulates the chosen curve once over kCurveSteps steps and maps
 * each value to the nearest step. defaultMapping picks linear as-recorded display for 8-bit types
 * and the automatic log curve for the others.
 */
#include "image/display_mapping.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "image/histogram_select.hpp"

namespace quarlo {
namespace {

// The curve is tabulated at this many steps of the range.
constexpr int kCurveSteps = 4096;
// log(1 + k t) / log(1 + k): a range of three decades.
constexpr double kLogStretch = 1000;

// Gathers every value the percentiles rank: for rgb8, each row's raw bytes, three per pixel, all
// kept; for other types non-finite values are dropped, so the result may be shorter than width ×
// height.
std::vector<float> channelValues(const SampleView& values) {
    const int perPixel = values.type == SampleType::Rgb8 ? 3 : 1;
    std::vector<float> all;
    all.reserve(static_cast<std::size_t>(values.width) * values.height * perPixel);
    std::vector<float> row(static_cast<std::size_t>(values.width));
    for (int y = 0; y < values.height; ++y) {
        if (values.type == SampleType::Rgb8) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(values.row(y));
            all.insert(all.end(), bytes, bytes + 3 * static_cast<std::size_t>(values.width));
            continue;
        }
        values.readRow(y, row.data());
        for (float v : row)
            if (std::isfinite(v)) all.push_back(v);
    }
    return all;
}

// Entry i is the grey level for t = i / 4096 of the range; with the log curve, t = 0.5 gives
// log(501) / log(1001) ≈ 0.90, so 229.
std::array<uint8_t, kCurveSteps + 1> curveTable(const DisplayMapping& mapping) {
    std::array<uint8_t, kCurveSteps + 1> table{};
    // A non-positive or non-finite gamma falls back to 1, a straight line, so pow never gets such
    // an exponent.
    const double gamma = std::isfinite(mapping.gamma) && mapping.gamma > 0 ? mapping.gamma : 1;
    for (int i = 0; i <= kCurveSteps; ++i) {
        const double t = static_cast<double>(i) / kCurveSteps;
        double shade = t;
        if (mapping.curve == DisplayCurve::Log)
            shade = std::log1p(kLogStretch * t) / std::log1p(kLogStretch);
        else if (mapping.curve == DisplayCurve::Gamma)
            shade = std::pow(t, gamma);
        table[static_cast<std::size_t>(i)] =
            static_cast<uint8_t>(std::clamp(std::lround(255 * shade), 0L, 255L));
    }
    return table;
}

}  // namespace

bool shownAsRecorded(SampleType type) {
    return type == SampleType::UInt8 || type == SampleType::Rgb8;
}

DisplayMapping defaultMapping(SampleType type) {
    DisplayMapping mapping;
    mapping.automatic = false;
    // 8-bit types keep the fixed linear range 0 to 255, which shows their pixels unchanged.
    if (shownAsRecorded(type)) return mapping;
    // A camera's range is wide: a saturated beam and a halo beside spots
    // a hundred times fainter, which a linear scale shows black.
    mapping.automatic = true;
    mapping.curve = DisplayCurve::Log;
    return mapping;
}

DisplayRange percentileRange(const SampleView& values, double lowShare, double highShare) {
    if (values.empty()) return {};
    const std::vector<float> all = channelValues(values);
    if (all.empty()) return {};
    std::vector<uint32_t> counts;
    std::vector<float> few;
    const auto at = [&all](std::size_t i) { return all[i]; };
    // Turns a share into an index of the sorted values, the share clamped to 0..1; with 10001
    // values, 0.001 gives rank 10 and 0.999 gives rank 9990.
    const auto rank = [&all](double share) {
        return static_cast<std::size_t>(
            std::lround(std::clamp(share, 0.0, 1.0) * static_cast<double>(all.size() - 1)));
    };
    // Both selections use the same scratch vectors counts and few, which each call refills.
    return {selectByHistogram(all.size(), rank(lowShare), at, counts, few),
            selectByHistogram(all.size(), rank(highShare), at, counts, few)};
}

DisplayRange mappedRange(const SampleView& values, const DisplayMapping& mapping) {
    if (mapping.automatic) return percentileRange(values);
    return {mapping.minimum, mapping.maximum};
}

Raster mapToDisplay(const SampleView& values, const DisplayMapping& mapping) {
    Raster view(values.width, values.height, 0);
    if (view.empty() || values.empty()) return view;
    const DisplayRange range = mappedRange(values, mapping);
    const std::array<uint8_t, kCurveSteps + 1> table = curveTable(mapping);
    // A range of no width shows everything above its value white.
    const double width = range.high - range.low;
    // Maps a value's distance above low to a step index: with the range 0..255, scale is 4096/255,
    // so v = 128 lands on step 2056, whose linear shade is 128 again.
    const double scale = width > 0 && std::isfinite(width) ? kCurveSteps / width : 0;
    const auto shade = [&](double v) -> int {
        if (!std::isfinite(v) || v <= range.low) return table[0];
        if (scale == 0 || v >= range.high) return table[kCurveSteps];
        // Nearest step, as rounding a grey level: 8-bit values map onto themselves.
        return table[static_cast<std::size_t>(std::lround((v - range.low) * scale))];
    };
    std::vector<double> row(static_cast<std::size_t>(values.width));
    for (int y = 0; y < values.height; ++y) {
        if (values.type == SampleType::Rgb8) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(values.row(y));
            for (int x = 0; x < values.width; ++x) {
                const uint8_t* p = bytes + 3 * x;
                view.set(x, y,
                         pixelValue({static_cast<uint8_t>(shade(p[0])),
                                     static_cast<uint8_t>(shade(p[1])),
                                     static_cast<uint8_t>(shade(p[2]))}));
            }
            continue;
        }
        values.readRow(y, row.data());
        // 65793 is 0x010101, which copies the grey level into all three channels.
        for (int x = 0; x < values.width; ++x) view.set(x, y, shade(row[x]) * 65793);
    }
    return view;
}

}  // namespace quarlo
