#pragma once

#include <filesystem>

#include "image/image_file_read.hpp"

namespace quarlo {

// Reads a BMP file of any kind, a PNG, JPEG, TIFF, MRC or DigitalMicrograph
// file: its values at full range, the view's raster of R + 256 G + 65536 B
// values at full size (an 8-bit image's own colours, transparency dropped;
// a deeper image shown with the automatic display range), and the
// calibration the file carries. Images larger than a raster may be are
// refused before they are decoded. Needs no QGuiApplication.
ImageFileRead readImageFile(const std::filesystem::path& path);

}  // namespace quarlo
