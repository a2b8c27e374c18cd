// docs/glossary.md names every control of the window models and every field
// of MainState.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace quarlo {
namespace {

// Every path below is taken relative to the source folder given by QUARLO_SOURCE_DIR, so the tests
// read the headers and the glossary as they stand in the tree.
const std::filesystem::path kSource = QUARLO_SOURCE_DIR;

// Returns the whole file as one string; a file that cannot be opened gives an empty string, which
// the ASSERT_FALSE on the glossary catches.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The member names of the controls a window model declares: each is made
// with the window as its owner, `Name{*this, "..."}` (or `{{{*this` for an
// array of controls).
std::set<std::string> controlsOf(const std::string& header) {
    // One or more opening braces before `*this` let array members such as `Name{{{*this, "` match
    // as well; group 1 is the member name, so `Text1{*this, "Text1"}` yields `Text1`.
    static const std::regex declaration(R"((\w+)\{+\*this,\s*")");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), declaration);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

// The fields of a struct: the names declared on its member lines.
std::set<std::string> fieldsOf(const std::string& header, const std::string& structName) {
    // The body runs from `struct Name` to the first line that starts with `};`, so indented
    // closings of nested braces do not end it early.
    const std::size_t start = header.find("struct " + structName);
    const std::size_t end = header.find("\n};", start);
    std::istringstream body(header.substr(start, end - start));
    // Only lines that begin with one of these types count as members; group 1 holds the
    // declarators up to the line's last semicolon.
    static const std::regex member(
        R"(^\s*(?:float|double|int16_t|char|bool|std::string|std::array<[^;]*>|std::vector<[^;]*>)\s+(.*);)");
    // An identifier at the start of the text or right after a comma is a declared name.
    static const std::regex name(R"((?:^|,)\s*([A-Za-z_]\w*))");
    std::set<std::string> names;
    for (std::string line; std::getline(body, line);) {
        // Cutting the line at `//` keeps words inside trailing comments from being read as names.
        line = line.substr(0, line.find("//"));
        std::smatch m;
        if (!std::regex_search(line, m, member)) continue;
        // Drop initialisers, whose braces and parentheses may hold commas.
        std::string declarators = m[1];
        std::string plain;
        // Outside any braces or parentheses, `=` starts skipping and `,` ends it. For `a = 1,
        // b{2}` the result is `a , b`, which the name pattern turns into `a` and `b`.
        int depth = 0;
        bool skipping = false;
        for (const char c : declarators) {
            if (c == '{' || c == '(') ++depth;
            if (c == '}' || c == ')') --depth;
            if (depth == 0 && c == '=') skipping = true;
            if (depth == 0 && c == ',') skipping = false;
            if (!skipping && depth == 0 && c != '}' && c != ')') plain += c;
        }
        for (auto it = std::sregex_iterator(plain.begin(), plain.end(), name);
             it != std::sregex_iterator(); ++it)
            names.insert((*it)[1]);
    }
    return names;
}

// The part of the glossary under the heading that starts with `title`.
std::string section(const std::string& glossary, const std::string& title) {
    // The heading only has to start with `title`. A missing heading gives an empty section, so
    // every name is then reported as absent; the section ends at the next `## ` heading or at the
    // end of the text.
    const std::size_t start = glossary.find("\n## " + title);
    if (start == std::string::npos) return {};
    return glossary.substr(start, glossary.find("\n## ", start + 1) - start);
}

TEST(Glossary, NamesEveryControlOfEveryWindow) {
    const std::string glossary = fileText(kSource / "docs/glossary.md");
    ASSERT_FALSE(glossary.empty());
    const std::pair<const char*, const char*> windows[] = {
        {"main_window.hpp", "Main window"},
        {"image_window.hpp", "Image window"},
        {"pattern_window.hpp", "Calculated-pattern window"},
        {"zaxis_window.hpp", "Zone-axis map window"},
        {"utility_window.hpp", "Utility window"},
    };
    for (const auto& [header, title] : windows) {
        const std::set<std::string> controls = controlsOf(fileText(kSource / "src/forms" / header));
        // More than five controls per header shows that the declaration pattern still matches the
        // header's style.
        EXPECT_GT(controls.size(), 5u) << header;
        const std::string rows = section(glossary, title);
        // A name counts as documented only as a table cell written exactly as `| \`Name\` |`.
        for (const std::string& control : controls)
            EXPECT_NE(rows.find("| `" + control + "` |"), std::string::npos)
                << control << " of " << header << " is not in docs/glossary.md, " << title;
    }
}

TEST(Glossary, NamesEveryFieldOfMainState) {
    const std::string rows = section(fileText(kSource / "docs/glossary.md"), "MainState");
    std::set<std::string> fields =
        fieldsOf(fileText(kSource / "src/crystal/main_state.hpp"), "MainState");
    // UnitCell fields are checked against the MainState section together with MainState's own.
    fields.merge(fieldsOf(fileText(kSource / "src/crystal/unit_cell.hpp"), "UnitCell"));
    // Known names from both headers prove that the parser found the structs and read their member
    // lines.
    for (const char* known : {"Ramda", "Cconst", "ImageUsed", "Spot2L", "CellFilePath", "CellA",
                              "SinGammaStar"})
        EXPECT_TRUE(fields.contains(known)) << known << ": the header was not read right";
    for (const std::string& field : fields)
        EXPECT_NE(rows.find("| `" + field + "` |"), std::string::npos)
            << field << " of MainState is not in docs/glossary.md";
}

}  // namespace
}  // namespace quarlo
