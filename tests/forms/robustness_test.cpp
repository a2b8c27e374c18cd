#include <algorithm>
#include <cctype>

#include "forms/pattern_window.hpp"
#include "forms/zaxis_window.hpp"
#include "forms_fixture.hpp"

namespace quarlo {
namespace {

using Robustness = FormsTest;

bool showsNonFinite(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// What the program itself shows, apart from the box the user typed into.
std::vector<std::string> shownTexts(const FormWindow& window, const Control* typedInto) {
    std::vector<std::string> shown;
    for (const Control* control : window.controls()) {
        if (control == typedInto) continue;
        const std::string where = window.name() + "." + control->name() + ": ";
        if (const auto* box = dynamic_cast<const TextBox*>(control))
            shown.push_back(where + box->text());
        else if (const auto* label = dynamic_cast<const Label*>(control))
            shown.push_back(where + label->caption());
        else if (const auto* list = dynamic_cast<const ListBox*>(control))
            for (const std::string& item : list->items()) shown.push_back(where + item);
    }
    return shown;
}

// Whatever is typed into any box of any window, and Enter after it, no value
// the program computes is shown as "nan" or "inf": a result that is not a
// number leaves the outputs as they were.
TEST_F(Robustness, AnyTextInAnyBoxLeavesNoNonFiniteOutput) {
    const char* texts[] = {"abc", "-",     ".",           "1e999", "-1e999", "",    "0",  "1e-40",
                           "-0",  "32768", "99999999999", "4.05",  "nan",    " 12", "1,5",
                           "1e39", "1e300", "-1e-320"};
    // All five windows, the calculated pattern and the map with them.
    std::vector<FormWindow*> windows = {&main(), &app().imageWindow(), &app().utilityWindow(),
                                        &app().patternWindow(), &app().zaxisWindow()};
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            main().Text7.setText("225");
            typeCell("4.05", "4.05", "4.05", "90", "90", "90");
            main().Frame1.choose(2);
        }
        for (FormWindow* window : windows) {
            for (Control* control : window->controls()) {
                auto* box = dynamic_cast<TextBox*>(control);
                if (!box) continue;
                for (const char* text : texts) {
                    SCOPED_TRACE(window->name() + "." + box->name() + " = " + text);
                    box->setText(text);
                    box->pressEnter();
                    main().Command1.click();
                    main().Calcstart.click();
                    for (const FormWindow* shownIn : windows) {
                        for (const std::string& shown : shownTexts(*shownIn, box)) {
                            // Mirrors and the cubic shape copy the typed text itself.
                            const bool copy = shown.ends_with(": " + std::string(text));
                            if (!copy) {
                                EXPECT_FALSE(showsNonFinite(shown)) << shown;
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace quarlo
