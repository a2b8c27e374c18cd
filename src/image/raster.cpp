/*
 * Holds the size refusal text and the raster's constructor and fill; a disallowed or zero-sided
 * size leaves the default empty raster.
 */
#include "image/raster.hpp"

#include <algorithm>

namespace quarlo {

std::string imageSizeRefusal(int64_t width, int64_t height) {
    return "the image is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; at most " + std::to_string(kMaxRasterSide) + " pixels a side and " +
           std::to_string(kMaxRasterPixels) + " pixels in all can be loaded";
}

Raster::Raster(int width, int height, PixelValue fill) {
    // A zero side keeps both sides 0, so empty() and a 0 x 0 size always agree.
    if (!rasterSizeAllowed(width, height) || width == 0 || height == 0) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

void Raster::fill(PixelValue value) {
    std::fill(pixels_.begin(), pixels_.end(), value);
}

}  // namespace quarlo
