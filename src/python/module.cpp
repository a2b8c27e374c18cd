/*
 * Defines the _quarlo extension module: its docstring, then the Crystal type and the scan
 * bindings.
 */
#include <pybind11/pybind11.h>

#include "python/crystal_binding.hpp"
#include "python/scan_binding.hpp"

PYBIND11_MODULE(_quarlo, m) {
    m.doc() = "Quarlo's crystallographic core: crystals, simulated patterns, spots and indexing.";
    quarlo::python::bindCrystal(m);
    quarlo::python::bindScan(m);
}
