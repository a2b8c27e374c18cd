// Every key of quarlo-cli's JSON is a snake_case name of what it holds and
// is listed in the man page.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"

namespace quarlo {
namespace {

// The paths are built by string-literal concatenation, so QUARLO_EXAMPLES_DIR must expand to a
// string literal.
const std::string kAluminium = QUARLO_EXAMPLES_DIR "/aluminium.cell";
const std::string kRecording = QUARLO_EXAMPLES_DIR "/aluminium_001.bmp";

// Calls that between them print every key.
const std::vector<Args>& jsonCalls() {
    // The list is built once, on the first call. Entries leave out --json, which the test appends
    // to its own copy.
    static const std::vector<Args> calls = {
        {"cell", "--cell", "4,4,4,90,90,90"},
        {"dspacing", "--cell", "4,4,4,90,90,90", "1,1,1", "0,0,0"},
        {"absent", "--sg", "225", "1,0,0"},
        {"angle", "--cell", "4,4,4,90,90,90", "--uvw", "1,0,0", "0,1,0"},
        {"reflections", "--cell", "4,4,4,90,90,90", "--dmin", "2"},
        {"index", "--cell-file", kAluminium, "--d1", "10.1", "--d2", "10.1", "--d12", "14.2",
         "--derror", "0.3", "--families"},
        {"index", "--cell-file", kAluminium, "--d1", "10.1", "--d2", "10.1", "--d12", "14.2",
         "--free-cc", "--hklmax", "2"},
        {"wavelength", "--kv", "200"},
        {"polar-angle", "0,0", "0,90"},
        {"pattern", "--cell", "4,4,4,90,90,90", "--zone", "0,0,1", "--cbed"},
        {"zonemap", "--cell", "4,4,4,90,90,90", "--zone", "0,0,1"},
        {"tilt", "--cell", "4,4,4,90,90,90", "--zone", "0,0,1", "--target", "1,1,8"},
        {"measure", "--cell-file", kAluminium, "--auto", "--index", kRecording},
    };
    return calls;
}

std::set<std::string> keysOf(const std::string& json) {
    // Every quoted text directly followed by a colon counts as a key. The set drops duplicates.
    static const std::regex key("\"([^\"]*)\":");
    std::set<std::string> keys;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), key);
         it != std::sregex_iterator(); ++it)
        keys.insert((*it)[1]);
    return keys;
}

std::string manPage() {
    std::ifstream file(QUARLO_MAN_PAGE);
    std::ostringstream text;
    // If the file cannot be opened, the text stays empty and the test stops at its ASSERT_FALSE.
    text << file.rdbuf();
    return text.str();
}

TEST(JsonKeys, AreSnakeCaseAndDocumented) {
    const std::string man = manPage();
    ASSERT_FALSE(man.empty());
    // Lower-case words of letters and digits joined by single underscores, starting with a letter.
    const std::regex snakeCase("[a-z][a-z0-9]*(_[a-z0-9]+)*");
    // call is a copy, so appending --json leaves the shared list unchanged.
    for (Args call : jsonCalls()) {
        call.push_back("--json");
        const CliResult r = runCliForTest(call);
        SCOPED_TRACE(std::string(call.front()));
        ASSERT_EQ(r.status, 0) << r.err;
        const std::set<std::string> keys = keysOf(r.out);
        EXPECT_FALSE(keys.empty());
        for (const std::string& key : keys) {
            EXPECT_TRUE(std::regex_match(key, snakeCase)) << key;
            // The key must appear in the man page as a whole word, with no letter, digit or
            // underscore on either side. It goes into the regex as it stands, which works because
            // it has already matched snakeCase.
            EXPECT_TRUE(std::regex_search(man, std::regex("(^|[^a-z0-9_])" + key + "([^a-z0-9_]|$)")))
                << key << " is not in the man page";
        }
    }
}

}  // namespace
}  // namespace quarlo
