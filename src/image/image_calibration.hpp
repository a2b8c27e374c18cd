#pragma once

#include <optional>
#include <string>

namespace quarlo {

// What a recording's file says of how it was taken, where it says it.
struct ImageCalibration {
    // The size of a pixel, in `scaleUnit` per pixel: "1/nm" or "1/A" for a
    // diffraction pattern, "nm", "A" or "um" for an image.
    std::optional<double> scale;
    std::string scaleUnit;
    std::optional<double> voltageKv;
    std::optional<double> cameraLengthMm;

    bool empty() const { return !scale && !voltageKv && !cameraLengthMm; }
    // Whether the scale is one of reciprocal space.
    bool reciprocal() const { return scale && scaleUnit.rfind("1/", 0) == 0; }
    // The scale in 1/A per pixel, for a reciprocal scale in 1/nm or 1/A.
    std::optional<double> reciprocalAngstromsPerPixel() const;
};

}  // namespace quarlo
