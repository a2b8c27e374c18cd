#include "image/raster.hpp"

#include <algorithm>

namespace quarlo {

Raster::Raster(int width, int height, PixelValue fill) {
    if (!rasterSizeAllowed(width, height) || width == 0 || height == 0) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

void Raster::fill(PixelValue value) {
    std::fill(pixels_.begin(), pixels_.end(), value);
}

}  // namespace quarlo
