/*
 * Gives a reciprocal scale in 1/A per pixel: 1/A kept, 1/nm divided by ten, otherwise nothing.
 */
#include "image/image_calibration.hpp"

namespace quarlo {

std::optional<double> ImageCalibration::reciprocalAngstromsPerPixel() const {
    if (!scale) return std::nullopt;
    if (scaleUnit == "1/A") return *scale;
    if (scaleUnit == "1/nm") return *scale / 10;
    return std::nullopt;
}

}  // namespace quarlo
