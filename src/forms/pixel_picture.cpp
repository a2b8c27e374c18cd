/*
 * Constructs a pixel picture control, keeping a reference to the caller's raster and its side in
 * twips.
 */
#include "forms/pixel_picture.hpp"

#include <utility>

namespace quarlo {

PixelPicture::PixelPicture(FormWindow& window, std::string name, const Raster& raster,
                           int sizeTwips)
    : Control(window, std::move(name)), raster_(raster), sizeTwips_(sizeTwips) {}

}  // namespace quarlo
