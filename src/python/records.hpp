#pragma once

#include <pybind11/numpy.h>

#include <cstring>

namespace quarlo::python {

// Writes the fields of one packed record of a structured array in order.
class RecordWriter {
  public:
    explicit RecordWriter(char* record) : at_(record) {}
    template <typename T>
    RecordWriter& put(T value) {
        std::memcpy(at_, &value, sizeof(T));
        at_ += sizeof(T);
        return *this;
    }
    template <typename T, typename Array>
    RecordWriter& putAll(const Array& values) {
        for (const auto v : values) put(static_cast<T>(v));
        return *this;
    }

  private:
    char* at_;
};

// The record of quarlo.index_patterns and quarlo.index_spots.
pybind11::dtype indexDtype();
// The record of quarlo.find_spots with room for `maxSpots` spots.
pybind11::dtype spotsDtype(int maxSpots);
// The record of one spot of quarlo.simulate.
pybind11::dtype simulationDtype();

}  // namespace quarlo::python
