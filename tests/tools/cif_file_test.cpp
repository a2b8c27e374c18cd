/*
 * Checks how readCifFile turns a CIF data block into a cell, a lattice letter, a space group
 * number and an axis setting, and what it reports when it cannot. Each test writes its text
 * through write into a per-test temporary folder and reads it with readCifFile, sometimes naming a
 * block. It then compares the result's data, error, blockName or blocks. Cases cover the shipped
 * examples, space group tags and non-standard settings, missing values, choosing a block, paths
 * that are not regular files, a leading byte order mark and the summary of long block lists.
 */
#include "tools/cif_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace quarlo {
namespace {

class CifFile : public testing::Test {
  protected:
    void SetUp() override {
        // Named after the test, so each test has its own folder for TearDown to remove.
        folder_ = std::filesystem::temp_directory_path() /
                  ("quarlo_cif_" + std::string(testing::UnitTest::GetInstance()
                                                   ->current_test_info()
                                                   ->name()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Writing an existing name replaces the file, so the loops below reuse one name for every
    // case.
    std::filesystem::path write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path) << text;
        return path;
    }

    // Only a, b, c and beta vary; alpha and gamma stay 90, so the cells are orthogonal or
    // monoclinic with b unique.
    static std::string cell(const char* a, const char* b, const char* c, const char* beta) {
        return std::string("_cell_length_a ") + a + "\n_cell_length_b " + b +
               "\n_cell_length_c " + c + "\n_cell_angle_alpha 90\n_cell_angle_beta " + beta +
               "\n_cell_angle_gamma 90\n";
    }

    std::filesystem::path folder_;
};

TEST_F(CifFile, TheExamplesGiveTheirCrystals) {
    // QUARLO_EXAMPLES_DIR is a macro naming the folder of example crystals.
    const std::filesystem::path examples = QUARLO_EXAMPLES_DIR;
    struct Case {
        const char* file;
        CellFileData expected;
    };
    // Each expected value holds the six cell parameters, the lattice letter, the space group
    // number and the axis setting.
    const Case cases[] = {
        {"silicon.cif", {{5.43102, 5.43102, 5.43102, 90, 90, 90}, 'F', 227, "abc"}},
        // Standard uncertainties in brackets are not part of the value.
        {"rutile.cif", {{4.5937, 4.5937, 2.9587, 90, 90, 90}, 'P', 136, "abc"}},
        {"zirconia_monoclinic.cif", {{5.1505, 5.2116, 5.3173, 90, 99.23, 90}, 'P', 14, "abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const CifReadResult read = readCifFile(examples / c.file);
        ASSERT_TRUE(read.data) << read.error;
        EXPECT_EQ(*read.data, c.expected);
    }
}

// A non-standard setting is read as the axis setting whose reflection
// conditions are the file's; the number alone means the standard setting.
TEST_F(CifFile, SettingsAndNumbers) {
    struct Case {
        const char* name;
        std::string groupTags;
        char lattice;
        int16_t number;
        const char* axisSet;
    };
    // A null axisSet means the setting is not compared; such a case may also be refused outright.
    const Case cases[] = {
        {"number only", "_space_group_IT_number 62\n", 'P', 62, "abc"},
        {"old number tag", "_symmetry_Int_Tables_number 225\n", 'F', 225, "abc"},
        {"standard symbol", "_space_group_name_H-M_alt 'P n m a'\n", 'P', 62, "abc"},
        {"Pbnm, the setting cab of Pnma", "_space_group_name_H-M_alt 'P b n m'\n", 'P',
         62, "cab"},
        {"Pmnb, the setting ba-c of Pnma", "_space_group_name_H-M_alt 'P m n b'\n", 'P',
         62, "ba-c"},
        {"P21/n, unique axis b", "_space_group_name_H-M_alt 'P 1 21/n 1'\n", 'P', 14, nullptr},
        {"A-centred setting of Cmcm", "_space_group_name_H-M_alt 'A m m a'\n", 'A', 63, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case shares the orthogonal 5, 6, 7 cell and differs only in its space group tags.
        const CifReadResult read =
            readCifFile(write("x.cif", "data_x\n" + cell("5", "6", "7", "90") + c.groupTags));
        // Only a case with a null axisSet may end up here, and its error must then mention axis
        // settings.
        if (!read.data) {
            // A setting no axis setting reproduces is refused, and says so.
            EXPECT_EQ(c.axisSet, nullptr) << read.error;
            EXPECT_NE(read.error.find("axis settings"), std::string::npos) << read.error;
            continue;
        }
        EXPECT_EQ(read.data->lattice, c.lattice);
        EXPECT_EQ(read.data->sgNo, c.number);
        if (c.axisSet) {
            EXPECT_EQ(read.data->axisSet, c.axisSet);
        }
    }
}

TEST_F(CifFile, WhatIsMissingIsSaid) {
    const std::string group = "_space_group_IT_number 14\n";
    struct Case {
        const char* name;
        std::string text;
        std::string block;
        const char* said;
    };
    // An empty block name reads the file without naming a block.
    const Case cases[] = {
        {"not CIF", "this is not a CIF file\n", "", "cannot be read as CIF"},
        {"no block", "# only a comment\n", "", "no data block"},
        {"b missing", "data_x\n_cell_length_a 5\n_cell_length_c 7\n_cell_angle_alpha 90\n"
                      "_cell_angle_beta 90\n_cell_angle_gamma 90\n" + group,
         "", "_cell_length_b"},
        {"unknown cell value", "data_x\n" + cell("?", "6", "7", "90") + group, "",
         "_cell_length_a"},
        {"no group", "data_x\n" + cell("5", "6", "7", "90"), "", "no known space group"},
        {"unknown symbol", "data_x\n" + cell("5", "6", "7", "90") +
                               "_space_group_name_H-M_alt 'Q 9 9 9'\n",
         "", "no known space group"},
        {"two blocks", "data_a\n" + cell("5", "6", "7", "90") + group + "data_b\n" +
                           cell("5", "6", "7", "90") + group,
         "", "a, b"},
        {"block not there", "data_a\n" + cell("5", "6", "7", "90") + group, "zz",
         "no data block zz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = write("m.cif", c.text);
        const CifReadResult read = readCifFile(path, c.block);
        EXPECT_FALSE(read.data);
        // Every message contains the path, so the user sees which file failed.
        EXPECT_NE(read.error.find(path.string()), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.said), std::string::npos) << read.error;
    }
    // A path that does not exist gives no data either.
    EXPECT_FALSE(readCifFile(folder_ / "absent.cif").data);
}

TEST_F(CifFile, ANamedBlockIsRead) {
    // The second block has beta 95 and group 15, whose lattice letter is C.
    const std::filesystem::path path =
        write("two.cif", "data_first\n" + cell("5", "6", "7", "90") +
                             "_space_group_IT_number 14\ndata_second\n" +
                             cell("8", "9", "10", "95") + "_space_group_IT_number 15\n");
    const CifReadResult read = readCifFile(path, "second");
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_EQ(read.blockName, "second");
    EXPECT_EQ(read.data->sgNo, 15);
    EXPECT_EQ(read.data->lattice, 'C');
    EXPECT_EQ(read.data->cell[0], 8);
    // blocks lists every data block name in file order, not just the one that was read.
    EXPECT_EQ(read.blocks, (std::vector<std::string>{"first", "second"}));
}

// Only regular files are read (a named pipe would block for ever), and the
// message says what the path is.
TEST_F(CifFile, WhatIsNotAFileIsNamed) {
    const std::filesystem::path fifo = folder_ / "pipe.cif";
    // mkfifo makes a named pipe; readCifFile must report it by kind rather than read from it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(readCifFile(fifo).error, fifo.string() + ": is a named pipe (FIFO), not a file");
    EXPECT_EQ(readCifFile(folder_).error, folder_.string() + ": is a folder, not a file");
}

TEST_F(CifFile, AByteOrderMarkIsNotPartOfTheFile) {
    // The three leading bytes are the UTF-8 byte order mark; the block name x must still be found
    // after them.
    const CifReadResult read = readCifFile(
        write("bom.cif", "\xEF\xBB\xBF" "data_x\n" + cell("5", "6", "7", "90") +
                             "_space_group_IT_number 14\n"));
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_EQ(read.blockName, "x");
}

// Many blocks: a few are named, with the count, never a line of thousands.
TEST_F(CifFile, ManyBlocksAreSummed) {
    std::string text;
    // Each block holds only a cell length, so this checks that the many-blocks error comes before
    // any block is checked for completeness.
    for (int i = 0; i < 1000; ++i) text += "data_b" + std::to_string(i) + "\n_cell_length_a 5\n";
    const std::filesystem::path path = write("many.cif", text);
    EXPECT_EQ(readCifFile(path).error,
              path.string() + " holds 1000 data blocks (b0, b1, b2, b3, b4 and 995 more); "
                              "name the one to read");
    EXPECT_EQ(readCifFile(path, "zz").error,
              path.string() + " has no data block zz (it has b0, b1, b2, b3, b4 and 995 more)");
    // Up to six names are listed whole; from seven on, five are shown and the rest are counted.
    EXPECT_EQ(blockSummary({"a", "b", "c", "d", "e", "f"}), "a, b, c, d, e, f");
    EXPECT_EQ(blockSummary({"a", "b", "c", "d", "e", "f", "g"}), "a, b, c, d, e and 2 more");
}

}  // namespace
}  // namespace quarlo
