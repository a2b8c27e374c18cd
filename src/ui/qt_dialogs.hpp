#pragma once

#include <QString>
#include <string_view>

#include "forms/dialogs.hpp"

namespace quarlo::ui {

// A file-dialog filter from the model's form: "BMP|*.bmp" (pairs of
// description and pattern, separated by bars) becomes "BMP (*.bmp)"; the
// empty filter shows all files.
QString fileDialogFilter(std::string_view filter);

// Prompts, file dialogs and messages as Qt dialogs over the active window.
class QtDialogs : public Dialogs {
  public:
    std::string inputBox(std::string_view prompt, std::string_view title,
                         std::string_view answer) override;
    std::string openFileName(std::string_view filter, std::string_view proposed) override;
    std::string saveFileName(std::string_view filter, std::string_view proposed) override;
    void message(std::string_view title, std::string_view text) override;
};

}  // namespace quarlo::ui
