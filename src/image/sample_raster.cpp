/*
 * Converts a recording's raw sample bytes to and from numbers. Reading goes through readSamples,
 * which picks a row converter by SampleType; each converter copies every sample out with memcpy
 * and casts it to float or double. SampleView::at reuses that path on a view cut down to one
 * pixel. SampleRaster owns zero-filled rows packed rowBytes apart, and set writes one sample
 * through store, or packs an rgb8 colour into three bytes. colourValues fills an rgb8 SampleRaster
 * from a Raster's colours.
 */
#include "image/sample_raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "image/raster.hpp"

namespace quarlo {
namespace {

// Samples are copied out byte-wise: a view may point anywhere.
template <typename S>
S load(const std::byte* at) {
    // memcpy into a local places no alignment or aliasing demand on `at`, so a sample may start at
    // any byte offset.
    S value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename S, typename T>
void convertRow(const std::byte* row, int width, T* out) {
    for (int x = 0; x < width; ++x)
        out[x] = static_cast<T>(load<S>(row + static_cast<std::size_t>(x) * sizeof(S)));
}

template <typename T>
void readSamples(const SampleView& view, int y, T* out) {
    const std::byte* row = view.row(y);
    switch (view.type) {
        case SampleType::UInt8:
            return convertRow<uint8_t>(row, view.width, out);
        case SampleType::UInt16:
            return convertRow<uint16_t>(row, view.width, out);
        case SampleType::Int16:
            return convertRow<int16_t>(row, view.width, out);
        case SampleType::Int32:
            return convertRow<int32_t>(row, view.width, out);
        case SampleType::UInt32:
            return convertRow<uint32_t>(row, view.width, out);
        case SampleType::Float32:
            return convertRow<float>(row, view.width, out);
        case SampleType::Float64:
            return convertRow<double>(row, view.width, out);
        case SampleType::Rgb8:
            for (int x = 0; x < view.width; ++x) {
                const auto* p = reinterpret_cast<const uint8_t*>(row) + 3 * x;
                // The bytes are promoted to int before adding, so the sum reaches at most 765
                // without wrapping.
                out[x] = static_cast<T>(p[0] + p[1] + p[2]);
            }
            return;
    }
}

template <typename S>
void store(std::byte* at, double value) {
    S sample;
    // Integer types: NaN stores 0; otherwise the value is rounded half away from zero, then
    // clamped to the type's range before the cast, which keeps the conversion within range. For
    // example, 70000.4 into uint16 stores 65535, and -3.5 into uint8 rounds to -4 and stores 0.
    if constexpr (std::is_integral_v<S>) {
        const double low = std::numeric_limits<S>::lowest();
        const double high = std::numeric_limits<S>::max();
        sample =
            std::isnan(value) ? S{0} : static_cast<S>(std::clamp(std::round(value), low, high));
    } else {
        sample = static_cast<S>(value);
    }
    std::memcpy(at, &sample, sizeof sample);
}

}  // namespace

std::string_view sampleTypeName(SampleType type) {
    switch (type) {
        case SampleType::UInt8:
            return "uint8";
        case SampleType::UInt16:
            return "uint16";
        case SampleType::Int16:
            return "int16";
        case SampleType::Int32:
            return "int32";
        case SampleType::UInt32:
            return "uint32";
        case SampleType::Float32:
            return "float32";
        case SampleType::Float64:
            return "float64";
        case SampleType::Rgb8:
            return "rgb8";
    }
    // An enum class variable can hold a value outside its enumerators; such a value reads as
    // "uint8" here.
    return "uint8";
}

std::size_t sampleBytes(SampleType type) {
    switch (type) {
        case SampleType::UInt8:
            return 1;
        case SampleType::UInt16:
        case SampleType::Int16:
            return 2;
        case SampleType::Int32:
        case SampleType::UInt32:
        case SampleType::Float32:
            return 4;
        case SampleType::Float64:
            return 8;
        case SampleType::Rgb8:
            return 3;
    }
    // Any value outside the enumerators counts as one byte, matching the name fallback above.
    return 1;
}

double SampleView::at(int x, int y) const {
    // One value of the row: read through a view of that single pixel.
    SampleView pixel = *this;
    // The offset is computed in ptrdiff_t, so x times the sample size cannot overflow int.
    pixel.data =
        row(y) + static_cast<std::ptrdiff_t>(x) * static_cast<std::ptrdiff_t>(sampleBytes(type));
    pixel.width = 1;
    pixel.height = 1;
    double value = 0;
    readSamples(pixel, 0, &value);
    return value;
}

void SampleView::readRow(int y, float* out) const {
    readSamples(*this, y, out);
}

void SampleView::readRow(int y, double* out) const {
    readSamples(*this, y, out);
}

SampleRaster::SampleRaster(int width, int height, SampleType type) {
    // A rejected size leaves width, height and type at their defaults with no bytes, so empty() is
    // true.
    if (width <= 0 || height <= 0 || !rasterSizeAllowed(width, height)) return;
    width_ = width;
    height_ = height;
    type_ = type;
    bytes_.assign(rowBytes() * static_cast<std::size_t>(height), std::byte{0});
}

SampleView SampleRaster::view() const {
    // An empty raster hands out a null pointer, so the view's empty() agrees; rowStride equals
    // rowBytes because the rows carry no padding.
    return {bytes_.empty() ? nullptr : bytes_.data(), width_, height_,
            static_cast<std::ptrdiff_t>(rowBytes()), type_};
}

void SampleRaster::set(int x, int y, double value) {
    // There is no bounds check here: x and y must lie inside the raster.
    std::byte* at = row(y) + static_cast<std::size_t>(x) * sampleBytes(type_);
    switch (type_) {
        case SampleType::UInt8:
            return store<uint8_t>(at, value);
        case SampleType::UInt16:
            return store<uint16_t>(at, value);
        case SampleType::Int16:
            return store<int16_t>(at, value);
        case SampleType::Int32:
            return store<int32_t>(at, value);
        case SampleType::UInt32:
            return store<uint32_t>(at, value);
        case SampleType::Float32:
            return store<float>(at, value);
        case SampleType::Float64:
            return store<double>(at, value);
        case SampleType::Rgb8: {
            // The value is clamped to 24 bits and written low byte first. For example, 0x0A0B0C
            // stores 0x0C, 0x0B, 0x0A, and reading it back yields their sum, 45.
            const auto colour = static_cast<uint32_t>(std::clamp(value, 0.0, 16777215.0));
            for (int i = 0; i < 3; ++i) at[i] = static_cast<std::byte>((colour >> (8 * i)) & 0xFF);
            return;
        }
    }
}

SampleRaster colourValues(const Raster& image) {
    // When the image's size is rejected, values is empty with zero sides, so the loops do not run.
    SampleRaster values(image.width(), image.height(), SampleType::Rgb8);
    for (int y = 0; y < values.height(); ++y)
        for (int x = 0; x < values.width(); ++x) values.set(x, y, image.at(x, y));
    return values;
}

}  // namespace quarlo
