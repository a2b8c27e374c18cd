/*
 * Drives the command-line program through runCliForTest and checks its exit status, standard
 * output and standard error for argument handling. A refused call must give status 2, empty output
 * and one error line prefixed with "quarlo-cli COMMAND: ". everyCommand supplies one working call
 * of each command, which the stray-argument, usage and per-command help tests loop over. The usage
 * text and the version line are checked as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.hpp"
#include "common/version.hpp"

namespace quarlo {
namespace {

// A failed run: status, nothing on the output and exactly `message`, one line.
void expectRefused(const Args& args, const std::string& message, int status = 2) {
    // Each failing expectation then reports which argument list produced it.
    SCOPED_TRACE(joined(args));
    const CliResult r = runCliForTest(args);
    EXPECT_EQ(r.status, status);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, message + "\n");
}

// One working call of every command.
const std::vector<Args>& everyCommand() {
    // Built once and returned by reference. The order matters: everyCommand()[5] below is taken to
    // be the index call.
    static const std::vector<Args> calls = {
        {"cell", "--cell", "4,4,4,90,90,90"},
        {"dspacing", "--cell", "4,4,4,90,90,90", "1,1,1"},
        {"absent", "--sg", "225", "1,0,0"},
        {"angle", "--cell", "4,4,4,90,90,90", "--uvw", "1,0,0", "0,1,0"},
        {"reflections", "--cell", "4,4,4,90,90,90", "--dmin", "2"},
        {"index", "--cell", "4,4,4,90,90,90", "--d1", "5", "--d2", "5", "--d12", "7", "--derror",
         "0.1"},
        {"wavelength", "--kv", "200"},
        {"polar-angle", "0,0", "0,90"},
        {"pattern", "--cell", "4,4,4,90,90,90", "--zone", "0,0,1"},
        {"zonemap", "--cell", "4,4,4,90,90,90", "--zone", "0,0,1"},
        {"tilt", "--cell", "4,4,4,90,90,90", "--zone", "0,0,1", "--target", "1,1,8"},
    };
    return calls;
}

std::string prefix(const Args& call) {
    return "quarlo-cli " + std::string(call.front()) + ": ";
}

// For each command: the plain call and the call with --json must succeed first, so that any later
// refusal can only come from the argument that was added.
TEST(ArgumentRules, EveryCommandRefusesStrayArgumentsAlike) {
    for (const Args& call : everyCommand()) {
        SCOPED_TRACE(joined(call));
        const CliResult r = runCliForTest(call);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(r.out.empty());
        EXPECT_EQ(runCliForTest(with(call, {"--json"})).status, 0);

        // A command that takes index triples reads "junk" as a triple.
        const bool takesTriples = call.front() == "dspacing" || call.front() == "absent";
        // dspacing and absent read positionals as h,k,l triples, so their refusal comes from the
        // triple parser rather than the stray-argument check.
        expectRefused(
            with(call, {"junk"}),
            prefix(call) + (takesTriples ? "h,k,l: expected h,k,l (whole numbers), got 'junk'"
                                         : "unexpected argument 'junk'"));
        expectRefused(with(call, {"--bogus", "1"}), prefix(call) + "--bogus: unknown option");
        // An unknown option placed after a flag is still named, not taken as the flag's value.
        expectRefused(with(call, {"--json", "--bogus"}), prefix(call) + "--bogus: unknown option");
    }
    // The stray argument is reported even though --cell is missing, so that check happens before
    // the missing-cell check.
    expectRefused({"cell", "junk"}, "quarlo-cli cell: unexpected argument 'junk'");
}

TEST(ArgumentRules, OptionsAreGivenOnceWithTheirValue) {
    expectRefused({"cell", "--cell", "4,4,4,90,90,90", "--sg", "1", "--sg", "2"},
                  "quarlo-cli cell: --sg: given twice");
    expectRefused({"cell", "--cell"}, "quarlo-cli cell: --cell: a value is missing");
    // --uvw takes no value, so a second --uvw counts as a repeat rather than as its value.
    expectRefused({"angle", "--cell", "4,4,4,90,90,90", "--uvw", "--uvw", "1,0,0", "0,1,0"},
                  "quarlo-cli angle: --uvw: given twice");
}

TEST(ArgumentRules, CommandsTakeOnlyTheGroupsTheyRead) {
    // cell and absent need no microscope, the calculators no crystal.
    expectRefused({"cell", "--cell", "4,4,4,90,90,90", "--cc", "20"},
                  "quarlo-cli cell: --cc: unknown option");
    expectRefused({"absent", "--lambda", "0.02", "1,0,0"},
                  "quarlo-cli absent: --lambda: unknown option");
    expectRefused({"polar-angle", "--cell", "4,4,4,90,90,90", "0,0", "0,90"},
                  "quarlo-cli polar-angle: --cell: unknown option");
}

// Numbers in exponent form are accepted as syntax and then checked against the range, so 3e9 and
// 1e300 get a range message. 12.5 instead gets a whole-number message.
TEST(ArgumentRules, WholeNumbersOutOfRangeSaySo) {
    const Args cell = {"cell", "--cell", "4,4,4,90,90,90"};
    expectRefused(with(cell, {"--sg", "3e9"}),
                  "quarlo-cli cell: --sg: must be at most 230, got '3e9'");
    expectRefused(with(cell, {"--sg", "-3e9"}),
                  "quarlo-cli cell: --sg: must be at least 1, got '-3e9'");
    expectRefused(with(cell, {"--sg", "1e300"}),
                  "quarlo-cli cell: --sg: must be at most 230, got '1e300'");
    expectRefused(with(cell, {"--sg", "0"}), "quarlo-cli cell: --sg: must be at least 1, got '0'");
    expectRefused(with(cell, {"--sg", "12.5"}),
                  "quarlo-cli cell: --sg: expected a whole number, got '12.5'");
    const Args index = everyCommand()[5];
    // --hklmax and triple components are held to the 16-bit range -32768 to 32767. For triples,
    // the message names the offending component.
    expectRefused(with(index, {"--hklmax", "100000"}),
                  "quarlo-cli index: --hklmax: must be at most 32767, got '100000'");
    expectRefused(with(index, {"--hklmax", "-40000"}),
                  "quarlo-cli index: --hklmax: must be at least -32768, got '-40000'");
    expectRefused({"dspacing", "--cell", "4,4,4,90,90,90", "1,1,1", "99999,1,1"},
                  "quarlo-cli dspacing: h,k,l: h must be at most 32767, got '99999,1,1'");
    expectRefused({"absent", "1,-40000,0"},
                  "quarlo-cli absent: h,k,l: k must be at least -32768, got '1,-40000,0'");
}

TEST(ArgumentRules, ACellWithoutAFiniteReciprocalCellIsRefused) {
    const std::string reason =
        "gives no reciprocal cell (its angles admit no volume, or a derived value is not "
        "finite)";
    // The same cell check runs for each command that reads a crystal, so cell and reflections
    // refuse with identical wording.
    for (const char* command : {"cell", "reflections"})
        expectRefused({command, "--cell", "1e300,1e300,1e300,90,90,90"},
                      "quarlo-cli " + std::string(command) +
                          ": --cell: '1e300,1e300,1e300,90,"
                          "90,90' " +
                          reason);
    expectRefused({"cell", "--cell", "1e-300,1e-300,1e-300,90,90,90", "--json"},
                  "quarlo-cli cell: --cell: '1e-300,1e-300,1e-300,90,90,90' " + reason);
    expectRefused({"cell", "--cell", "5,5,5,150,150,150"},
                  "quarlo-cli cell: --cell: '5,5,5,150,150,150' " + reason);
}

TEST(ArgumentRules, ResultsThatAreNotFiniteAreRefused) {
    // A camera constant near the float limit sends D of the farther reflections to infinity.
    const Args huge = {"--cell", "4,4,4,90,90,90", "--lambda", "1", "--cc", "3e38"};
    // With this camera constant, the reflection 4,0,0 still gives a finite result, while 8,0,0
    // does not.
    const CliResult near = runCliForTest(with({"dspacing", "4,0,0"}, huge));
    EXPECT_EQ(near.status, 0) << near.err;
    expectRefused(with({"dspacing", "4,0,0", "8,0,0"}, huge),
                  "quarlo-cli dspacing: 8 0 0: the result is not finite");
    // Only the prefix and suffix are checked, because the message names whichever reflection first
    // gives a result that is not finite.
    const CliResult list = runCliForTest(with({"reflections", "--dmin", "0.5"}, huge));
    EXPECT_EQ(list.status, 2);
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(list.err.rfind("quarlo-cli reflections: ", 0), 0u) << list.err;
    EXPECT_TRUE(list.err.ends_with(": the result is not finite\n")) << list.err;
    // So does a camera length Cc / lambda beyond the float range.
    expectRefused({"dspacing", "--cell", "4,4,4,90,90,90", "--lambda", "1e-45", "1,1,1"},
                  "quarlo-cli dspacing: --cc: the camera constant and camera length are not "
                  "both finite");
}

TEST(ArgumentRules, MessagesNameTheCommandOnce) {
    expectRefused({"dspacing", "--cell", "4,4,4,90,90,90"},
                  "quarlo-cli dspacing: give at least one index triple h,k,l");
    expectRefused({"absent"}, "quarlo-cli absent: give at least one index triple h,k,l");
    expectRefused({"index", "--cell", "4,4,4,90,90,90", "7,7,7"},
                  "quarlo-cli index: unexpected argument '7,7,7'");
}

// Each command's usage entry starts on a line indented by two spaces and followed by the name and
// a space.
TEST(ArgumentRules, UsageListsEveryCommand) {
    const CliResult help = runCliForTest({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const Args& call : everyCommand())
        EXPECT_NE(help.out.find("\n  " + std::string(call.front()) + " "), std::string::npos)
            << call.front();
    EXPECT_NE(help.out.find("index [crystal] [microscope] --d1 MM --d2 MM --d12 MM "
                            "--derror MM|--free-cc [--rerror PERCENT]\n        [--hklmax N] "
                            "[--families] [--sort dev-abs|dev-sim]"),
              std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("angle [crystal] --uvw|--hkl|--plane A B"), std::string::npos);
    EXPECT_NE(help.out.find("wavelength --kv KV|--lambda A"), std::string::npos);
    // With no arguments, the full usage goes to standard error with status 2.
    const CliResult none = runCliForTest({});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, help.out);
}

}  // namespace
}  // namespace quarlo

namespace quarlo {
namespace {

TEST(ArgumentRules, VersionIsTheProjects) {
    const CliResult r = runCliForTest({"--version"});
    EXPECT_EQ(r.status, 0);
    // QUARLO_VERSION is a string literal, joined to the neighbouring literals at compile time.
    EXPECT_EQ(r.out, "quarlo-cli " QUARLO_VERSION "\n");
    EXPECT_TRUE(std::string_view(QUARLO_VERSION).find('.') != std::string_view::npos);
}

// `quarlo-cli COMMAND --help` prints the command's lines of the usage text,
// wherever among its arguments --help stands, and runs nothing.
TEST(ArgumentRules, ACommandsHelpIsItsDeclaration) {
    const std::string usage = runCliForTest({"--help"}).out;
    for (const Args& call : everyCommand()) {
        const std::string name(call.front());
        SCOPED_TRACE(name);
        const std::size_t start = usage.find("\n  " + name + " ");
        ASSERT_NE(start, std::string::npos);
        // Its lines run to the next command's, or to the end.
        std::size_t end = usage.find("\n  ", start + 1);
        // Continuation lines are indented by more than two spaces, so a third space after the
        // newline means the entry goes on. The search stops at the next two-space entry or at the
        // end of the text.
        while (end != std::string::npos && usage.compare(end + 3, 1, " ") == 0)
            end = usage.find("\n  ", end + 1);
        // Copies from the entry's first character through the newline that ends it; when end is
        // npos, everything to the end of the text.
        const std::string lines = usage.substr(start + 1, end - start);
        // Two forms: the bare "--help", and -h appended to a full working call, which shows that
        // help wins over the other arguments wherever it stands.
        for (const Args& args : {Args{call.front(), "--help"}, [&] {
                                     Args a = call;
                                     a.push_back("-h");
                                     return a;
                                 }()}) {
            const CliResult r = runCliForTest(args);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.out.rfind("usage: quarlo-cli\n" + lines, 0), 0u) << r.out;
        }
    }
    // The cell entry spells out the crystal options but none of the microscope options, such as
    // --lambda.
    const CliResult cell = runCliForTest({"cell", "--help"});
    EXPECT_NE(cell.out.find("--cell a,b,c,alpha,beta,gamma"), std::string::npos);
    EXPECT_EQ(cell.out.find("--lambda"), std::string::npos);  // cell takes no microscope
}

}  // namespace
}  // namespace quarlo
