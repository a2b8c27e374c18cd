#pragma once

#include <pybind11/pybind11.h>

namespace quarlo::python {

// find_spots, index_patterns, the array form of index_spots and simulate.
void bindScan(pybind11::module_& m);

}  // namespace quarlo::python
