/*
 * Reads Python arguments into C++ values and raises a one-line ValueError that names the argument
 * and shows the value it got. positiveArgument and wholeArgument build on realArgument, and
 * tripleArgument applies it to each of its three items, so every number passes the same finiteness
 * check.
 */
#include "python/arguments.hpp"

#include <cmath>

namespace py = pybind11;

namespace quarlo::python {

void refuse(const std::string& message) {
    throw py::value_error(message);
}

namespace {

// A repr longer than 40 characters is cut to 37 of them plus "...", so the value shown is never
// longer than 40 characters.
std::string shown(py::handle value) {
    std::string text = py::repr(value).cast<std::string>();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

}  // namespace

double realArgument(py::handle value, const char* name) {
    if (value.is_none() || py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value))
        refuse(std::string(name) + ": expected a number, got " + shown(value));
    // PyFloat_AsDouble accepts any object that converts to float; it reports a failure by
    // returning -1.0 with a Python error set, and that error is cleared before the ValueError is
    // raised.
    double number = PyFloat_AsDouble(value.ptr());
    if (number == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        refuse(std::string(name) + ": expected a number, got " + shown(value));
    }
    if (!std::isfinite(number))
        refuse(std::string(name) + ": expected a finite number, got " + shown(value));
    return number;
}

double positiveArgument(py::handle value, const char* name) {
    const double number = realArgument(value, name);
    if (!(number > 0)) refuse(std::string(name) + ": must be more than 0, got " + shown(value));
    return number;
}

long wholeArgument(py::handle value, const char* name, long low, long high) {
    const double number = realArgument(value, name);
    // The value must be integral: 3.0 gives 3, while 3.5 or any value outside low..high is
    // refused.
    if (number != std::floor(number) || number < low || number > high)
        refuse(std::string(name) + ": expected a whole number from " + std::to_string(low) +
               " to " + std::to_string(high) + ", got " + shown(value));
    return static_cast<long>(number);
}

std::array<double, 3> tripleArgument(py::handle value, const char* name) {
    if (py::isinstance<py::str>(value) || !py::isinstance<py::sequence>(value) ||
        py::len(value) != 3) {
        // NumPy arrays are sequences too; anything else is refused here.
        if (!py::hasattr(value, "__len__") || py::len(value) != 3)
            refuse(std::string(name) + ": expected three numbers, got " + shown(value));
    }
    std::array<double, 3> out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = realArgument(value[py::int_(i)], name);
    return out;
}

std::string textArgument(py::handle value, const char* name) {
    if (py::isinstance<py::str>(value)) return value.cast<std::string>();
    // A path-like object counts as text when its __fspath__ returns a str; a bytes path is
    // refused.
    if (py::hasattr(value, "__fspath__")) {
        const py::object path = value.attr("__fspath__")();
        if (py::isinstance<py::str>(path)) return path.cast<std::string>();
    }
    refuse(std::string(name) + ": expected a text, got " + shown(value));
}

}  // namespace quarlo::python
