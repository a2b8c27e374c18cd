#pragma once

#include <pybind11/pybind11.h>

#include "crystal/crystal.hpp"

namespace quarlo::python {

// quarlo.Crystal: the cell, space group, lattice letter and axis setting.
void bindCrystal(pybind11::module_& m);

}  // namespace quarlo::python
