/*
 * Exposes spot finding, pattern indexing and diffraction simulation to Python as functions that
 * return structured arrays. Each entry point checks its arguments with the GIL held and allocates
 * an output array of fixed-size records. It then releases the GIL for the work and writes each
 * result at the offset index times itemsize. find_spots and index_patterns share forEachFinding,
 * which reuses a per-thread finder and buffer. _index_spot_arrays feeds already split spot arrays
 * to the same indexer, and bindScan registers everything with its keyword defaults.
 */
#include "python/scan_binding.hpp"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/single_precision.hpp"
#include "image/spot_finder.hpp"
#include "pattern/pattern_disp.hpp"
#include "python/arguments.hpp"
#include "python/pattern_array.hpp"
#include "python/records.hpp"
#include "scan/pattern_indexing.hpp"

namespace py = pybind11;

namespace quarlo::python {
namespace {

// Upper bound of max_spots; at 16 bytes per spot it caps a spots record at 12 + 16000 bytes.
constexpr int kMaxSpotsLimit = 1000;

// Converts the keywords shared by both indexing entry points, and refuse raises on any bad value.
// A None cconst is stored as 0 without being checked.
PatternIndexOptions indexOptions(py::handle mag, py::handle cconst, py::handle wavelength,
                                 py::handle rerror, py::handle hklmax) {
    PatternIndexOptions o;
    o.mag = positiveArgument(mag, "mag");
    o.cconst = cconst.is_none() ? 0.0f : toSingle(positiveArgument(cconst, "cconst"));
    o.wavelength = toSingle(positiveArgument(wavelength, "wavelength"));
    const double ratio = realArgument(rerror, "rerror");
    // Zero is accepted here, unlike the positive-only arguments.
    if (ratio < 0) refuse("rerror: must not be negative");
    o.rerror = toSingle(ratio);
    // wholeArgument bounds the value to 1..15, so narrowing it to int16_t cannot overflow.
    o.hklmax = static_cast<int16_t>(wholeArgument(hklmax, "hklmax", 1, 15));
    return o;
}

Crystal crystalArgument(py::handle value) {
    // The type is checked before the cast so that a wrong object is refused with its type named in
    // the message.
    if (!py::isinstance<Crystal>(value))
        refuse("crystal: expected a quarlo.Crystal, got " + py::repr(py::type::of(value)).cast<std::string>());
    return value.cast<Crystal>();
}

// Each thread keeps its finder and its copy of a pattern between calls, so
// that no call takes memory anew (workers that give memory back at once
// would pay for it every time).
struct ThreadFinder {
    SpotFinder finder;
    std::vector<std::byte> buffer;
};
ThreadFinder& threadFinder() {
    // One instance per thread, built on first use and kept until that thread ends.
    thread_local ThreadFinder kept;
    return kept;
}

// Finds the spots of every pattern of `input` with this thread's finder, the
// GIL released, and hands each finding to `use(index, finding)`.
template <typename Use>
void forEachFinding(const PatternArray& input, const Use& use) {
    // Released for the whole loop, so `use` must touch no Python object. Both callers only write
    // through a data pointer taken beforehand.
    py::gil_scoped_release released;
    ThreadFinder& kept = threadFinder();
    // Patterns are visited in C order of the leading axes, the same flat order as the output
    // records, so record i belongs to pattern i.
    for (std::size_t i = 0; i < input.count(); ++i)
        use(i, kept.finder.find(input.view(i, kept.buffer)));
}

// Field order and widths must match indexDtype exactly: the centre is narrowed to float and each
// vector is written as three int32 values.
void writeIndex(char* record, const PatternIndex& r) {
    RecordWriter(record)
        .put(static_cast<int8_t>(r.status))
        .put(static_cast<float>(r.centerX))
        .put(static_cast<float>(r.centerY))
        .putAll<int32_t>(r.zone)
        .putAll<int32_t>(r.g1)
        .putAll<int32_t>(r.g2)
        .put(r.angle)
        .put(r.devAbs)
        .put(r.devSim)
        .put(r.fitError)
        .put(r.cconst)
        .put(r.nSolutions)
        .put(r.nFamilies);
}

// Always writes all maxSpots slots, which fills every byte of the record, as the uninitialised
// output array needs. Found spots are kept in the finder's order and cut at maxSpots, and the rest
// become padding. For example, with maxSpots 64, 70 found spots give a count of 64, and 3 found
// give a count of 3 plus 61 padding slots.
void writeSpots(char* record, const SpotFinding& s, int maxSpots) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int count = std::min(static_cast<int>(s.spots.size()), maxSpots);
    RecordWriter w(record);
    // A missing direct beam is written as a NaN centre.
    w.put(s.hasCenter ? static_cast<float>(s.centerX) : nan)
        .put(s.hasCenter ? static_cast<float>(s.centerY) : nan)
        .put(static_cast<int32_t>(count));
    for (int i = 0; i < maxSpots; ++i) {
        if (i < count) {
            const FoundSpot& p = s.spots[static_cast<std::size_t>(i)];
            w.put(static_cast<float>(p.x)).put(static_cast<float>(p.y));
            w.put(static_cast<float>(p.intensity)).put(static_cast<float>(p.snr));
        } else {
            // Padding has NaN positions, which indexSpotArrays skips when records come back from
            // Python.
            w.put(nan).put(nan).put(0.0f).put(0.0f);
        }
    }
}

// The patterns are read before max_spots is checked, and the output takes the patterns' leading
// shape.
py::array findSpots(py::object patterns, py::object maxSpotsArg) {
    const PatternArray input(patterns, "patterns");
    const int maxSpots = static_cast<int>(wholeArgument(maxSpotsArg, "max_spots", 0, kMaxSpotsLimit));
    const py::dtype type = spotsDtype(maxSpots);
    py::array out(type, input.leadingShape());
    char* records = static_cast<char*>(out.mutable_data());
    const auto size = static_cast<std::size_t>(type.itemsize());
    forEachFinding(input, [&](std::size_t i, const SpotFinding& found) {
        writeSpots(records + i * size, found, maxSpots);
    });
    return out;
}

// Every argument is converted before any work, so a bad value raises while the GIL is still held.
py::array indexPatterns(py::object patterns, py::object crystalArg, py::object mag,
                        py::object cconst, py::object wavelength, py::object rerror,
                        py::object hklmax) {
    const PatternArray input(patterns, "patterns");
    const Crystal crystal = crystalArgument(crystalArg);
    const PatternIndexOptions options = indexOptions(mag, cconst, wavelength, rerror, hklmax);
    const py::dtype type = indexDtype();
    py::array out(type, input.leadingShape());
    char* records = static_cast<char*>(out.mutable_data());
    const auto size = static_cast<std::size_t>(type.itemsize());
    // Built once and used by the lambda for every pattern in turn, on this thread only.
    PatternIndexer indexer(crystal, options);
    forEachFinding(input, [&](std::size_t i, const SpotFinding& found) {
        writeIndex(records + i * size, indexer.index(found));
    });
    return out;
}

// index_spots with the records taken apart by the Python side: centres
// [N, 2], counts [N] and spots [N, M, 4] (x, y, intensity, snr).
py::array indexSpotArrays(py::array_t<double, py::array::c_style | py::array::forcecast> centers,
                          py::array_t<int64_t, py::array::c_style | py::array::forcecast> counts,
                          py::array_t<double, py::array::c_style | py::array::forcecast> spots,
                          py::object crystalArg, py::object mag, py::object cconst,
                          py::object wavelength, py::object rerror, py::object hklmax) {
    // forcecast with c_style lets pybind11 convert each input to a contiguous double or int64
    // array, so the flat indexing below is valid.
    const Crystal crystal = crystalArgument(crystalArg);
    const PatternIndexOptions options = indexOptions(mag, cconst, wavelength, rerror, hklmax);
    if (centers.ndim() != 2 || centers.shape(1) != 2 || counts.ndim() != 1 ||
        spots.ndim() != 3 || spots.shape(2) != 4 || counts.shape(0) != centers.shape(0) ||
        spots.shape(0) != centers.shape(0))
        refuse("spots: the records do not hold a centre, a count and spots each");
    // m may be 0, which leaves every pattern with no spots.
    const auto n = static_cast<std::size_t>(centers.shape(0));
    const auto m = static_cast<std::size_t>(spots.shape(1));
    const py::dtype type = indexDtype();
    py::array out(type, std::vector<py::ssize_t>{static_cast<py::ssize_t>(n)});
    char* records = static_cast<char*>(out.mutable_data());
    const auto size = static_cast<std::size_t>(type.itemsize());
    const double* c = centers.data();
    const int64_t* k = counts.data();
    const double* s = spots.data();
    {
        py::gil_scoped_release released;
        // Built after the GIL is released. The single SpotFinding is reused, and its spots are
        // cleared for each pattern.
        PatternIndexer indexer(crystal, options);
        SpotFinding p;
        for (std::size_t i = 0; i < n; ++i) {
            // A centre counts only when both coordinates are finite, which matches the NaN that
            // writeSpots uses for a missing beam.
            p.hasCenter = std::isfinite(c[2 * i]) && std::isfinite(c[2 * i + 1]);
            p.centerX = c[2 * i];
            p.centerY = c[2 * i + 1];
            p.spots.clear();
            // Clamping keeps a bad count inside this pattern's row of spots: with m 64, a count of
            // 70 becomes 64 and a count of -1 becomes 0.
            const std::size_t count = static_cast<std::size_t>(std::clamp<int64_t>(k[i], 0, static_cast<int64_t>(m)));
            for (std::size_t j = 0; j < count; ++j) {
                // Spot j of pattern i starts at element (i*m + j)*4; for i 2, m 64 and j 5 that is
                // element 532.
                const double* q = s + (i * m + j) * 4;
                // Padding slots and any spot with a non-finite position are dropped.
                if (std::isfinite(q[0]) && std::isfinite(q[1]))
                    p.spots.push_back(FoundSpot{q[0], q[1], q[2], q[3]});
            }
            writeIndex(records + i * size, indexer.index(p));
        }
    }
    return out;
}

// Fills PatternInput from the arguments and runs PatternDisp without the GIL. It turns the two
// refusal statuses into Python errors and writes one record per simulated spot.
py::array simulate(py::object crystalArg, py::object zoneArg, py::object wavelength,
                   py::object cconst, py::object rotate, py::object area, py::object smax) {
    PatternInput in;
    in.crystal = crystalArgument(crystalArg);
    const std::array<double, 3> zone = tripleArgument(zoneArg, "zone");
    // An all-zero zone is refused before any work.
    if (zone[0] == 0 && zone[1] == 0 && zone[2] == 0) refuse("zone: must not be 0, 0, 0");
    in.U = toSingle(zone[0]);
    in.V = toSingle(zone[1]);
    in.W = toSingle(zone[2]);
    in.Ramda = toSingle(positiveArgument(wavelength, "wavelength"));
    in.Cconst = toSingle(positiveArgument(cconst, "cconst"));
    // Computed from the already narrowed single-precision values.
    in.Clength = in.Cconst / in.Ramda;
    // Degrees times 3.14159 / 180, so a rotate of 90 gives 1.570795.
    in.Rangle = toSingle(realArgument(rotate, "rotate") / 180 * 3.14159);
    // Half the picture width: the default area of 40.8 gives 20.4.
    in.DispMax = toSingle(positiveArgument(area, "area") / 2);
    in.Smax = toSingle(positiveArgument(smax, "smax"));
    PatternResult result;
    {
        py::gil_scoped_release released;
        // The GIL is back before refuse below can raise.
        result = PatternDisp(in, PatternOptions{});
    }
    if (result.status == PatternStatus::TooLarge) refuse(result.notice);
    if (result.status == PatternStatus::NoPattern)
        refuse("simulate: no pattern for these values (a length or constant is 0 or not finite)");
    const py::dtype type = simulationDtype();
    py::array out(type, std::vector<py::ssize_t>{static_cast<py::ssize_t>(result.spots.size())});
    char* records = static_cast<char*>(out.mutable_data());
    const auto size = static_cast<std::size_t>(type.itemsize());
    // Same order as simulationDtype. N is rounded to the nearest integer for laue_zone, and
    // extinct becomes the one-byte forbidden flag.
    for (std::size_t i = 0; i < result.spots.size(); ++i) {
        const PatternSpot& s = result.spots[i];
        RecordWriter(records + i * size)
            .put(s.h)
            .put(s.k)
            .put(s.l)
            .put(s.x)
            .put(s.y)
            .put(s.s)
            .put(static_cast<int32_t>(std::lround(s.N)))
            .put(static_cast<bool>(s.extinct));
    }
    return out;
}

}  // namespace

// The dtype constants are built once, when the module is bound.
void bindScan(py::module_& m) {
    m.attr("INDEX_DTYPE") = indexDtype();
    m.attr("SIMULATION_DTYPE") = simulationDtype();
    // Checks max_spots with the same bounds as find_spots, so the returned dtype matches
    // find_spots' records for the same value.
    m.def("spots_dtype", [](py::object n) {
        return spotsDtype(static_cast<int>(wholeArgument(n, "max_spots", 0, kMaxSpotsLimit)));
    }, py::arg("max_spots") = 64, "The record of find_spots with room for max_spots spots.");
    m.def("find_spots", &findSpots, py::arg("patterns"), py::kw_only(),
          py::arg("max_spots") = 64,
          R"(The direct beam and the spots of each pattern of an array [..., H, W].

The recordings' spot finder on the patterns' own values: each ring about the
beam gives the background (its median) and the noise (its median absolute
deviation); a saturated beam is centred on its plateau. One record per
pattern: center (x, y in pixels, x right, y down; NaN when no direct beam
stands out), count, and spots (x, y, intensity above the background, snr:
the intensity over its noise), nearest the centre first, padded to
max_spots.)");
    m.def("index_patterns", &indexPatterns, py::arg("patterns"), py::arg("crystal"),
          py::kw_only(), py::arg("mag"), py::arg("cconst") = py::none(),
          py::arg("wavelength") = 0.0251, py::arg("rerror") = 10, py::arg("hklmax") = 3,
          R"(Finds the spots of each pattern of [..., H, W] and indexes them.

mag: mm on the film per pixel; cconst: camera constant (mm A), fitted per
solution when None. One INDEX_DTYPE record per pattern: status (0 indexed,
1 no spots, 2 no solution), center, zone, g1, g2, angle (degrees), dev_abs,
dev_sim, fit_error (px), cconst, n_solutions, n_families.)");
    // Takes the centres, counts and spots as separate arrays, with the same indexing keywords and
    // defaults as index_patterns.
    m.def("_index_spot_arrays", &indexSpotArrays, py::arg("centers"), py::arg("counts"),
          py::arg("spots"), py::arg("crystal"), py::kw_only(), py::arg("mag"),
          py::arg("cconst") = py::none(), py::arg("wavelength") = 0.0251,
          py::arg("rerror") = 10, py::arg("hklmax") = 3);
    m.def("simulate", &simulate, py::arg("crystal"), py::arg("zone"), py::kw_only(),
          py::arg("wavelength"), py::arg("cconst"), py::arg("rotate") = 0,
          py::arg("area") = 40.8, py::arg("smax") = 0.02,
          R"(The simulated spots of zone axis [u v w]: h, k, l, x, y (mm on the film,
x right, y up), excitation_error (1/A), laue_zone and forbidden.
rotate turns the pattern (degrees); area is the picture's width (mm).)");
}

}  // namespace quarlo::python
