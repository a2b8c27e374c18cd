// `index --select N`: the choice of a solution line as a click on it makes it.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"

namespace quarlo {
namespace {

constexpr auto run = runCliForTest;

// The aluminium-like cell with two {111} spots at 70.5 degrees: 24 solutions.
std::vector<std::string_view> faceCentred(std::vector<std::string_view> extra) {
    std::vector<std::string_view> args = {"index", "--cell", "4.08,4.08,4.08,90,90,90",
                                          "--lattice", "F", "--cc", "25", "--d1", "10.61",
                                          "--d2", "10.61", "--d12", "12.25", "--derror", "0.1"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// The film position of spot h,k,l in the "spots" of a JSON answer.
std::optional<std::pair<double, double>> spotAt(const std::string& json, const std::string& hkl) {
    // Matches one spot object whose keys come in exactly this order and captures its x and y. The
    // hkl text goes into the pattern unescaped, so it may hold only digits, commas and minus
    // signs.
    const std::regex spot("\\{\"hkl\":\\[" + hkl +
                          "\\],\"laue\":[^,]*,\"d_star\":[^,]*,\"excitation_error\":[^,]*,"
                          "\"x\":([^,]*),\"y\":([^,]*),");
    std::smatch m;
    if (!std::regex_search(json, m, spot)) return std::nullopt;
    // stod reads the captured x and y texts. The result is nullopt only when no spot with these
    // indices matched.
    return std::pair{std::stod(m[1]), std::stod(m[2])};
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    // Each new search starts one character after the last hit, so overlapping occurrences are each
    // counted.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(IndexSelect, TheChosenLineGivesItsZoneSpotsReferenceAndTurn) {
    const CliResult r = run(faceCentred({"--select", "1", "--json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"selection\":{\"line\":1,\"zone\":[-1,1,0],\"spot1\":[-1,-1,-1],"
                         "\"spot2\":[-1,-1,1],\"reference\":[0,0,1],\"rangle\":"),
              std::string::npos)
        << r.out;
    // The list itself is still there, and the pattern's spots follow.
    EXPECT_NE(r.out.find("\"solutions\":[{\"zone\":[-1,1,0]"), std::string::npos);
    // Exactly two spots of the drawn pattern are highlighted, and more than two are not.
    EXPECT_EQ(count(r.out, "\"highlighted\":true"), 2);
    EXPECT_GT(count(r.out, "\"highlighted\":false"), 2);
}

// The pattern is turned so that spot 1 lies where it was observed (typed
// distances: on the positive x axis).
TEST(IndexSelect, Spot1LiesAtTheObservedAngle) {
    struct Case {
        const char* line;
        const char* angle;  // nullptr: not given
        const char* spot1;
    };
    const Case cases[] = {
        {"1", nullptr, "-1,-1,-1"}, {"1", "0.5", "-1,-1,-1"}, {"6", "-2", nullptr},
        {"24", "3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " " + (c.angle ? c.angle : "-"));
        std::vector<std::string_view> extra = {"--select", c.line, "--json"};
        if (c.angle) extra.insert(extra.end(), {"--observed-angle", c.angle});
        const CliResult r = run(faceCentred(extra));
        ASSERT_EQ(r.status, 0) << r.err;
        std::smatch m;
        // Reads the indices from the first "spot1" key in the output, whichever line was selected.
        ASSERT_TRUE(std::regex_search(r.out, m, std::regex("\"spot1\":\\[(-?\\d+),(-?\\d+),(-?\\d+)\\]")));
        const std::string spot1 = m[1].str() + "," + m[2].str() + "," + m[3].str();
        if (c.spot1) {
            EXPECT_EQ(spot1, c.spot1);
        }
        const auto at = spotAt(r.out, spot1);
        ASSERT_TRUE(at);
        const double observed = c.angle ? std::stod(c.angle) : 0;
        // std::remainder wraps the difference between atan2 and the observed angle into [-pi, pi],
        // so angles a full turn apart compare equal. With no --observed-angle the spot must lie on
        // the positive x axis.
        EXPECT_NEAR(std::remainder(std::atan2(at->second, at->first) - observed, 2 * M_PI), 0, 1e-3);
        // Its distance from the origin must equal the typed D1 of 10.61, within 0.01.
        EXPECT_NEAR(std::hypot(at->first, at->second), 10.61, 0.01);
    }
}

TEST(IndexSelect, PrintsTheSelectionAndThePatternAfterTheList) {
    const CliResult r = run(faceCentred({"--select", "1"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t list = r.out.find(" [  u    v    w  ]");
    const std::size_t selected = r.out.find("Selected line 1: zone axis [");
    const std::size_t spots = r.out.find("   h   k   l       N");
    ASSERT_NE(list, std::string::npos);
    ASSERT_NE(selected, std::string::npos) << r.out;
    ASSERT_NE(spots, std::string::npos);
    // The expected order is the solution list, then the "Selected line" text, then the spot table.
    EXPECT_LT(list, selected);
    EXPECT_LT(selected, spots);
    EXPECT_NE(r.out.find("Rangle(rad)= "), std::string::npos);
}

// A solution found without a camera constant is drawn at the constant fitted
// to it: 2 0 0 lies where it was measured (aluminium at 31.7 mm A).
TEST(IndexSelect, AFittedSolutionIsDrawnAtItsConstant) {
    // The distances are 31.7 divided by the spacings of 200 and 111 for a = 4.05, which are a/2
    // and a/sqrt(3). D12 is given the same value as D2.
    const std::string d1 = std::to_string(31.7 / (4.05 / 2));
    const std::string d2 = std::to_string(31.7 / (4.05 / std::sqrt(3.0)));
    std::vector<std::string_view> args = {"index", "--cell", "4.05,4.05,4.05,90,90,90",
                                          "--sg", "225", "--free-cc", "--rerror", "2",
                                          "--d1", d1, "--d2", d2, "--d12", d2};
    const CliResult list = run(args);
    ASSERT_EQ(list.status, 0) << list.err;
    std::istringstream lines(list.out);
    int shown = 0, wanted = 0;
    bool inSolutions = false;
    // Counts the solution rows after the header that begins " [  u" and records the 1-based number
    // of the row with zone 0 1 1, g1 2 0 0 and g2 1 1 -1.
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(" [  u", 0) == 0) {
            inSolutions = true;
            // With --free-cc the solution header carries the fitted-constant column.
            EXPECT_NE(line.find("C.C(fit) +- (mmA)"), std::string::npos);
            continue;
        }
        if (!inSolutions) continue;
        ++shown;
        // If this row appears more than once, wanted keeps the last one.
        if (line.rfind("   0   1   1    2   0   0    1   1  -1", 0) == 0) wanted = shown;
    }
    ASSERT_GT(wanted, 0) << list.out;
    const std::string line = std::to_string(wanted);
    // Runs the same arguments again with --select set to that row number and with --json.
    args.insert(args.end(), {"--select", line, "--json"});
    const CliResult r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto at = spotAt(r.out, "2,0,0");
    ASSERT_TRUE(at) << r.out;
    // The 2 0 0 spot is drawn at the typed D1, which is where the fitted constant of 31.7 puts it.
    EXPECT_NEAR(std::hypot(at->first, at->second), std::stod(d1), 0.01);
    EXPECT_NE(r.out.find("\"camera_constant\":31.7"), std::string::npos);
}

TEST(IndexSelect, RefusesWhatNoLineOfTheListIs) {
    // Each case must fail with status 2, empty standard output and a one-line error. The cases are
    // a row number of 0, one above the 24 rows, a negative one, row 2 of a family list that has
    // one line, --observed-angle or --svg without --select, and a non-number.
    const std::vector<std::vector<std::string_view>> cases = {
        faceCentred({"--select", "0"}),
        faceCentred({"--select", "25"}),
        faceCentred({"--select", "-3", "--json"}),
        faceCentred({"--sg", "225", "--families", "--select", "2"}),  // 24 solutions, one family
        faceCentred({"--observed-angle", "0.5"}),      // only with a selection
        faceCentred({"--svg", "never.svg"}),
        faceCentred({"--select", "x"}),
    };
    for (const auto& args : cases) {
        const CliResult r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    // The error for row 25 names --select.
    EXPECT_NE(run(faceCentred({"--select", "25"})).err.find("--select"), std::string::npos);
    // With families, line 1 stands for the family's representative.
    const CliResult family =
        run(faceCentred({"--sg", "225", "--families", "--select", "1", "--json"}));
    ASSERT_EQ(family.status, 0) << family.err;
    EXPECT_NE(family.out.find("\"selection\":{\"line\":1,\"zone\":[-1,1,0]"), std::string::npos);
}

// Sorted, line N is the N-th line shown.
TEST(IndexSelect, SortedListsAreTheListsSelected) {
    // The first zone of the list sorted by dev-sim is read back from the JSON.
    const CliResult sorted = run(faceCentred({"--sort", "dev-sim", "--json"}));
    ASSERT_EQ(sorted.status, 0) << sorted.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(sorted.out, m,
                                  std::regex("\"solutions\":\\[\\{\"zone\":\\[(-?\\d+),(-?\\d+),(-?\\d+)\\]")));
    const std::string first = m[1].str() + "," + m[2].str() + "," + m[3].str();
    const CliResult chosen = run(faceCentred({"--sort", "dev-sim", "--select", "1", "--json"}));
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_NE(chosen.out.find("\"selection\":{\"line\":1,\"zone\":[" + first + "]"),
              std::string::npos);
    // theta is not an accepted sort key.
    EXPECT_EQ(run(faceCentred({"--sort", "theta"})).status, 2);
}

TEST(IndexSelect, HelpDescribesTheSelection) {
    const CliResult r = run({"index", "--help"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The help text must mention each of these options and Rangle.
    for (const char* part : {"--select N", "--observed-angle RAD", "--svg FILE", "Rangle"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

}  // namespace
}  // namespace quarlo
