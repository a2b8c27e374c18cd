/*
 * Builds the NumPy structured dtypes that the scan bindings fill one record at a time. Each
 * builder lists (name, format) or (name, format, shape) tuples in the same order in which
 * RecordWriter puts the fields. packed() turns that list into a dtype with no padding, so each
 * field's offset is the sum of the sizes before it.
 */
#include "python/records.hpp"

namespace py = pybind11;

namespace quarlo::python {
namespace {

// A packed dtype from (name, format) or (name, format, shape) tuples, so that
// RecordWriter's sequential fields land where NumPy reads them.
py::dtype packed(const py::list& fields) {
    return py::dtype::from_args(fields);
}

}  // namespace

// Seventy-three bytes per record: 1 for status, 8 for center, 12 each for zone, g1 and g2, five
// 4-byte reals and two 4-byte counts. writeIndex writes them in exactly this order.
py::dtype indexDtype() {
    py::list f;
    f.append(py::make_tuple("status", "i1"));
    f.append(py::make_tuple("center", "<f4", py::make_tuple(2)));
    f.append(py::make_tuple("zone", "<i4", py::make_tuple(3)));
    f.append(py::make_tuple("g1", "<i4", py::make_tuple(3)));
    f.append(py::make_tuple("g2", "<i4", py::make_tuple(3)));
    f.append(py::make_tuple("angle", "<f4"));
    f.append(py::make_tuple("dev_abs", "<f4"));
    f.append(py::make_tuple("dev_sim", "<f4"));
    f.append(py::make_tuple("fit_error", "<f4"));
    f.append(py::make_tuple("cconst", "<f4"));
    f.append(py::make_tuple("n_solutions", "<i4"));
    f.append(py::make_tuple("n_families", "<i4"));
    return packed(f);
}

// spots holds maxSpots nested 16-byte records, so the default of 64 gives 8 + 4 + 1024 = 1036
// bytes, and a maxSpots of 0 leaves 12.
py::dtype spotsDtype(int maxSpots) {
    py::list spot;
    for (const char* name : {"x", "y", "intensity", "snr"}) spot.append(py::make_tuple(name, "<f4"));
    py::list f;
    f.append(py::make_tuple("center", "<f4", py::make_tuple(2)));
    f.append(py::make_tuple("count", "<i4"));
    f.append(py::make_tuple("spots", spot, py::make_tuple(maxSpots)));
    return packed(f);
}

// Twenty-three bytes: three 2-byte indices, three 4-byte reals, a 4-byte zone and a 1-byte flag.
py::dtype simulationDtype() {
    py::list f;
    for (const char* name : {"h", "k", "l"}) f.append(py::make_tuple(name, "<i2"));
    for (const char* name : {"x", "y", "excitation_error"}) f.append(py::make_tuple(name, "<f4"));
    f.append(py::make_tuple("laue_zone", "<i4"));
    f.append(py::make_tuple("forbidden", "?"));
    return packed(f);
}

}  // namespace quarlo::python
