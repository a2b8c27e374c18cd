/*
 * Runs the command line in-process on CIF input. The dspacing and absent commands take both the
 * cell and the space group from the example silicon file. Each bad option combination or
 * unreadable file ends in status 2 with a single error line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli_runner.hpp"

namespace quarlo {
namespace {

// QUARLO_EXAMPLES_DIR is a macro the build has to define, and silicon.cif is read from that
// folder.
const std::string kExamples = QUARLO_EXAMPLES_DIR;

TEST(CifOption, EveryCommandTakesTheCrystalOfACif) {
    const std::string silicon = kExamples + "/silicon.cif";
    const CliResult d = runCliForTest({"dspacing", "--cif", silicon, "1,1,1", "--json"});
    ASSERT_EQ(d.status, 0) << d.err;
    EXPECT_NE(d.out.find("\"d\":3.1356"), std::string::npos) << d.out;
    // The space group comes along: 2 0 0 is forbidden in Fd-3m.
    const CliResult a = runCliForTest({"absent", "--cif", silicon, "2,0,0", "--json"});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_NE(a.out.find("\"forbidden\":true"), std::string::npos) << a.out;
}

TEST(CifOption, MissingThingsAreOneLineErrors) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quarlo_cif_cli";
    std::filesystem::create_directories(folder);
    // A cubic cell of 4 with space group 225 is written twice under two data block names, so the
    // file is ambiguous unless --block names one.
    const std::string cell =
        "_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\n_cell_angle_alpha 90\n"
        "_cell_angle_beta 90\n_cell_angle_gamma 90\n_space_group_IT_number 225\n";
    const std::string two = (folder / "two.cif").string();
    std::ofstream(two) << "data_one\n" << cell << "data_other\n" << cell;
    const std::string silicon = kExamples + "/silicon.cif";
    const std::string absent = (folder / "absent.cif").string();
    struct Case {
        std::vector<std::string_view> args;
        const char* said;
    };
    const Case cases[] = {
        {{"cell", "--cif", two}, "name the one to read with --block"},
        {{"cell", "--cif", two, "--block", "nope"}, "no data block nope"},
        {{"cell", "--cif", silicon, "--cell-file", silicon}, "give one of --cell-file, --cif"},
        {{"cell", "--cell", "4,4,4,90,90,90", "--block", "x"}, "--block"},
        {{"cell", "--cif", absent}, "absent.cif: cannot be opened (No such file or directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const CliResult r = runCliForTest(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        // Exactly one newline means each message is a single line, never a message spread over
        // several.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // The same two-block file succeeds once a block is named, so the failures above come from the
    // options and not from the file.
    EXPECT_EQ(runCliForTest({"cell", "--cif", two, "--block", "other"}).status, 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quarlo
