/*
 * Builds the single-line refusal for a size outside the raster limits, naming both the size found
 * and those limits.
 */
#include "imageio/decoded_recording.hpp"

#include "image/raster.hpp"

namespace quarlo {

std::string sizeRefusal(long long width, long long height) {
    return "the image is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; at most " + std::to_string(kMaxRasterSide) + " pixels a side and " +
           std::to_string(kMaxRasterPixels) + " pixels in all can be loaded";
}

}  // namespace quarlo
