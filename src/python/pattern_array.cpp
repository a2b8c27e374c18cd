#include "python/pattern_array.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "python/arguments.hpp"

namespace py = pybind11;

namespace quarlo::python {
namespace {

// The largest side of a pattern: far beyond any camera, and small enough
// that a pattern's pixel count stays within a 32-bit index.
constexpr py::ssize_t kMaxSide = 16384;
// And at most 2^26 pixels: the buffer a thread keeps stays below 256 MiB.
constexpr int64_t kMaxPatternPixels = int64_t{1} << 26;

template <typename T>
void readAs(const char* base, int width, int height, py::ssize_t rowStride,
            py::ssize_t columnStride, bool swapped, float* out) {
    for (int y = 0; y < height; ++y) {
        const char* row = base + y * rowStride;
        for (int x = 0; x < width; ++x) {
            T value;
            if (swapped) {  // stored in the other byte order (a big-endian file)
                char bytes[sizeof(T)];
                std::reverse_copy(row + x * columnStride, row + x * columnStride + sizeof(T), bytes);
                std::memcpy(&value, bytes, sizeof(T));
            } else {
                std::memcpy(&value, row + x * columnStride, sizeof(T));
            }
            const float v = static_cast<float>(value);
            *out++ = std::isfinite(v) ? v : 0.0f;
        }
    }
}

}  // namespace

PatternArray::PatternArray(const py::object& values, const char* name)
    : array_(py::array::ensure(values)) {
    const std::string what(name);
    if (!array_) refuse(what + ": expected an array of numbers");
    const py::array& array = array_;
    const py::dtype type = array.dtype();
    kind_ = type.kind();
    itemSize_ = static_cast<int>(type.itemsize());
    const bool integer = (kind_ == 'u' || kind_ == 'i') &&
                         (itemSize_ == 1 || itemSize_ == 2 || itemSize_ == 4);
    const bool real = kind_ == 'f' && (itemSize_ == 4 || itemSize_ == 8);
    if (!integer && !real)
        refuse(what + ": expected integers of 8 to 32 bits or 32/64-bit reals, got dtype " +
               type.attr("name").cast<std::string>());
    swapped_ = !type.attr("isnative").cast<bool>();
    const py::ssize_t nd = array.ndim();
    if (nd < 2)
        refuse(what + ": expected an array [..., H, W] of patterns, got " + std::to_string(nd) +
               " dimension(s)");
    height_ = static_cast<int>(std::min(array.shape(nd - 2), kMaxSide + 1));
    width_ = static_cast<int>(std::min(array.shape(nd - 1), kMaxSide + 1));
    if (height_ > kMaxSide || width_ > kMaxSide ||
        int64_t{height_} * width_ > kMaxPatternPixels)
        refuse(what + ": a pattern may be at most " + std::to_string(kMaxSide) +
               " pixels a side and " + std::to_string(kMaxPatternPixels) + " pixels in all");
    rowStride_ = array.strides(nd - 2);
    columnStride_ = array.strides(nd - 1);
    count_ = 1;
    for (py::ssize_t i = 0; i + 2 < nd; ++i) {
        leading_.push_back(array.shape(i));
        leadingStrides_.push_back(array.strides(i));
        count_ *= static_cast<std::size_t>(array.shape(i));
    }
}

void PatternArray::read(std::size_t index, std::vector<float>& out) const {
    out.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    const char* base = static_cast<const char*>(array_.data());
    for (std::size_t axis = leading_.size(); axis-- > 0;) {
        const auto extent = static_cast<std::size_t>(leading_[axis]);
        base += static_cast<py::ssize_t>(index % extent) * leadingStrides_[axis];
        index /= extent;
    }
    float* o = out.data();
    if (kind_ == 'f')
        itemSize_ == 4 ? readAs<float>(base, width_, height_, rowStride_, columnStride_, swapped_, o)
                       : readAs<double>(base, width_, height_, rowStride_, columnStride_, swapped_, o);
    else if (kind_ == 'u')
        itemSize_ == 1   ? readAs<uint8_t>(base, width_, height_, rowStride_, columnStride_, swapped_, o)
        : itemSize_ == 2 ? readAs<uint16_t>(base, width_, height_, rowStride_, columnStride_, swapped_, o)
                         : readAs<uint32_t>(base, width_, height_, rowStride_, columnStride_, swapped_, o);
    else
        itemSize_ == 1   ? readAs<int8_t>(base, width_, height_, rowStride_, columnStride_, swapped_, o)
        : itemSize_ == 2 ? readAs<int16_t>(base, width_, height_, rowStride_, columnStride_, swapped_, o)
                         : readAs<int32_t>(base, width_, height_, rowStride_, columnStride_, swapped_, o);
}

}  // namespace quarlo::python
