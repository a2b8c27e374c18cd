#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crystal/crystal_atoms.hpp"
#include "tools/cell_file.hpp"

namespace quarlo {

// The crystal of a CIF (a structure from a database or a refinement): the
// cell, the space-group number, the lattice letter and, for a non-standard
// setting, the axis setting whose reflection conditions are the file's.
struct CifReadResult {
    std::optional<CellFileData> data;
    std::string blockName;             // the data block read
    std::vector<std::string> blocks;   // every data block of the file, in order
    std::string error;                 // what is missing, naming the file
    // The atom sites with the group's operations, when the block has usable
    // ones; else no sites, and atomsNote says why when the block has some.
    CrystalAtoms atoms;
    std::string atomsNote;
};

// Reads the data block `block` of a CIF, or its only block when `block` is
// empty. Refused, with a message that says what is missing: a file that is
// not CIF, several blocks and no block named, a block without all six cell
// constants, a space group given neither by number nor by a symbol that is
// known, or a setting that none of the six axis settings reproduces. Atom
// sites that cannot be used leave the crystal read, without atoms.
CifReadResult readCifFile(const std::filesystem::path& path, std::string_view block = {});

// The names of a file's data blocks for a message: all of a few, else the
// first five and how many more ("a, b, c, d, e and 995 more").
std::string blockSummary(const std::vector<std::string>& blocks);

}  // namespace quarlo
