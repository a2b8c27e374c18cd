// A window model writes only its own controls: whatever one window changes
// in another goes through the wiring in Application. This test reads the
// window models' sources and fails on a control reached through another
// object (`main.Text26.setText(...)`, `app_.mainWindow().Text15...`).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quarlo {
namespace {

const std::filesystem::path kForms = std::filesystem::path(QUARLO_SOURCE_DIR) / "src/forms";
const char* const kWindows[] = {"main_window", "image_window", "pattern_window", "zaxis_window",
                                "utility_window"};

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every control name that any window model declares.
std::set<std::string> allControls() {
    static const std::regex declaration(R"((\w+)\{+\*this,\s*")");
    std::set<std::string> names;
    for (const char* window : kWindows) {
        const std::string header = fileText(kForms / (std::string(window) + ".hpp"));
        for (auto it = std::sregex_iterator(header.begin(), header.end(), declaration);
             it != std::sregex_iterator(); ++it)
            names.insert((*it)[1]);
    }
    return names;
}

// The lines of `source` that reach a control as a member of another object.
std::vector<std::string> foreignControlUses(const std::string& source,
                                            const std::set<std::string>& controls) {
    static const std::regex member(R"(([\w\)\]]+)\s*(?:\.|->)\s*([A-Za-z_]\w*)\b)");
    std::vector<std::string> uses;
    std::istringstream lines(source);
    for (std::string line; std::getline(lines, line);) {
        const std::string code = line.substr(0, line.find("//"));
        for (auto it = std::sregex_iterator(code.begin(), code.end(), member);
             it != std::sregex_iterator(); ++it) {
            const std::string owner = (*it)[1];
            if (owner == "this" || !controls.contains((*it)[2])) continue;
            uses.push_back(line);
            break;
        }
    }
    return uses;
}

TEST(WindowBoundaries, TheCheckFindsAForeignControl) {
    const std::set<std::string> controls = allControls();
    ASSERT_TRUE(controls.contains("Text26"));
    EXPECT_EQ(foreignControlUses("    main.Text26.setText(x);\n", controls).size(), 1u);
    EXPECT_EQ(foreignControlUses("    app_.mainWindow().Text15.setText(x);\n", controls).size(), 1u);
    EXPECT_EQ(foreignControlUses("    zaxis_->Label4.setCaption(x);\n", controls).size(), 1u);
    EXPECT_TRUE(foreignControlUses("    Text26.setText(x);  // main.Text26\n", controls).empty());
    EXPECT_TRUE(foreignControlUses("    this->Text26.setText(x);\n", controls).empty());
}

TEST(WindowBoundaries, AWindowWritesOnlyItsOwnControls) {
    const std::set<std::string> controls = allControls();
    for (const char* window : kWindows) {
        const std::string source = fileText(kForms / (std::string(window) + ".cpp"));
        ASSERT_FALSE(source.empty()) << window;
        for (const std::string& line : foreignControlUses(source, controls))
            ADD_FAILURE() << window << ".cpp reaches another window's control; wire it in "
                          << "Application instead:\n" << line;
    }
}

}  // namespace
}  // namespace quarlo
