/*
 * Wraps a NumPy array whose last two axes hold patterns and hands each pattern out as a
 * SampleView. The constructor checks the dtype and the size and records the shape and strides.
 * patternStart finds the index-th pattern among the flattened leading axes. view either points
 * straight into the array or copies the pattern into the caller's buffer as contiguous
 * native-order samples, and such a view stays valid only while that buffer is not resized or
 * freed.
 */
#include "python/pattern_array.hpp"

#include <algorithm>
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
// And at most 2^26 pixels: the copy a thread keeps of a pattern that is not
// contiguous stays within 512 MiB.
constexpr int64_t kMaxPatternPixels = int64_t{1} << 26;

// A pattern's values of type T, at any strides and in either byte order,
// copied as Stored into contiguous rows.
template <typename T, typename Stored>
void copyAs(const char* base, int width, int height, py::ssize_t rowStride,
            py::ssize_t columnStride, bool swapped, std::byte* out) {
    // Each row starts at base + y * rowStride and each sample at x * columnStride, so negative or
    // gapped strides are read where the samples lie.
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
            // Stored may be wider than T: a signed byte is widened to int16.
            const Stored stored = static_cast<Stored>(value);
            std::memcpy(out, &stored, sizeof(Stored));
            out += sizeof(Stored);
        }
    }
}

}  // namespace

// py::array::ensure converts or wraps the object; on failure array_ is left null, which is refused
// below.
PatternArray::PatternArray(const py::object& values, const char* name)
    : array_(py::array::ensure(values)) {
    const std::string what(name);
    if (!array_) refuse(what + ": expected an array of numbers");
    const py::array& array = array_;
    const py::dtype type = array.dtype();
    kind_ = type.kind();
    itemSize_ = static_cast<int>(type.itemsize());
    // Accepted are signed or unsigned integers of 8, 16 or 32 bits and floats of 32 or 64 bits;
    // int64 and float16, for example, are refused.
    const bool integer = (kind_ == 'u' || kind_ == 'i') &&
                         (itemSize_ == 1 || itemSize_ == 2 || itemSize_ == 4);
    const bool real = kind_ == 'f' && (itemSize_ == 4 || itemSize_ == 8);
    if (!integer && !real)
        refuse(what + ": expected integers of 8 to 32 bits or 32/64-bit reals, got dtype " +
               type.attr("name").cast<std::string>());
    swapped_ = !type.attr("isnative").cast<bool>();
    // Signed 8-bit and 16-bit data both map to Int16, because signed bytes are widened when
    // viewed.
    type_ = kind_ == 'f'   ? (itemSize_ == 4 ? SampleType::Float32 : SampleType::Float64)
            : kind_ == 'u' ? (itemSize_ == 1   ? SampleType::UInt8
                              : itemSize_ == 2 ? SampleType::UInt16
                                               : SampleType::UInt32)
                           : (itemSize_ == 4 ? SampleType::Int32 : SampleType::Int16);
    const py::ssize_t nd = array.ndim();
    if (nd < 2)
        refuse(what + ": expected an array [..., H, W] of patterns, got " + std::to_string(nd) +
               " dimension(s)");
    // Clamping to kMaxSide + 1 before the cast to int keeps a huge extent from overflowing while
    // it still fails the test below.
    height_ = static_cast<int>(std::min(array.shape(nd - 2), kMaxSide + 1));
    width_ = static_cast<int>(std::min(array.shape(nd - 1), kMaxSide + 1));
    // The pixel limit is the tighter of the two: 8192 x 8192 = 2^26 passes, but 8192 x 8193 does
    // not.
    if (height_ > kMaxSide || width_ > kMaxSide ||
        int64_t{height_} * width_ > kMaxPatternPixels)
        refuse(what + ": a pattern may be at most " + std::to_string(kMaxSide) +
               " pixels a side and " + std::to_string(kMaxPatternPixels) + " pixels in all");
    rowStride_ = array.strides(nd - 2);
    columnStride_ = array.strides(nd - 1);
    count_ = 1;
    // Every axis before the last two counts patterns: a shape (2, 3, H, W) gives count_ = 6, and a
    // 2-D array gives 1.
    for (py::ssize_t i = 0; i + 2 < nd; ++i) {
        leading_.push_back(array.shape(i));
        leadingStrides_.push_back(array.strides(i));
        count_ *= static_cast<std::size_t>(array.shape(i));
    }
}

const char* PatternArray::patternStart(std::size_t index) const {
    const char* base = static_cast<const char*>(array_.data());
    // The index is split like a row-major flat index with the last axis fastest: with leading
    // shape (2, 3), index 4 gives 4 % 3 = 1 on axis 1, then 1 % 2 = 1 on axis 0.
    for (std::size_t axis = leading_.size(); axis-- > 0;) {
        const auto extent = static_cast<std::size_t>(leading_[axis]);
        base += static_cast<py::ssize_t>(index % extent) * leadingStrides_[axis];
        index /= extent;
    }
    return base;
}

SampleView PatternArray::view(std::size_t index, std::vector<std::byte>& buffer) const {
    SampleView view;
    view.width = width_;
    view.height = height_;
    view.type = type_;
    if (width_ == 0 || height_ == 0) return view;  // empty: no data
    const char* base = patternStart(index);
    const py::ssize_t rowBytes = py::ssize_t{width_} * itemSize_;
    const bool int8 = kind_ == 'i' && itemSize_ == 1;
    // No copy is needed when the samples are in native order, are not signed bytes, sit next to
    // each other within a row, and the rows do not overlap; negative strides fail this test and
    // are copied.
    if (!swapped_ && !int8 && (columnStride_ == itemSize_ || width_ == 1) &&
        (rowStride_ >= rowBytes || height_ == 1)) {
        view.data = base;
        // A single row's stride may be anything, so the row's own length is reported instead.
        view.rowStride = height_ == 1 ? rowBytes : rowStride_;
        return view;
    }
    const std::size_t stored = sampleBytes(type_);
    buffer.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * stored);
    std::byte* o = buffer.data();
    const auto copy = [&](auto stored, auto value) {
        using Stored = decltype(stored);
        using T = decltype(value);
        copyAs<T, Stored>(base, width_, height_, rowStride_, columnStride_, swapped_, o);
    };
    if (kind_ == 'f')
        itemSize_ == 4 ? copy(float{}, float{}) : copy(double{}, double{});
    else if (kind_ == 'u')
        itemSize_ == 1   ? copy(uint8_t{}, uint8_t{})
        : itemSize_ == 2 ? copy(uint16_t{}, uint16_t{})
                         : copy(uint32_t{}, uint32_t{});
    else
        itemSize_ == 1   ? copy(int16_t{}, int8_t{})
        : itemSize_ == 2 ? copy(int16_t{}, int16_t{})
                         : copy(int32_t{}, int32_t{});
    view.data = buffer.data();
    view.rowStride = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(width_) * stored);
    return view;
}

}  // namespace quarlo::python
