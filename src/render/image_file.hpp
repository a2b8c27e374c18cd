#pragma once

#include <filesystem>

#include "image/image_file_read.hpp"

namespace quarlo {

// Reads a BMP file of any kind, or a PNG, JPEG or TIFF file, into a raster
// of R + 256 G + 65536 B values at full size; a 16-bit grey image is scaled
// to 8 bits and transparency is dropped. Images larger than a raster may be
// are refused before they are decoded. Needs no QGuiApplication.
ImageFileRead readImageFile(const std::filesystem::path& path);

}  // namespace quarlo
