#pragma once

#include <string>
#include <string_view>

namespace quarlo {

// Prompts, file dialogs and messages, served by the window layer and
// scripted by tests. Every call returns the empty text when cancelled.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // An input prompt with its text, title and an answer field holding `answer`.
    virtual std::string inputBox(std::string_view prompt, std::string_view title,
                                 std::string_view answer) = 0;
    // A file chosen to open or to save; `filter` as "BMP|*.bmp" or empty for
    // all files; `proposed` is the name shown first.
    virtual std::string openFileName(std::string_view filter, std::string_view proposed) = 0;
    virtual std::string saveFileName(std::string_view filter, std::string_view proposed) = 0;
    // A message the user confirms, used when a file cannot be read or written.
    virtual void message(std::string_view title, std::string_view text) = 0;
    // A file chosen with a dialog of `filter` was read or written: later
    // dialogs of that kind may start in its folder. Only files that worked
    // are told, so a dialog never starts where nothing could be done.
    virtual void fileUsed(std::string_view filter, std::string_view path) {
        (void)filter;
        (void)path;
    }
};

}  // namespace quarlo
