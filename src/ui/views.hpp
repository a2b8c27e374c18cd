#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace quarlo {

class Application;
class FormWindow;

namespace ui {

class FormView;
class Preferences;

// Builds the Qt window of each window model when the application creates the
// model, from the table of window kinds in views.cpp, and owns it from then
// on. Create it before Application::startUp and destroy it before the
// application.
class Views {
  public:
    // With `preferences`, each window opens where it stood, and as large as it
    // was, when the program last ended or the window was last hidden.
    explicit Views(Application& app, Preferences* preferences = nullptr);
    ~Views();
    Views(const Views&) = delete;
    Views& operator=(const Views&) = delete;

    // The window of the model named `name` ("Main", "Utility"), or null while
    // that model does not exist yet or has no view.
    FormView* view(std::string_view name) const;

  private:
    void build(FormWindow& window);
    void rememberPosition(const std::string& name) const;

    Application& app_;
    Preferences* preferences_;
    std::map<std::string, std::unique_ptr<FormView>, std::less<>> views_;
};

}  // namespace ui
}  // namespace quarlo
