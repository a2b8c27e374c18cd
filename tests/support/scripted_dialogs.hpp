#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "forms/dialogs.hpp"

namespace quarlo {

// Answers prompts and file dialogs from a queue a test fills (an empty queue
// answers as if cancelled) and records the prompts and messages shown.
class ScriptedDialogs : public Dialogs {
  public:
    std::deque<std::string> answers;
    std::vector<std::string> prompts;
    std::vector<std::string> titles;  // of each prompt
    std::vector<std::string> messages;
    std::vector<std::string> proposedFiles;  // where each file dialog started
    std::vector<std::string> filters;        // of each file dialog

    std::string inputBox(std::string_view prompt, std::string_view title,
                         std::string_view) override {
        prompts.emplace_back(prompt);
        titles.emplace_back(title);
        return next();
    }
    std::string openFileName(std::string_view filter, std::string_view proposed) override {
        filters.emplace_back(filter);
        proposedFiles.emplace_back(proposed);
        return next();
    }
    std::string saveFileName(std::string_view filter, std::string_view proposed) override {
        filters.emplace_back(filter);
        proposedFiles.emplace_back(proposed);
        return next();
    }
    void message(std::string_view, std::string_view text) override { messages.emplace_back(text); }

  private:
    std::string next() {
        if (answers.empty()) return {};
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace quarlo
