#pragma once

#include <optional>
#include <string>

#include "image/raster.hpp"

namespace quarlo {

// An image file read into a raster, or the reason it could not be.
struct ImageFileRead {
    std::optional<Raster> image;
    std::string error;  // names the file; empty on success
};

}  // namespace quarlo
