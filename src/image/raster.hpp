#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/display_list.hpp"

namespace quarlo {

// A pixel's colour as the view is read: R + 256 G + 65536 B.
using PixelValue = int32_t;

constexpr PixelValue pixelValue(Rgb colour) {
    return colour.r + 256 * colour.g + 65536 * colour.b;
}

inline constexpr PixelValue kViewBackground = pixelValue({224, 224, 224});
inline constexpr PixelValue kWhitePixel = pixelValue({255, 255, 255});

// Largest raster: a side the 16-bit pan offsets can reach, and at most 2^26
// pixels (256 MiB of pixel values).
inline constexpr int kMaxRasterSide = 32767;
inline constexpr int64_t kMaxRasterPixels = int64_t{1} << 26;

// Whether a raster of width x height pixels may be made.
constexpr bool rasterSizeAllowed(int64_t width, int64_t height) {
    return width >= 0 && height >= 0 && width <= kMaxRasterSide && height <= kMaxRasterSide &&
           width * height <= kMaxRasterPixels;
}

// Why an image of width x height pixels is refused, the limits stated:
// "the image is 40000 x 10 pixels; at most 32767 pixels a side and 67108864
// pixels in all can be loaded". Every reader says it with this text.
std::string imageSizeRefusal(int64_t width, int64_t height);

// A picture as pixel values, origin top-left, y downward.
class Raster {
  public:
    Raster() = default;
    // A raster filled with `fill`; the size must be allowed (a size that is
    // not gives the empty raster).
    Raster(int width, int height, PixelValue fill);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    bool contains(int64_t x, int64_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    // The pixel at (x, y), which must lie inside.
    PixelValue at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, PixelValue value) { pixels_[index(x, y)] = value; }

    void fill(PixelValue value);

    const std::vector<PixelValue>& pixels() const { return pixels_; }

    friend bool operator==(const Raster&, const Raster&) = default;

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<PixelValue> pixels_;
};

}  // namespace quarlo
