#pragma once

#include <string>

namespace quarlo {

class Picture;

// Writes what a picture area shows into a picture file; served by the window
// layer (which paints display lists) and faked by tests.
class PictureFiles {
  public:
    virtual ~PictureFiles() = default;
    // Writes `picture` at its size as a BMP file at `path`, atomically: a
    // failure leaves any earlier file intact. Returns a message naming the
    // file and the reason, or the empty text on success.
    virtual std::string saveBmp(const std::string& path, const Picture& picture) = 0;
};

}  // namespace quarlo
