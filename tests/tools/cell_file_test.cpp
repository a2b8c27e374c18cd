/*
 * Tests the crystal cell file: the one-line layout from formatCellFile, round trips through
 * writeCellFile and readCellFile, the hand-written forms the reader accepts, and the exact message
 * for each malformed file. It also checks that a failed or refused save leaves the earlier file as
 * it was. Each fixture test works in a temporary directory of its own, removed on tear-down.
 */
#include "tools/cell_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "crystal/main_state.hpp"
#include "file_size_limit.hpp"

namespace quarlo {
namespace {

class CellFileTest : public testing::Test {
  protected:
    void SetUp() override {
        // The run's random seed and the test name keep each test's directory apart from other
        // tests and runs.
        dir_ = std::filesystem::temp_directory_path() /
               ("quarlo_cell_" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) +
                "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        path_ = dir_ / "crystal";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Binary mode, so CR and LF bytes reach the file exactly as written.
    void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    std::string contents() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path dir_;
    std::filesystem::path path_;
};

// Edges, angles, lattice letter, space-group number and axis setting, in the order the file lists
// them.
const CellFileData kGold{{4.08, 4.08, 4.08, 90, 90, 90}, 'F', 225, "abc"};

// Values are separated by commas, texts are quoted and the line ends in CR LF. The third case
// shows 15 significant digits (1/3 as 0.333333333333333), a whole number without a point (12) and
// the exponent form for 1e-5.
TEST(CellFileFormat, OneLineOfNineValues) {
    struct Case {
        CellFileData data;
        std::string line;
    };
    const Case cases[] = {
        {kGold, "4.08,4.08,4.08,90,90,90,\"F\",225,\"abc\"\r\n"},
        {{{5.1505, 5.2116, 5.3173, 90, 99.23, 90}, 'P', 14, "c-ba"},
         "5.1505,5.2116,5.3173,90,99.23,90,\"P\",14,\"c-ba\"\r\n"},
        // At most 15 significant digits; a zero before the point; exponent form
        // only for extreme magnitudes; no group chosen yet.
        {{{1.0 / 3, 0.5, 12.0, 1e-5, 123456789012345678.0, -0.25}, 'R', 0, "abc"},
         "0.333333333333333,0.5,12,1E-05,1.23456789012346E+17,-0.25,\"R\",0,\"abc\"\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatCellFile(c.data), c.line);
}

TEST_F(CellFileTest, SaveThenLoadGivesTheSameCrystal) {
    const CellFileData crystals[] = {
        kGold,
        {{5.1505, 5.2116, 5.3173, 90, 99.23, 90}, 'P', 14, "abc"},
        {{4.759, 4.759, 12.991, 90, 90, 120}, 'R', 167, "abc"},
        {{5.1, 6.2, 7.3, 81.25, 95.5, 102.125}, 'P', 2, "abc"},
        {{10.123456789012, 0.9876, 3, 90, 90, 90}, 'C', 63, "bca"},
        {{7.5, 8.25, 9, 90, 90, 90}, 'B', 0, "ba-c"},  // saved before choosing a group
        {{0, 0, 0, 0, 0, 0}, 'P', 0, "abc"},           // the state right after start-up
    };
    // Each crystal is saved and read back from the same path, so every pass overwrites the
    // previous one.
    for (const CellFileData& crystal : crystals) {
        SCOPED_TRACE(formatCellFile(crystal));
        // An empty string means the save succeeded.
        ASSERT_EQ(writeCellFile(path_, crystal), "");
        const CellFileReadResult read = readCellFile(path_);
        ASSERT_TRUE(read.data.has_value()) << read.error;
        EXPECT_EQ(*read.data, crystal);
        EXPECT_EQ(read.error, "");
    }
}

// cellFileData takes the nine values from the matching MainState fields, in the file's order.
TEST_F(CellFileTest, SavesTheCrystalOfTheState) {
    MainState s;
    s.CellA = 3.2094;
    s.CellB = 3.2094;
    s.CellC = 5.2108;
    s.CellAlpha = 90;
    s.CellBeta = 91;
    s.CellGamma = 120;
    s.Lattice = 'P';
    s.SGNo = 194;
    s.AxisSet = "cab";
    ASSERT_EQ(writeCellFile(path_, cellFileData(s)), "");
    EXPECT_EQ(contents(), "3.2094,3.2094,5.2108,90,91,120,\"P\",194,\"cab\"\r\n");
}

// Every form here must read as kGold, so only the layout varies: separators, quoting, line ends, a
// byte-order mark, number spellings and text after the ninth value.
TEST_F(CellFileTest, ReadsHandWrittenForms) {
    const std::pair<const char*, std::string> forms[] = {
        {"spaces after the commas", "4.08, 4.08, 4.08, 90, 90, 90, \"F\", 225, \"abc\"\r\n"},
        {"texts not quoted", "4.08, 4.08, 4.08, 90, 90, 90, F, 225, abc\r\n"},
        {"one value a line", "4.08\r\n4.08\r\n4.08\r\n90\r\n90\r\n90\r\nF\r\n225\r\nabc\r\n"},
        {"LF line ends", "4.08\n4.08\n4.08\n90,90,90\n\"F\"\n225\n\"abc\"\n"},
        {"CR line ends", "4.08\r4.08\r4.08\r90\r90\r90\rF\r225\rabc\r"},
        {"no line end", "4.08,4.08,4.08,90,90,90,\"F\",225,\"abc\""},
        {"blank lines and a comma at a line end",
         "\r\n4.08,4.08,4.08,\r\n\r\n90,90,90,\r\nF,225,abc"},
        {"tabs and spaces around quotes", "\t4.08 ,4.08,4.08,90,90,90,  \"F\"  ,225\t,\t\"abc\" "},
        {"long lattice text", "4.08,4.08,4.08,90,90,90,\"Fm3m\",225,\"abc\"\r\n"},
        {"numbers in other forms", "+4.08,4.080,408E-2,90.,9e1,90.0,F,225,abc\r\n"},
        {"a byte-order mark",
         "\xEF\xBB\xBF"
         "4.08,4.08,4.08,90,90,90,\"F\",225,\"abc\"\r\n"},
        {"text after the ninth value", "4.08,4.08,4.08,90,90,90,F,225,abc,extra\r\nmore"},
    };
    for (const auto& [name, text] : forms) {
        SCOPED_TRACE(name);
        write(text);
        const CellFileReadResult read = readCellFile(path_);
        ASSERT_TRUE(read.data.has_value()) << read.error;
        EXPECT_EQ(*read.data, kGold);
    }
    // A value below 1 may lack its leading zero.
    write(".5,-.25,0.75,90,90,90,P,1,abc");
    const CellFileReadResult read = readCellFile(path_);
    ASSERT_TRUE(read.data.has_value()) << read.error;
    EXPECT_EQ(read.data->cell[0], 0.5);
    EXPECT_EQ(read.data->cell[1], -0.25);
}

// Each message numbers values from 1 and names the field, and the reader puts the path and ": "
// before it.
TEST_F(CellFileTest, MalformedFilesGiveTheirMessageAndNoData) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;  // after "<path>: "
    };
    // In the decimal-comma case the first comma ends value 1 as "4", so value 2 is read as
    // "08;4.08". The 5000 x's without a comma form a single value, longer than the 1000-character
    // limit.
    const Case cases[] = {
        {"empty file", "", "the file ends after 0 of the 9 values"},
        {"only blank lines", "\r\n\r\n", "the file ends after 0 of the 9 values"},
        {"eight values", "4.08,4.08,4.08,90,90,90,\"F\",225\r\n",
         "the file ends after 8 of the 9 values"},
        {"text for a number", "4.08,4.08,abc,90,90,90,F,225,abc",
         "value 3 (c) is not a number: \"abc\""},
        {"number with a tail", "4.08x,4.08,4.08,90,90,90,F,225,abc",
         "value 1 (a) is not a number: \"4.08x\""},
        {"decimal comma", "4,08;4.08,4.08,90,90,90,F,225,abc",
         "value 2 (b) is not a number: \"08;4.08\""},
        {"empty number", "4.08,,4.08,90,90,90,F,225,abc", "value 2 (b) is not a number: \"\""},
        {"infinite number", "4.08,4.08,4.08,1e999,90,90,F,225,abc",
         "value 4 (alpha) is not a number: \"1e999\""},
        {"unknown lattice letter", "4.08,4.08,4.08,90,90,90,\"X\",225,\"abc\"",
         "value 7 (lattice) \"X\" does not begin with one of P A B C I F R"},
        {"lower-case lattice letter", "4.08,4.08,4.08,90,90,90,f,225,abc",
         "value 7 (lattice) \"f\" does not begin with one of P A B C I F R"},
        {"empty lattice text", "4.08,4.08,4.08,90,90,90,\"\",225,\"abc\"",
         "value 7 (lattice) is empty; expected one of P A B C I F R"},
        {"group number with a fraction", "4.08,4.08,4.08,90,90,90,F,225.5,abc",
         "value 8 (space-group number) \"225.5\" is not a whole number from 1 to 230 (or 0 for "
         "none)"},
        {"group number too large", "4.08,4.08,4.08,90,90,90,F,231,abc",
         "value 8 (space-group number) \"231\" is not a whole number from 1 to 230 (or 0 for "
         "none)"},
        {"negative group number", "4.08,4.08,4.08,90,90,90,F,-1,abc",
         "value 8 (space-group number) \"-1\" is not a whole number from 1 to 230 (or 0 for "
         "none)"},
        {"unknown axis code", "4.08,4.08,4.08,90,90,90,F,225,\"acb\"",
         "value 9 (axis setting) \"acb\" is not one of abc, ac-b, bca, ba-c, cab, c-ba"},
        {"axis code in capitals", "4.08,4.08,4.08,90,90,90,F,225,ABC",
         "value 9 (axis setting) \"ABC\" is not one of abc, ac-b, bca, ba-c, cab, c-ba"},
        {"quote never closed", "4.08,4.08,4.08,90,90,90,\"F,225,abc\r\n",
         "value 7 (lattice) opens a quote that is never closed"},
        {"text after a closing quote", "4.08,4.08,4.08,90,90,90,\"F\"m3m,225,abc",
         "value 7 (lattice) has text after its closing quote"},
        {"a value of another kind of file", std::string(5000, 'x'),
         "value 1 (a) is longer than 1000 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.text);
        const CellFileReadResult read = readCellFile(path_);
        EXPECT_FALSE(read.data.has_value());
        EXPECT_EQ(read.error, path_.string() + ": " + c.message);
    }
}

TEST_F(CellFileTest, FilesThatCannotBeReadNameThePath) {
    // A file that does not exist and the directory itself: neither can be read as a cell file.
    for (const std::filesystem::path& path : {dir_ / "missing", dir_}) {
        SCOPED_TRACE(path.string());
        const CellFileReadResult read = readCellFile(path);
        EXPECT_FALSE(read.data.has_value());
        // Only the start is checked: the message must begin with the path and ": ".
        EXPECT_EQ(read.error.rfind(path.string() + ": ", 0), 0u) << read.error;
    }
}

TEST_F(CellFileTest, FailedSaveKeepsThePreviousFile) {
    const std::string previous = "5.431,5.431,5.431,90,90,90,\"F\",227,\"abc\"\r\n";
    write(previous);
    {
        // Any write that would make a file longer than 1 byte now fails, as on a full disk, until
        // the end of this block.
        FileSizeLimit fullDisk(1);
        EXPECT_EQ(writeCellFile(path_, kGold),
                  path_.string() + ": cannot write the file (File too large)");
    }
    // The earlier contents survive the failed save.
    EXPECT_EQ(contents(), previous);
    // The directory holds only the crystal file, so the failed save left no other file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);

    const std::filesystem::path nowhere = dir_ / "no such folder" / "crystal";
    EXPECT_NE(writeCellFile(nowhere, kGold), "");
    // With the parent folder missing, the save fails and nothing is created.
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// Each of these would give a file that readCellFile rejects, so writeCellFile refuses it and
// leaves the earlier file untouched.
TEST_F(CellFileTest, RefusesToSaveWhatCouldNotBeLoaded) {
    const std::string previous = formatCellFile(kGold);
    write(previous);
    const std::pair<CellFileData, std::string> cases[] = {
        {{kGold.cell, 'F', 300, "abc"},
         "the space-group number 300 is not from 1 to 230 (or 0 for none)"},
        {{kGold.cell, ' ', 225, "abc"}, "the lattice letter \" \" is not one of P A B C I F R"},
        {{kGold.cell, 'F', 225, "xyz"},
         "the axis setting \"xyz\" is not one of abc, ac-b, bca, ba-c, cab, c-ba"},
        {{{4.08, std::numeric_limits<double>::quiet_NaN(), 4.08, 90, 90, 90}, 'F', 225, "abc"},
         "the value of b is not a finite number"},
        // At 15 digits the largest doubles round past the largest double.
        {{{std::numeric_limits<double>::max(), 4.08, 4.08, 90, 90, 90}, 'F', 225, "abc"},
         "the value of a, 1.79769313486232E+308 as saved, is beyond the range of a number"},
        {{{4.08, 4.08, -1.7976931348623155E+308, 90, 90, 90}, 'F', 225, "abc"},
         "the value of c, -1.79769313486232E+308 as saved, is beyond the range of a number"},
    };
    for (const auto& [data, problem] : cases) {
        SCOPED_TRACE(problem);
        // A refusal is reported as the path, then "not saved: ", then the problem.
        EXPECT_EQ(writeCellFile(path_, data), path_.string() + ": not saved: " + problem);
        EXPECT_EQ(contents(), previous);
    }
}

}  // namespace
}  // namespace quarlo
