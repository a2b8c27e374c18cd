/*
 * Runs the command line through runCliForTest for the reflections command and the --cell-file
 * option. It compares standard output line by line, by JSON fragments, or against a second run
 * given the same crystal by explicit options. The comparisons show that kSilicon holds a cell of
 * 5.43102 A with space group 227. Errors from a missing, short or malformed file, from option
 * values and from a missing cell all end with status 2, nothing on standard output and one line on
 * standard error. CellFileErrors writes its bad files into a fresh folder for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"

namespace quarlo {
namespace {

using Result = CliResult;
// run is a pointer to runCliForTest, so both names call the same function.
constexpr auto run = runCliForTest;

// Splits on '\n'; getline yields no empty last element after a final newline.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const std::string kSilicon = std::string(QUARLO_EXAMPLES_DIR) + "/silicon.cell";

TEST(ReflectionsCommand, PrintsTheHeaderAndTheListLines) {
    const Result r =
        run({"reflections", "--cell", "4,4,4,90,90,90", "--lattice", "F", "--dmin", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = linesOf(r.out);
    // The header and 33 rows of reflections for the face-centred 4 A cubic cell down to 1 A.
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines[0], "    h      k      l     d(A)     D(mm)    2Theta(deg)");
    // d(111) = 4/sqrt(3) = 2.309 A.
    EXPECT_EQ(lines[1], "   1   1   1   2.309    8.83   0.62");
    // d(002) = 4/2 = 2.000 A, on the fifth row.
    EXPECT_EQ(lines[5], "   0   0   2   2.000   10.20   0.72");

    // Without --dmin, and with 0, the list is the one of 1 A.
    EXPECT_EQ(run({"reflections", "--cell", "4,4,4,90,90,90", "--lattice", "F"}).out, r.out);
    // A minimum of 0 falls back to the same 1 A list as leaving the option out.
    EXPECT_EQ(run({"reflections", "--cell", "4,4,4,90,90,90", "--lattice", "F", "--dmin", "0"}).out,
              r.out);
}

TEST(ReflectionsCommand, JsonHasTheRowsAndNullsForUnknownConstants) {
    Result r = run({"reflections", "--cell-file", kSilicon, "--dmin", "2", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind at position 0 checks that the output begins with the header and the first list line.
    EXPECT_EQ(r.out.rfind("{\"header\":\"    h      k      l     d(A)     D(mm)    2Theta(deg)\","
                          "\"lines\":[\"   1   1   1   3.136    6.51   0.46\",",
                          0),
              0u)
        << r.out;
    // For silicon, d_star of 1 1 1 is sqrt(3)/5.43102 = 0.3189 per A, and d below is its inverse,
    // 3.1356 A.
    EXPECT_NE(r.out.find("\"reflections\":[{\"hkl\":[1,1,1],\"d_star\":0.3189"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"d\":3.1356"), std::string::npos) << r.out;
    // Only the leading digits are matched; the list shows the same distance rounded to 6.51.
    EXPECT_NE(r.out.find("\"distance\":6.50"), std::string::npos) << r.out;
    // 2 0 0 is forbidden by the d glide of Fd3m.
    EXPECT_NE(r.out.find("{\"hkl\":[0,0,2],\"d_star\":0.3682"), std::string::npos);
    EXPECT_NE(r.out.find("\"forbidden\":true}"), std::string::npos);

    // A camera constant and a wavelength of 0 leave no distance or angle: the header loses the
    // D(mm) and 2Theta(deg) columns, and the JSON gives null for both.
    r = run({"reflections", "--cell-file", kSilicon, "--dmin", "2", "--cc", "0", "--lambda", "0",
             "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\"header\":\"    h      k      l     d(A)\",\"lines\":[\"   1   1   1"
                          "   3.136\",",
                          0),
              0u)
        << r.out;
    EXPECT_NE(r.out.find("\"distance\":null,\"two_theta\":null"), std::string::npos);
}

TEST(CellFileOption, GivesEveryCommandTheCrystalOfTheFile) {
    const std::vector<std::string_view> explicitCrystal = {
        "--cell", "5.43102,5.43102,5.43102,90,90,90", "--sg", "227"};
    // Each command line is run once with the file and once with the same crystal typed out.
    const std::vector<std::vector<std::string_view>> commands = {
        {"cell"},
        {"dspacing", "1,1,1", "2,2,0"},
        {"absent", "2,0,0", "2,2,2", "1,1,1"},
        {"reflections", "--dmin", "1.2"},
        {"reflections", "--json"},
    };
    for (const std::vector<std::string_view>& command : commands) {
        SCOPED_TRACE(command.front());
        std::vector<std::string_view> fromFile = command;
        // The crystal options go right after the command word, before any positional indices such
        // as "1,1,1".
        fromFile.insert(fromFile.begin() + 1, {"--cell-file", kSilicon});
        std::vector<std::string_view> typed = command;
        typed.insert(typed.begin() + 1, explicitCrystal.begin(), explicitCrystal.end());
        const Result file = run(fromFile);
        ASSERT_EQ(file.status, 0) << file.err;
        // Only standard output is compared; the status of the typed run is not checked.
        EXPECT_EQ(file.out, run(typed).out);
    }
}

TEST(CellFileOption, ExplicitOptionsOverrideTheFile) {
    struct Case {
        std::vector<std::string_view> overriding;
        std::vector<std::string_view> equivalent;
    };
    // Each override is paired with the full set of options it should amount to, in which only the
    // overridden value differs from the file's.
    const Case cases[] = {
        {{"--cell", "4,4,4,90,90,90"}, {"--cell", "4,4,4,90,90,90", "--sg", "227"}},
        {{"--sg", "225"}, {"--cell", "5.43102,5.43102,5.43102,90,90,90", "--sg", "225"}},
        {{"--lattice", "P"},
         {"--cell", "5.43102,5.43102,5.43102,90,90,90", "--sg", "227", "--lattice", "P"}},
        {{"--axis", "bca"},
         {"--cell", "5.43102,5.43102,5.43102,90,90,90", "--sg", "227", "--axis", "bca"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overriding.front());
        std::vector<std::string_view> withFile = {"reflections", "--cell-file", kSilicon};
        withFile.insert(withFile.end(), c.overriding.begin(), c.overriding.end());
        std::vector<std::string_view> typed = {"reflections"};
        typed.insert(typed.end(), c.equivalent.begin(), c.equivalent.end());
        const Result r = run(withFile);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, run(typed).out);
    }
}

class CellFileErrors : public testing::Test {
  protected:
    void SetUp() override {
        // The random seed and the test name make up the folder's name, and TearDown removes the
        // folder.
        dir_ =
            std::filesystem::temp_directory_path() /
            ("quarlo_cli_cell_" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) +
             "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string file(const std::string& name, const std::string& text) {
        const std::filesystem::path path = dir_ / name;
        // Binary mode keeps the "\r\n" line ends exactly as written.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::filesystem::path dir_;
};

TEST_F(CellFileErrors, OneLineNamingTheFileAndStatus2) {
    const std::string missing = (dir_ / "missing").string();
    // Only three of the nine comma-separated values; the messages number the seventh as the
    // lattice.
    const std::string shortFile = file("short", "4.08,4.08,4.08\r\n");
    const std::string badLattice = file("lattice", "4.08,4.08,4.08,90,90,90,\"X\",225,\"abc\"\r\n");
    // An all-zero cell still parses but yields no reciprocal cell.
    const std::string noCell = file("empty cell", "0,0,0,0,0,0,\"P\",0,\"abc\"\r\n");
    struct Case {
        std::vector<std::string_view> args;
        std::string expected;
    };
    // Messages are matched as substrings, so some cases check only their start.
    const Case cases[] = {
        {{"cell", "--cell-file", missing}, "--cell-file: " + missing + ": cannot open the file"},
        {{"reflections", "--cell-file", shortFile},
         "--cell-file: " + shortFile + ": the file ends after 3 of the 9 values"},
        {{"absent", "--cell-file", badLattice, "1,0,0"},
         "--cell-file: " + badLattice + ": value 7 (lattice) \"X\" does not begin with one of"},
        {{"reflections", "--cell-file", noCell},
         "--cell-file: " + noCell + ": the file's cell gives no reciprocal cell"},
        {{"reflections", "--cell-file"}, "--cell-file: a value is missing"},
        {{"reflections", "--cell-file", kSilicon, "--dmin", "x"}, "--dmin: expected a number"},
        {{"reflections", "--cell-file", kSilicon, "--dmin", "1e39"},
         "--dmin: must be at most 3.4028235e+38, got '1e39'"},
        {{"reflections", "--cell-file", kSilicon, "1,1,1"}, "unexpected argument '1,1,1'"},
        // A minimum spacing whose index range passes the 32-bit integers.
        {{"reflections", "--cell", "4.05,4.05,4.05,90,90,90", "--dmin", "3e-9"},
         "--dmin: the minimum spacing 3E-09 A is too small for this cell: its indices would pass "
         "2147483647"},
        {{"reflections", "--cell", "400,400,400,90,90,90", "--dmin", "1e-7"},
         "--dmin: the minimum spacing 1E-07 A is too small for this cell"},
        {{"reflections"}, "--cell: a cell a,b,c,alpha,beta,gamma (or --cell-file, or --cif) is needed"},
    };
    // Each refusal: status 2, nothing on standard output, and the expected text somewhere in a
    // single line on standard error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    // A command that needs no cell takes the rest of a file without one.
    const Result r = run({"absent", "--cell-file", noCell, "1,0,0"});
    EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace quarlo
