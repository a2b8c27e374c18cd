#include "forms_fixture.hpp"

namespace quarlo {
namespace {

using Robustness = FormsTest;

// Whatever is typed into any box of any window, and Enter after it, the
// models stay orderly.
TEST_F(Robustness, AnyTextInAnyBox) {
    const char* texts[] = {"abc", "-",     ".",           "1e999", "-1e999", "",    "0",  "1e-40",
                           "-0",  "32768", "99999999999", "4.05",  "nan",    " 12", "1,5"};
    std::vector<FormWindow*> windows = {&main(), &app().imageWindow(), &app().utilityWindow()};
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
                }
            }
        }
    }
    SUCCEED();
}

}  // namespace
}  // namespace quarlo
