#pragma once

#include "image/raster.hpp"
#include "image/sample_raster.hpp"

namespace quarlo {

// How a recording's values become the grey levels of the view.
enum class DisplayCurve { Linear, Log, Gamma };

struct DisplayMapping {
    // The range from the 0.1 % and 99.9 % percentiles of the values, or the
    // minimum and maximum below.
    bool automatic = true;
    double minimum = 0;
    double maximum = 255;
    DisplayCurve curve = DisplayCurve::Linear;
    double gamma = 0.5;

    friend bool operator==(const DisplayMapping&, const DisplayMapping&) = default;
};

// The values' range shown from black to white.
struct DisplayRange {
    double low = 0;
    double high = 0;
};

inline constexpr double kAutoLowShare = 0.001;
inline constexpr double kAutoHighShare = 0.999;

// The values at the given shares of the sorted values (non-finite ones left
// out; an rgb8 recording's channels each count). From histograms.
DisplayRange percentileRange(const SampleView& values, double lowShare = kAutoLowShare,
                             double highShare = kAutoHighShare);

// Whether a recording of this type is shown as recorded, 8 bits to a channel,
// unless asked otherwise.
bool shownAsRecorded(SampleType type);

// The mapping a newly loaded recording is shown with: as recorded for 8-bit
// recordings (linear from 0 to 255), the automatic range through the log
// curve for the others.
DisplayMapping defaultMapping(SampleType type);

// The range the mapping shows: its own, or the percentiles.
DisplayRange mappedRange(const SampleView& values, const DisplayMapping& mapping);

// The view of the values: grey levels (R = G = B) for one value a pixel; an
// rgb8 recording's channels each mapped alike. Linear from 0 to 255 gives an
// 8-bit recording's own pixels. Values below the range are black, above it
// white; non-finite values black.
Raster mapToDisplay(const SampleView& values, const DisplayMapping& mapping);

}  // namespace quarlo
