/*
 * Loads each .cell file in the examples folder and requires that it reads without error. It also
 * checks that formatCellFile gives back exactly the stored bytes, that the lattice letter is the
 * first letter of the space group symbol, and that setCell accepts the cell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "crystal/cell_metric.hpp"
#include "crystal/main_state.hpp"
#include "crystal/space_groups.hpp"
#include "tools/cell_file.hpp"

namespace quarlo {
namespace {

std::vector<std::filesystem::path> exampleFiles() {
    std::vector<std::filesystem::path> files;
    // directory_iterator order is unspecified; sorting keeps failure traces in a stable order.
    for (const auto& entry : std::filesystem::directory_iterator(QUARLO_EXAMPLES_DIR))
        if (entry.path().extension() == ".cell") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ExampleCrystals, EveryFileLoadsAsTheProgramWritesIt) {
    const std::vector<std::filesystem::path> files = exampleFiles();
    // A fixed count, so adding or removing an example file needs this number changed.
    EXPECT_EQ(files.size(), 10u);
    for (const std::filesystem::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        const CellFileReadResult read = readCellFile(path);
        ASSERT_TRUE(read.data.has_value()) << read.error;
        const CellFileData& data = *read.data;

        // Binary mode keeps line endings as stored, so the byte comparison sees them too.
        std::ifstream in(path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(text, formatCellFile(data)) << "not in the saved form";

        // The lattice letter is the group's own, and the cell has a volume.
        ASSERT_TRUE(isSpaceGroupNumber(data.sgNo));
        // The symbol's first character is its lattice letter.
        EXPECT_EQ(data.lattice, spaceGroupSymbol(data.sgNo)[0]);
        MainState s;
        EXPECT_TRUE(setCell(s, data.cell));
    }
}

}  // namespace
}  // namespace quarlo
