#include "tools/cif_file.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>

#include <gemmi/cif.hpp>
#include <gemmi/numb.hpp>
#include <gemmi/symmetry.hpp>

#include "common/input_file.hpp"
#include "crystal/crystal_settings.hpp"
#include "crystal/reflection_conditions.hpp"
#include "crystal/reflection_enumerator.hpp"
#include "tools/cif_atoms.hpp"

namespace quarlo {
namespace {

namespace cif = gemmi::cif;

constexpr const char* kCellTags[6] = {"_cell_length_a",    "_cell_length_b",
                                      "_cell_length_c",    "_cell_angle_alpha",
                                      "_cell_angle_beta",  "_cell_angle_gamma"};

// The first of `tags` that the block holds with a value, or nothing.
const std::string* firstValue(const cif::Block& block, std::initializer_list<const char*> tags) {
    for (const char* tag : tags) {
        const std::string* value = block.find_value(tag);
        if (value && !cif::is_null(*value)) return value;
    }
    return nullptr;
}

// The space group of the block: by its number, else by its Hermann-Mauguin
// symbol (which also names a non-standard setting). A symbol wins over the
// number when both are given, since only the symbol tells the setting.
const gemmi::SpaceGroup* spaceGroupOf(const cif::Block& block, double alpha, double gamma) {
    if (const std::string* symbol =
            firstValue(block, {"_space_group_name_H-M_alt", "_symmetry_space_group_name_H-M"})) {
        if (const gemmi::SpaceGroup* sg =
                gemmi::find_spacegroup_by_name(cif::as_string(*symbol), alpha, gamma))
            return sg;
    }
    if (const std::string* number =
            firstValue(block, {"_space_group_IT_number", "_symmetry_Int_Tables_number"})) {
        const double n = cif::as_number(*number);
        if (n >= 1 && n <= 230 && n == std::floor(n)) {
            try {
                return &gemmi::get_spacegroup_reference_setting(static_cast<int>(n));
            } catch (const std::exception&) {
                return nullptr;
            }
        }
    }
    return nullptr;
}

// Whether the program's reflection tests with `lattice` and `axisSet` forbid
// exactly the reflections the space group's operations forbid.
bool sameAbsences(const gemmi::GroupOps& ops, char lattice, std::string_view axisSet,
                  int16_t number) {
    ReflectionEnumeration box;  // every reflection, the absent ones too
    box.h = box.k = box.l = 6;
    return forEachReflection(box, [&](int16_t h, int16_t k, int16_t l) {
        const Hkl standard = AxisSetIndices(axisSet, h, k, l);
        const bool ours = LatticeExtinction(lattice, RhombohedralForm::Obverse, h, k, l) != 0 ||
                          Extinction(standard.h, standard.k, standard.l, number) != 0;
        return ours == ops.is_systematically_absent({h, k, l});
    });
}

// A CIF that holds more is no structure's description: the limit keeps the
// parse within a second or two and a few hundred MB.
constexpr std::uint64_t kMaxCifBytes = std::uint64_t{64} << 20;

}  // namespace

std::string blockSummary(const std::vector<std::string>& blocks) {
    constexpr std::size_t kNamed = 5;
    const std::size_t named = blocks.size() <= kNamed + 1 ? blocks.size() : kNamed;
    std::string text;
    for (std::size_t i = 0; i < named; ++i) text += (text.empty() ? "" : ", ") + blocks[i];
    if (named < blocks.size()) text += " and " + std::to_string(blocks.size() - named) + " more";
    return text;
}

namespace {

// The file's CIF document, or why it has none: only a regular file is read
// (never a pipe to wait on), and a byte-order mark, as some editors write
// it, is not part of the CIF.
std::optional<cif::Document> readCifDocument(const std::filesystem::path& path,
                                             std::string& error) {
    const std::string file = path.string();
    const FileContents contents = readRegularFile(path, kMaxCifBytes);
    if (!contents.bytes) {
        error = contents.error;
        return std::nullopt;
    }
    std::string_view text = *contents.bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    try {
        return cif::read_memory(text.data(), text.size(), file.c_str());
    } catch (const std::exception& e) {
        error = file + " cannot be read as CIF: " + e.what();
        return std::nullopt;
    }
}

// The block named `blockName`, or the only one when no name is given.
const cif::Block* chooseBlock(const cif::Document& doc, std::string_view blockName,
                              const std::string& file, CifReadResult& result) {
    if (doc.blocks.empty()) {
        result.error = file + " holds no data block";
        return nullptr;
    }
    if (blockName.empty()) {
        if (doc.blocks.size() == 1) return &doc.blocks.front();
        result.error = file + " holds " + std::to_string(doc.blocks.size()) + " data blocks (" +
                       blockSummary(result.blocks) + "); name the one to read";
        return nullptr;
    }
    for (const cif::Block& candidate : doc.blocks)
        if (candidate.name == blockName) return &candidate;
    result.error = file + " has no data block " + std::string(blockName) + " (it has " +
                   blockSummary(result.blocks) + ")";
    return nullptr;
}

// The six cell constants of the block; `missing` names those absent or unusable.
std::array<double, 6> readCell(const cif::Block& block, std::string& missing) {
    std::array<double, 6> cell{};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string* value = firstValue(block, {kCellTags[i]});
        const double number = value ? cif::as_number(*value) : NAN;
        if (!std::isfinite(number) || number <= 0)
            missing += (missing.empty() ? "" : ", ") + std::string(kCellTags[i]);
        else
            cell[i] = number;
    }
    return cell;
}

// The lattice letter of the group's setting and the axis setting whose
// conditions, applied to the indices as the file's axes give them, are the
// group's own; false when no axis setting gives them.
bool matchAxisSetting(const gemmi::SpaceGroup& sg, CellFileData& data) {
    const gemmi::GroupOps ops = sg.operations();
    const char letter = sg.centring_type();
    if (!isLatticeLetter(letter)) return false;
    for (const std::string_view code : kAxisSettings) {
        if (sameAbsences(ops, letter, code, data.sgNo)) {
            data.lattice = letter;
            data.axisSet = std::string(code);
            return true;
        }
    }
    return false;
}

}  // namespace

CifReadResult readCifFile(const std::filesystem::path& path, std::string_view blockName) {
    CifReadResult result;
    const std::string file = path.string();
    const std::optional<cif::Document> doc = readCifDocument(path, result.error);
    if (!doc) return result;
    for (const cif::Block& block : doc->blocks) result.blocks.push_back(block.name);
    const cif::Block* block = chooseBlock(*doc, blockName, file, result);
    if (!block) return result;
    result.blockName = block->name;
    const std::string where = file + ", block " + block->name;

    CellFileData data;
    std::string missing;
    data.cell = readCell(*block, missing);
    if (!missing.empty()) {
        result.error = where + ": no usable cell (" + missing + ")";
        return result;
    }
    const gemmi::SpaceGroup* sg = spaceGroupOf(*block, data.cell[3], data.cell[5]);
    if (!sg) {
        result.error = where +
                       ": no known space group (neither _space_group_IT_number nor a "
                       "Hermann-Mauguin symbol that names one)";
        return result;
    }
    data.sgNo = static_cast<int16_t>(sg->number);
    if (!matchAxisSetting(*sg, data)) {
        result.error = where + ": the setting " + sg->xhm() + " of space group " +
                       std::to_string(sg->number) +
                       " is none of the six axis settings; transform the cell to a standard "
                       "setting";
        return result;
    }
    result.data = data;
    CifAtomsResult atoms = readCifAtoms(*block, *sg, data.cell, path.filename().string());
    result.atoms = std::move(atoms.atoms);
    result.atomsNote = std::move(atoms.note);
    return result;
}

}  // namespace quarlo
