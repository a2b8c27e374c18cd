#pragma once

#include <QString>
#include <string_view>

#include "forms/dialogs.hpp"

namespace quarlo::ui {

class Preferences;

// A file-dialog filter from the model's form: "BMP|*.bmp" (pairs of
// description and pattern, separated by bars) becomes "BMP (*.bmp)"; the
// empty filter shows all files.
QString fileDialogFilter(std::string_view filter);

// Prompts, file dialogs and messages as Qt dialogs over the active window.
// File dialogs without a proposed file start in the folder of the last file
// of their kind that worked, else in the documents folder.
class QtDialogs : public Dialogs {
  public:
    explicit QtDialogs(Preferences* preferences = nullptr) : preferences_(preferences) {}

    std::string inputBox(std::string_view prompt, std::string_view title,
                         std::string_view answer) override;
    std::string openFileName(std::string_view filter, std::string_view proposed) override;
    std::string saveFileName(std::string_view filter, std::string_view proposed) override;
    void message(std::string_view title, std::string_view text) override;
    void fileUsed(std::string_view filter, std::string_view path) override;

  private:
    QString startIn(std::string_view filter, std::string_view proposed) const;

    Preferences* preferences_;
};

}  // namespace quarlo::ui
