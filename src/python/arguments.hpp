#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <string>

namespace quarlo::python {

// Arguments from Python read with one clear ValueError line for anything
// that is not what the call needs.

// A finite number; `name` starts the message.
double realArgument(pybind11::handle value, const char* name);
// A finite number above 0.
double positiveArgument(pybind11::handle value, const char* name);
// A whole number from `low` to `high`.
long wholeArgument(pybind11::handle value, const char* name, long low, long high);
// Three finite numbers.
std::array<double, 3> tripleArgument(pybind11::handle value, const char* name);
// A text (str, or a path for `path`).
std::string textArgument(pybind11::handle value, const char* name);

// Raises ValueError with `message`.
[[noreturn]] void refuse(const std::string& message);

}  // namespace quarlo::python
