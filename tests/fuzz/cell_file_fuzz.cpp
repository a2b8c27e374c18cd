// The cell-file reader and writer: any file is read; a crystal read is saved
// and read again, and must come back with the same values as far as the file
// keeps them (15 significant digits), unless the save refused with a message.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "common/number_text.hpp"
#include "fuzz_check.hpp"
#include "sandbox.hpp"
#include "tools/cell_file.hpp"

namespace {

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quarlo;
    using namespace quarlo::fuzz;
    emptySandbox();
    const std::filesystem::path file = sandbox() / "in.cell";
    const std::filesystem::path saved = sandbox() / "saved.cell";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                static_cast<std::streamsize>(size));

    const CellFileReadResult read = readCellFile(file);
    if (!read.data) {
        FUZZ_CHECK(read.error.starts_with(file.string() + ": "), read.error);
        return 0;
    }
    FUZZ_CHECK(read.error.empty(), read.error);
    const CellFileData& crystal = *read.data;

    const std::string error = writeCellFile(saved, crystal);
    if (!error.empty()) {
        // Only a value whose 15-digit text passes the largest double is refused.
        bool beyond = false;
        for (const double value : crystal.cell) beyond |= std::fabs(value) > 1.797693134862315e308;
        FUZZ_CHECK(beyond, error);
        FUZZ_CHECK(error.starts_with(saved.string() + ": not saved: "), error);
        FUZZ_CHECK(!std::filesystem::exists(saved), "a refused save left a file");
        return 0;
    }
    const CellFileReadResult again = readCellFile(saved);
    FUZZ_CHECK(again.data.has_value(), again.error);
    FUZZ_CHECK(contents(saved) == formatCellFile(*again.data), contents(saved));
    for (std::size_t i = 0; i < crystal.cell.size(); ++i)
        FUZZ_CHECK(plainText(again.data->cell[i]) == plainText(crystal.cell[i]),
                   plainText(crystal.cell[i]) + " came back as " + plainText(again.data->cell[i]));
    FUZZ_CHECK(again.data->lattice == crystal.lattice, formatCellFile(crystal));
    FUZZ_CHECK(again.data->sgNo == crystal.sgNo, formatCellFile(crystal));
    FUZZ_CHECK(again.data->axisSet == crystal.axisSet, formatCellFile(crystal));
    return 0;
}
