/*
 * Builds the Crystal and the Microscope a command works on from its parsed options.
 * crystalFromOptions runs in a fixed order: the cell file or CIF supplies the lattice, space
 * group, axis setting and cell; applySymmetryOptions then overwrites whichever of the first three
 * are given; applyCell comes last and sets the cell from --cell or else from the file.
 * microscopeFromOptions starts from kDefaultMicroscope and derives the camera length from the
 * camera constant and the wavelength. Every refusal is a CommandError that names the option
 * concerned.
 */
#include "cli/crystal_options.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "cli/invocation.hpp"
#include "crystal/cell_metric.hpp"
#include "crystal/crystal_settings.hpp"
#include "crystal/space_groups.hpp"
#include "tools/cell_file.hpp"
#include "tools/cif_file.hpp"

namespace quarlo {
namespace {

constexpr std::string_view kNoReciprocalCell =
    "gives no reciprocal cell (its angles admit no volume, or a derived value is not finite)";

// Joins the names of `list`'s items with single spaces for the error messages: the letters P and A
// give "P A".
template <typename List, typename Name>
std::string listed(const List& list, Name name) {
    std::string text;
    for (const auto& item : list) text += (text.empty() ? "" : " ") + std::string(name(item));
    return text;
}

// The crystal of --cell-file or --cif, when one is given; the CIF's atoms
// go to `atoms` when no option changes its crystal.
std::optional<CellFileData> crystalFile(const Invocation& inv, CrystalAtoms* atoms) {
    const ParsedValue* cellFile = inv.find("--cell-file");
    const ParsedValue* cif = inv.find("--cif");
    const ParsedValue* block = inv.find("--block");
    // The two files are refused together, and --block alone is refused because only a CIF has data
    // blocks.
    if (cellFile && cif) throw CommandError("give one of --cell-file, --cif");
    if (block && !cif) throw CommandError("--block: names a data block of the --cif file");
    if (cellFile) {
        const CellFileReadResult file = readCellFile(cellFile->text);
        if (!file.data) throw CommandError("--cell-file: " + file.error);
        return file.data;
    }
    if (cif) {
        const CifReadResult file = readCifFile(cif->text, block ? block->text : "");
        // When the file holds several blocks and no --block was given, the error suggests adding
        // one.
        if (!file.data)
            throw CommandError("--cif: " + file.error +
                               (file.blocks.size() > 1 && !block ? " with --block" : ""));
        // Any of these options makes the crystal differ from the CIF's, so its atoms are not
        // handed over and `atoms` keeps what it held.
        const bool ownCrystal =
            !inv.has("--cell") && !inv.has("--sg") && !inv.has("--lattice") && !inv.has("--axis");
        if (atoms && ownCrystal) *atoms = file.atoms;
        return file.data;
    }
    return std::nullopt;
}

// --sg, --lattice and --axis over what `crystal` holds.
void applySymmetryOptions(const Invocation& inv, Crystal& crystal) {
    if (const ParsedValue* sg = inv.find("--sg")) {
        // --sg also resets the lattice to the first letter of the group's symbol; --lattice is
        // read next and overrides that letter.
        crystal.sgNo = static_cast<int16_t>(sg->whole());
        crystal.lattice = spaceGroupSymbol(crystal.sgNo)[0];
    }
    if (const ParsedValue* lattice = inv.find("--lattice")) {
        if (lattice->text.size() != 1 || !isLatticeLetter(lattice->text[0]))
            throw CommandError("--lattice: expected one of " +
                               listed(kLatticeLetters, [](char c) { return std::string(1, c); }) +
                               ", got '" + lattice->text + "'");
        crystal.lattice = lattice->text[0];
    }
    if (const ParsedValue* axis = inv.find("--axis")) {
        if (!isAxisSetting(axis->text))
            throw CommandError("--axis: expected one of " +
                               listed(kAxisSettings, [](std::string_view s) { return s; }) +
                               ", got '" + axis->text + "'");
        crystal.axisSet = axis->text;
    }
}

// The cell of --cell, else of the file; `needsCell` refuses a crystal without one.
void applyCell(const Invocation& inv, const std::optional<std::array<double, 6>>& fileCell,
               bool needsCell, Crystal& crystal) {
    if (const ParsedValue* cell = inv.find("--cell")) {
        const std::vector<double>& c = cell->numbers;
        // A zero anywhere among the given numbers is refused before setCell is tried.
        if (std::find(c.begin(), c.end(), 0.0) != c.end())
            throw CommandError("--cell: no constant may be 0, got '" + cell->text + "'");
        if (!setCell(crystal.cell, {c[0], c[1], c[2], c[3], c[4], c[5]}))
            throw CommandError("--cell: '" + cell->text + "' " + std::string(kNoReciprocalCell));
    } else if (fileCell) {
        const ParsedValue* cif = inv.find("--cif");
        // A file cell that setCell rejects is refused only when the command needs a cell;
        // otherwise no error is raised.
        if (!setCell(crystal.cell, *fileCell) && needsCell)
            throw CommandError(std::string(cif ? "--cif: " : "--cell-file: ") +
                               (cif ? cif : inv.find("--cell-file"))->text + ": the file's cell " +
                               std::string(kNoReciprocalCell));
    } else if (needsCell) {
        throw CommandError(
            "--cell: a cell a,b,c,alpha,beta,gamma (or --cell-file, or --cif) is needed");
    }
}

}  // namespace

Crystal crystalFromOptions(const Invocation& inv, bool needsCell, CrystalAtoms* atoms) {
    Crystal crystal;
    std::optional<std::array<double, 6>> fileCell;
    if (const std::optional<CellFileData> file = crystalFile(inv, atoms)) {
        // The file's values are copied first, so the explicit options applied next win over them.
        crystal.lattice = file->lattice;
        crystal.sgNo = file->sgNo;
        crystal.axisSet = file->axisSet;
        fileCell = file->cell;
    }
    applySymmetryOptions(inv, crystal);
    applyCell(inv, fileCell, needsCell, crystal);
    return crystal;
}

Microscope microscopeFromOptions(const Invocation& inv) {
    Microscope m = kDefaultMicroscope;
    m.Ramda = inv.single("--lambda", m.Ramda);
    const ParsedValue* cc = inv.find("--cc");
    const ParsedValue* length = inv.find("--camera-length");
    if (cc && length) throw CommandError("give one of --cc, --camera-length");
    if (cc) m.Cconst = cc->single();
    // --camera-length becomes a camera constant through the wavelength: at the default 0.0251 A,
    // 800 mm gives 20.08 mm A.
    if (length) m.Cconst = m.Ramda * length->single();
    // A zero wavelength gives a camera length of 0 rather than a division by zero.
    m.Clength = m.Ramda != 0 ? m.Cconst / m.Ramda : 0;
    // The message names --camera-length when that option was given, else --cc.
    if (!std::isfinite(m.Cconst) || !std::isfinite(m.Clength))
        throw CommandError(std::string(length ? "--camera-length" : "--cc") +
                           ": the camera constant and camera length are not both finite");
    return m;
}

}  // namespace quarlo
