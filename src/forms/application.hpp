#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "crystal/main_state.hpp"
#include "forms/signal.hpp"

namespace quarlo {

class Dialogs;
class JobRunner;
class ImageFiles;
class PictureFiles;
class FormWindow;
class MainWindow;
class PatternWindow;
class ImageWindow;
class UtilityWindow;
class ZaxisWindow;

// What the window layer hands to the application.
struct AppEnvironment {
    std::filesystem::path parameterFile;  // where the image magnification is kept
    Dialogs* dialogs = nullptr;           // prompts, file dialogs, messages
    std::function<void()> quit;           // ends the program at once
    PictureFiles* pictureFiles = nullptr; // writes pictures as files
    ImageFiles* imageFiles = nullptr;     // reads image files into rasters
    // Runs the windows' long computations; null runs them at once.
    JobRunner* jobRunner = nullptr;
};

// Owns the one MainState and the window models, and wires the windows to
// each other. The main window exists from the start; the others are created
// on first use and then only hidden and shown.
class Application {
  public:
    explicit Application(AppEnvironment environment);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Creates the main window and runs its start-up; the image window comes
    // into existence, hidden, on the way.
    void startUp();

    MainState state;

    MainWindow& mainWindow();
    ImageWindow& imageWindow();
    PatternWindow& patternWindow();
    UtilityWindow& utilityWindow();
    ZaxisWindow& zaxisWindow();

    Dialogs& dialogs() const { return *environment_.dialogs; }
    PictureFiles& pictureFiles() const { return *environment_.pictureFiles; }
    // Null when the window layer reads no image files.
    ImageFiles* imageFiles() const { return environment_.imageFiles; }
    const std::filesystem::path& parameterFile() const { return environment_.parameterFile; }
    // Where the windows run their long computations.
    JobRunner& jobRunner() const;

    // Ends the program at once, asking nothing and saving nothing.
    void end();

    // A window model was created; the window layer builds its widgets.
    Signal<FormWindow&> windowCreated;

  private:
    // The mirrors and cross-window commands, set up once as each window is
    // created; windows never write each other's controls.
    void wireMainWindow();
    void wireImageWindow();
    void wirePatternWindow();
    void wireZaxisWindow();

    // The main window's "Pattern" button: shows the calculated-pattern
    // window, asks for the camera constant and the wavelength while they are
    // unset, draws the pattern of a zone axis with three non-zero components
    // and fills the window's boxes.
    void openPatternWindow();
    // A click on line `line` of the solution list: that solution's zone axis
    // and spots become the current ones and its pattern is drawn turned so
    // that spot 1 lies where it was observed. A pair of parallel reflections
    // defines no zone axis: it is refused with a message and changes nothing.
    void chooseSolution(int line);
    // The prompts for the camera constant and the wavelength while they are
    // unset; each answer goes to the main window, which shows it in its box.
    void askMicroscopeConstants();

    AppEnvironment environment_;
    std::unique_ptr<JobRunner> ownRunner_;  // when the environment brings none
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<ImageWindow> image_;
    std::unique_ptr<PatternWindow> pattern_;
    std::unique_ptr<UtilityWindow> utility_;
    std::unique_ptr<ZaxisWindow> zaxis_;
};

}  // namespace quarlo
