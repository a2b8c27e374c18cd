#pragma once

#include <pybind11/numpy.h>

#include <cstddef>
#include <vector>

#include "image/sample_raster.hpp"

namespace quarlo::python {

// A NumPy array of patterns [..., H, W] read one pattern at a time, whatever
// its dtype (integers of 8 to 32 bits, 32- and 64-bit reals) and strides.
// Construct with the GIL held; read() runs without it.
class PatternArray {
  public:
    PatternArray(const pybind11::object& values, const char* name);

    std::vector<pybind11::ssize_t> leadingShape() const { return leading_; }
    std::size_t count() const { return count_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Pattern `index` (in C order of the leading axes) as the recording's
    // own values: the array's memory itself where the pattern's rows are
    // contiguous in the machine's byte order, else a copy in `buffer` (int8
    // widened to int16, the one type a view cannot hold).
    SampleView view(std::size_t index, std::vector<std::byte>& buffer) const;

  private:
    const char* patternStart(std::size_t index) const;

    pybind11::array array_;
    std::vector<pybind11::ssize_t> leading_, leadingStrides_;
    std::size_t count_ = 0;
    int width_ = 0, height_ = 0;
    pybind11::ssize_t rowStride_ = 0, columnStride_ = 0;
    char kind_ = 'f';
    int itemSize_ = 4;
    bool swapped_ = false;  // the other byte order than the machine's
    SampleType type_ = SampleType::Float32;
};

}  // namespace quarlo::python
