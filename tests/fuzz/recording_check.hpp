#pragma once

// What every camera-recording reader promises for any bytes: a recording
// of an allowed size with a sane calibration, or a one-line reason and no
// values. A small recording also goes through the spot finder, whose
// figures must be finite and whose spots lie on the image.

#include <cmath>
#include <string>

#include "fuzz_check.hpp"
#include "image/raster.hpp"
#include "image/spot_finder.hpp"
#include "imageio/decoded_recording.hpp"

namespace quarlo::fuzz {

inline void checkRecording(const DecodedRecording& d) {
    if (!d.error.empty()) {
        FUZZ_CHECK(d.values.empty(), d.error);
        FUZZ_CHECK(d.error.find('\n') == std::string::npos, d.error);
        return;
    }
    const SampleRaster& v = d.values;
    FUZZ_CHECK(!v.empty() && rasterSizeAllowed(v.width(), v.height()),
               std::to_string(v.width()) + " x " + std::to_string(v.height()));
    const ImageCalibration& c = d.calibration;
    FUZZ_CHECK(!c.scale || (std::isfinite(*c.scale) && *c.scale > 0), "scale");
    FUZZ_CHECK(!c.voltageKv || (std::isfinite(*c.voltageKv) && *c.voltageKv > 0), "voltage");
    FUZZ_CHECK(!c.cameraLengthMm || (std::isfinite(*c.cameraLengthMm) && *c.cameraLengthMm > 0),
               "camera length");
    if (static_cast<long long>(v.width()) * v.height() > 256 * 256) return;
    const SpotFinding found = findSpots(v.view());
    FUZZ_CHECK(std::isfinite(found.centerX) && std::isfinite(found.centerY), "centre");
    for (const FoundSpot& s : found.spots) {
        FUZZ_CHECK(s.x >= -0.5 && s.y >= -0.5 && s.x <= v.width() - 0.5 && s.y <= v.height() - 0.5,
                   std::to_string(s.x) + "," + std::to_string(s.y));
        FUZZ_CHECK(!std::isnan(s.intensity) && !std::isnan(s.snr), "intensity");
    }
    FUZZ_CHECK(!found.spots.empty() || !found.reason.empty(), "no reason");
}

}  // namespace quarlo::fuzz
