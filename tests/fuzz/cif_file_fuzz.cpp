// The CIF reader: any file gives either a crystal (six finite positive cell
// values, a space group from 1 to 230, a lattice letter and one of the six
// axis settings, from a block the file holds) or one line naming the file;
// never a crash, an exception or a wait. A file of several blocks is read
// again with its last block named.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "crystal/crystal_settings.hpp"
#include "fuzz_check.hpp"
#include "sandbox.hpp"
#include "tools/cif_file.hpp"

namespace {

using namespace quarlo;

void check(const std::filesystem::path& file, const CifReadResult& read) {
    if (!read.data) {
        FUZZ_CHECK(read.error.starts_with(file.string()), read.error);
        FUZZ_CHECK(read.error.find('\n') == std::string::npos, read.error);
        return;
    }
    FUZZ_CHECK(read.error.empty(), read.error);
    const CellFileData& d = *read.data;
    for (const double value : d.cell)
        FUZZ_CHECK(std::isfinite(value) && value > 0, std::to_string(value));
    FUZZ_CHECK(d.sgNo >= 1 && d.sgNo <= 230, std::to_string(d.sgNo));
    FUZZ_CHECK(isLatticeLetter(d.lattice), std::string(1, d.lattice));
    FUZZ_CHECK(std::find(kAxisSettings.begin(), kAxisSettings.end(), d.axisSet) !=
                   kAxisSettings.end(),
               d.axisSet);
    FUZZ_CHECK(std::find(read.blocks.begin(), read.blocks.end(), read.blockName) != read.blocks.end(),
               read.blockName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quarlo::fuzz;
    emptySandbox();
    const std::filesystem::path file = sandbox() / "in.cif";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const CifReadResult read = readCifFile(file);
    check(file, read);
    if (read.blocks.size() > 1) {
        FUZZ_CHECK(!read.data, "a crystal from a file of several blocks, none named");
        const CifReadResult named = readCifFile(file, read.blocks.back());
        check(file, named);
        FUZZ_CHECK(named.blocks == read.blocks, "the blocks differ between two reads");
    }
    return 0;
}
