#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quarlo {

// The kinds of value a recording's pixels hold, as cameras write them.
enum class SampleType { UInt8, UInt16, Int16, Int32, UInt32, Float32, Float64, Rgb8 };

// "uint8", "uint16", "int16", "int32", "uint32", "float32", "float64", "rgb8".
std::string_view sampleTypeName(SampleType type);
// Bytes per pixel: 3 for rgb8.
std::size_t sampleBytes(SampleType type);

// A non-owning view of a recording's values: origin top-left, y down, native
// byte order. Row y starts `rowStride` bytes after row y - 1 (at least
// width * sampleBytes); the samples of a row are contiguous. An rgb8 pixel is
// three bytes R, G, B whose value is R + G + B.
struct SampleView {
    const void* data = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t rowStride = 0;
    SampleType type = SampleType::UInt8;

    bool empty() const { return width <= 0 || height <= 0 || data == nullptr; }
    const std::byte* row(int y) const {
        return static_cast<const std::byte*>(data) + static_cast<std::ptrdiff_t>(y) * rowStride;
    }
    // The value at (x, y), inside; for checks and single pixels, not for
    // loops over the whole image.
    double at(int x, int y) const;
    // Row y's `width` values.
    void readRow(int y, float* out) const;
    void readRow(int y, double* out) const;
};

// The values of a recording, owned: what the image readers produce.
class SampleRaster {
  public:
    SampleRaster() = default;
    // Zero-filled; an empty raster when either side is not positive or the
    // size is not one a raster may have.
    SampleRaster(int width, int height, SampleType type);

    int width() const { return width_; }
    int height() const { return height_; }
    SampleType type() const { return type_; }
    bool empty() const { return bytes_.empty(); }
    SampleView view() const;

    std::byte* row(int y) { return bytes_.data() + rowOffset(y); }
    const std::byte* row(int y) const { return bytes_.data() + rowOffset(y); }
    std::size_t rowBytes() const { return static_cast<std::size_t>(width_) * sampleBytes(type_); }
    // Sets one sample (rounded and clamped for integer types; for rgb8 the
    // colour R + 256 G + 65536 B).
    void set(int x, int y, double value);

    friend bool operator==(const SampleRaster&, const SampleRaster&) = default;

  private:
    std::size_t rowOffset(int y) const { return static_cast<std::size_t>(y) * rowBytes(); }

    int width_ = 0;
    int height_ = 0;
    SampleType type_ = SampleType::UInt8;
    std::vector<std::byte> bytes_;
};

class Raster;
// A picture's colours (R + 256 G + 65536 B) as rgb8 values.
SampleRaster colourValues(const Raster& image);

}  // namespace quarlo
