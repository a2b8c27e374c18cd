#pragma once

#include <string>

#include "image/image_file_read.hpp"

namespace quarlo {

// Reads image files into rasters; served by the window layer (which decodes
// them) and faked by tests.
class ImageFiles {
  public:
    virtual ~ImageFiles() = default;
    // The image at `path` at full size, or a message naming the file.
    virtual ImageFileRead load(const std::string& path) = 0;
};

}  // namespace quarlo
