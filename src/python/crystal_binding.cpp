/*
 * Exposes Crystal to Python as quarlo.Crystal. Keyword arguments, a cell parameter file, a CIF
 * block and a pickle all lead into makeCrystal, which checks the cell, the lattice letter and the
 * axis setting and raises one ValueError line on the first failure. The properties, repr, equality
 * and pickle state are built from the six cell values, the space-group number, the lattice letter
 * and the axis string.
 */
#include "python/crystal_binding.hpp"

#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <string>

#include "crystal/cell_metric.hpp"
#include "crystal/crystal_settings.hpp"
#include "crystal/space_groups.hpp"
#include "python/arguments.hpp"
#include "tools/cell_file.hpp"
#include "tools/cif_file.hpp"

namespace py = pybind11;

namespace quarlo::python {
namespace {

// Gives the six cell parameters in constructor order, a, b, c, alpha, beta, gamma, for repr,
// equality and pickling.
std::array<double, 6> cellOf(const Crystal& c) {
    return {c.cell.CellA, c.cell.CellB, c.cell.CellC,
            c.cell.CellAlpha, c.cell.CellBeta, c.cell.CellGamma};
}

// A crystal from checked values; every refusal is one line.
Crystal makeCrystal(const std::array<double, 6>& cell, int sg, std::optional<char> lattice,
                    const std::string& axis) {
    Crystal c;
    // Lengths must be positive and finite, and the last three values, the angles, must also be
    // below 180; a NaN fails the first test.
    for (std::size_t i = 0; i < 6; ++i)
        if (!(cell[i] > 0) || !std::isfinite(cell[i]) || (i >= 3 && !(cell[i] < 180)))
            refuse("cell: lengths must be more than 0 and angles between 0 and 180 degrees");
    // Angles that pass one by one can still fail together, for example 60, 60 and 170 degrees,
    // where one angle exceeds the sum of the other two; setCell returns false for such a set.
    if (!setCell(c.cell, cell))
        refuse("cell: its angles admit no volume (no reciprocal cell)");
    c.sgNo = static_cast<int16_t>(sg);
    // An explicit letter wins; otherwise the first character of the space group's symbol is used,
    // or P when there is no group (0).
    c.lattice = lattice ? *lattice : (sg > 0 ? spaceGroupSymbol(sg)[0] : 'P');
    // The letter is checked again here because file data and pickled state reach makeCrystal
    // without the constructor's own check.
    if (!isLatticeLetter(c.lattice))
        refuse(std::string("lattice: expected one of P A B C I F R, got '") + c.lattice + "'");
    if (!isAxisSetting(axis))
        refuse("axis: expected one of abc ac-b bca ba-c cab c-ba, got '" + axis + "'");
    c.axisSet = axis;
    return c;
}

Crystal fromArguments(py::handle cell, py::handle sg, py::handle lattice, py::handle axis) {
    // Any object with a length of six other than a str is read; each item goes through
    // realArgument, so a NaN or text item is refused.
    if (!py::hasattr(cell, "__len__") || py::isinstance<py::str>(cell) || py::len(cell) != 6)
        refuse("cell: expected six numbers a, b, c, alpha, beta, gamma");
    std::array<double, 6> values{};
    for (std::size_t i = 0; i < 6; ++i) values[i] = realArgument(cell[py::int_(i)], "cell");
    // sg=None becomes 0, meaning no space group; otherwise it must be a whole number from 1 to
    // 230.
    const int number = sg.is_none() ? 0 : static_cast<int>(wholeArgument(sg, "sg", 1, 230));
    std::optional<char> letter;
    if (!lattice.is_none()) {
        const std::string text = textArgument(lattice, "lattice");
        if (text.size() != 1 || !isLatticeLetter(text[0]))
            refuse("lattice: expected one of P A B C I F R, got '" + text + "'");
        letter = text[0];
    }
    const std::string setting = axis.is_none() ? "abc" : textArgument(axis, "axis");
    return makeCrystal(values, number, letter, setting);
}

Crystal fromFileData(const CellFileData& data) {
    return makeCrystal(data.cell, data.sgNo, data.lattice, data.axisSet);
}

}  // namespace

void bindCrystal(py::module_& m) {
    py::class_<Crystal>(m, "Crystal", R"(A crystal: its cell (A, degrees), space group, lattice letter and axis setting.

Crystal(cell=(a, b, c, alpha, beta, gamma), sg=None, lattice=None, axis="abc");
the lattice letter defaults to that of the space group's symbol, else P.)")
        .def(py::init([](py::object cell, py::object sg, py::object lattice, py::object axis) {
                 return fromArguments(cell, sg, lattice, axis);
             }),
             py::arg("cell"), py::arg("sg") = py::none(), py::arg("lattice") = py::none(),
             py::arg("axis") = py::none())
        .def_static(
            "from_cell_file",
            [](py::object path) {
                const std::string file = textArgument(path, "path");
                CellFileReadResult read;
                {
                    // The GIL is released while the file is read so that other Python threads can
                    // run; the path is already a C++ string, and the result is used only after the
                    // GIL is back.
                    py::gil_scoped_release released;
                    read = readCellFile(file);
                }
                // A failed read carries its own message, which is raised unchanged.
                if (!read.data) refuse(read.error);
                return fromFileData(*read.data);
            },
            py::arg("path"), "The crystal of a cell parameter file.")
        .def_static(
            "from_cif",
            [](py::object path, py::object block) {
                const std::string file = textArgument(path, "path");
                // block=None passes an empty name, which picks the file's only data block.
                const std::string name = block.is_none() ? "" : textArgument(block, "block");
                CifReadResult read;
                {
                    py::gil_scoped_release released;
                    read = readCifFile(file, name);
                }
                if (!read.data) refuse(read.error);
                return fromFileData(*read.data);
            },
            py::arg("path"), py::arg("block") = py::none(),
            "The crystal of a CIF data block (the only one when block is None).")
        .def_property_readonly("cell", [](const Crystal& c) { return py::tuple(py::cast(cellOf(c))); })
        .def_property_readonly("sg", [](const Crystal& c) -> py::object {
            if (c.sgNo == 0) return py::none();
            return py::int_(c.sgNo);
        })
        .def_property_readonly("lattice", [](const Crystal& c) { return std::string(1, c.lattice); })
        .def_property_readonly("axis", [](const Crystal& c) { return c.axisSet; })
        .def_property_readonly("reciprocal_cell",
                               [](const Crystal& c) {
                                   return py::make_tuple(c.cell.AStar, c.cell.BStar, c.cell.CStar,
                                                         c.cell.AlphaStar, c.cell.BetaStar,
                                                         c.cell.GammaStar);
                               })
        .def("__repr__",
             [](const Crystal& c) {
                 const auto cell = cellOf(c);
                 std::string text = "Crystal(cell=(";
                 for (std::size_t i = 0; i < 6; ++i)
                     text += (i ? ", " : "") + py::repr(py::float_(cell[i])).cast<std::string>();
                 text += "), sg=" + (c.sgNo ? std::to_string(c.sgNo) : std::string("None")) +
                         ", lattice='" + std::string(1, c.lattice) + "', axis='" + c.axisSet +
                         "')";
                 return text;
             })
        .def("__eq__",
             [](const Crystal& a, const Crystal& b) {
                 // Cell values must match exactly, with no tolerance, and the space group, lattice
                 // and axis must agree as well.
                 return cellOf(a) == cellOf(b) && a.sgNo == b.sgNo && a.lattice == b.lattice &&
                        a.axisSet == b.axisSet;
             })
        .def(py::pickle(
            [](const Crystal& c) {
                const auto cell = cellOf(c);
                // The pickled state is (cell tuple, sg number, lattice string, axis), with 0 for
                // no space group.
                return py::make_tuple(py::make_tuple(cell[0], cell[1], cell[2], cell[3], cell[4],
                                                     cell[5]),
                                      c.sgNo, std::string(1, c.lattice), c.axisSet);
            },
            [](py::tuple t) {
                if (t.size() != 4) refuse("Crystal: a pickled crystal holds four values");
                const py::tuple cell = t[0].cast<py::tuple>();
                std::array<double, 6> values{};
                for (std::size_t i = 0; i < 6; ++i) values[i] = cell[i].cast<double>();
                // Restoring goes through makeCrystal, so a state with a bad cell, letter or axis
                // is refused just as the constructor would refuse it.
                return makeCrystal(values, t[1].cast<int>(), t[2].cast<std::string>().at(0),
                                   t[3].cast<std::string>());
            }));
}

}  // namespace quarlo::python
