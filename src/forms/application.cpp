#include "forms/application.hpp"

#include <cmath>
#include <optional>

#include "common/number_parse.hpp"
#include "common/number_text.hpp"
#include "forms/background_task.hpp"
#include "forms/dialogs.hpp"
#include "forms/image_window.hpp"
#include "forms/main_window.hpp"
#include "forms/pattern_window.hpp"
#include "forms/utility_window.hpp"
#include "forms/zaxis_window.hpp"
#include "indexing/solution_selection.hpp"
#include "pattern/pattern_input.hpp"

namespace quarlo {
namespace {

// Two boxes that show the same value in two windows: a change in either is
// written into the other, whose change handling runs in turn; the equal text
// ends the exchange after one echo.
void mirror(TextBox& first, TextBox& second) {
    first.changed.connect([&first, &second] { second.setText(first.text()); });
    second.changed.connect([&first, &second] { first.setText(second.text()); });
}

// A prompt's answer as a number; an answer beyond the float range counts as
// no answer, so that no box is given "inf" to show.
float answerNumber(Dialogs& dialogs, std::string_view prompt, std::string_view title) {
    const float value = parseSingle(dialogs.inputBox(prompt, title, ""));
    return std::isfinite(value) ? value : 0.0f;
}

constexpr const char* kParallelNotice =
    "The two reflections of this solution are parallel: they define no zone axis, so no "
    "pattern is drawn.";

}  // namespace

Application::Application(AppEnvironment environment) : environment_(std::move(environment)) {
    if (!environment_.jobRunner) ownRunner_ = std::make_unique<SynchronousRunner>();
}

JobRunner& Application::jobRunner() const {
    return environment_.jobRunner ? *environment_.jobRunner : *ownRunner_;
}

Application::~Application() = default;

void Application::startUp() {
    mainWindow().startUp();
}

MainWindow& Application::mainWindow() {
    if (!main_) {
        main_ = std::make_unique<MainWindow>(*this);
        wireMainWindow();
        windowCreated.emit(*main_);
    }
    return *main_;
}

ImageWindow& Application::imageWindow() {
    if (!image_) {
        image_ = std::make_unique<ImageWindow>(*this);
        image_->startUp();
        wireImageWindow();
        windowCreated.emit(*image_);
    }
    return *image_;
}

PatternWindow& Application::patternWindow() {
    if (!pattern_) {
        pattern_ = std::make_unique<PatternWindow>(*this);
        wirePatternWindow();
        windowCreated.emit(*pattern_);
    }
    return *pattern_;
}

UtilityWindow& Application::utilityWindow() {
    if (!utility_) {
        utility_ = std::make_unique<UtilityWindow>();
        windowCreated.emit(*utility_);
    }
    return *utility_;
}

ZaxisWindow& Application::zaxisWindow() {
    if (!zaxis_) {
        zaxis_ = std::make_unique<ZaxisWindow>(*this);
        wireZaxisWindow();
        windowCreated.emit(*zaxis_);
    }
    return *zaxis_;
}

void Application::end() {
    if (environment_.quit) environment_.quit();
}

// ---- Wiring between the windows ----------------------------------------------

void Application::wireMainWindow() {
    MainWindow& main = *main_;
    // The image window mirrors the microscope constants; it comes into being,
    // hidden, the first time one of them is written.
    for (TextBox* box : {&main.Text15, &main.Text16, &main.Text36})
        box->changed.connect([this] { imageWindow(); });
    main.IMAGEANALYSIS.triggered.connect([this] { imageWindow().show(); });
    main.UtilityMenu.triggered.connect([this] { utilityWindow().show(); });
    main.Command2.clicked.connect([this] { openPatternWindow(); });
    // With families shown, a line stands for its representative.
    main.List1.clicked.connect(
        [this] { chooseSolution(main_->solutionLine(main_->List1.listIndex())); });
}

void Application::wireImageWindow() {
    MainWindow& main = mainWindow();
    ImageWindow& image = *image_;
    // The image window starts with the main window's constants, then the two
    // follow each other.
    image.Text15.setText(main.Text15.text());
    image.Text16.setText(main.Text16.text());
    image.Text36.setText(main.Text36.text());
    mirror(main.Text15, image.Text15);
    mirror(main.Text16, image.Text16);
    mirror(main.Text36, image.Text36);
    // A measurement hands its distances to the indexing boxes.
    image.distancesMeasured.connect(
        [&main](const DistanceHandOver& handOver) { main.takeDistances(handOver); });
    // The spacings follow the camera constant, whichever window it was typed in.
    main.Text36.changed.connect([&image] { image.cameraConstantChanged(); });
    image.Magnification.triggered.connect([&main, &image] {
        main.Magnification_Click();
        image.magnificationChanged();
    });
    image.calculatedSpotsSeen.connect([this](const std::vector<Point>& seen) {
        if (pattern_) pattern_->markSeen(seen);
    });
    image.Command14.clicked.connect([&main] {
        main.show();
        main.Calcstart_Click();
    });
}

void Application::wirePatternWindow() {
    MainWindow& main = mainWindow();
    PatternWindow& pattern = *pattern_;
    mirror(main.Text26, pattern.Text3);
    mirror(main.Text27, pattern.Text4);
    mirror(main.Text28, pattern.Text5);
    // A step shows its value in the main window's box once more, also when
    // the pattern window's box already held it.
    pattern.stepShown.connect([&main, &pattern](TextBox& box) {
        if (&box == &pattern.Text3) main.Text26.setText(box.text());
        if (&box == &pattern.Text4) main.Text27.setText(box.text());
        if (&box == &pattern.Text5) main.Text28.setText(box.text());
    });
    // The map turns and moves with the pattern.
    pattern.mapFollows.connect([this] { zaxisWindow().Calc(); });
    pattern.Zaxisshow.triggered.connect([this] {
        zaxisWindow().Calc();
        zaxisWindow().show();
    });
    // One index margin, shown in the main window beside the search's inputs.
    pattern.hklMaxChanged.connect([this, &main] {
        main.HklMax.setText(spacedText(static_cast<double>(state.HKLMax)));
    });
    // The image window lays each pattern drawn over the recording; the
    // pattern window rings the spots the recording shows.
    pattern.patternDrawn.connect([this] { imageWindow().setCalculatedPattern(patternInput(state)); });
    pattern.Zaxishide.triggered.connect([this] {
        if (zaxis_) zaxis_->hide();
    });
}

void Application::wireZaxisWindow() {
    zaxis_->Utilityshow.triggered.connect([this] { utilityWindow().show(); });
}

// ---- The calculated pattern opened from the main window ------------------------

void Application::askMicroscopeConstants() {
    if (state.Cconst < 1)
        mainWindow().setCameraConstant(answerNumber(
            dialogs(), "Input Camera Constant (Larger than 2)", "Camera Constant"));
    if (state.Ramda == 0)
        mainWindow().setWavelength(answerNumber(dialogs(), "Input Wave length(A)", "wave length"));
}

void Application::openPatternWindow() {
    MainState& s = state;
    PatternWindow& pattern = patternWindow();
    pattern.show();
    askMicroscopeConstants();
    // A zone axis typed by hand is drawn at the typed camera constant.
    s.FittedCconst = 0;
    if (s.Cconst > 1) {
        s.IPatternDisp = 0;
        if (s.DispMax == 0) s.DispMax = s.Cconst;  // reaches about 1/A from the centre
        if (s.U != 0 && s.V != 0 && s.W != 0) pattern.drawWithMap();
    }
    pattern.fillBoxes("#0.##");
}

void Application::chooseSolution(int line) {
    MainState& s = state;
    const std::optional<ChosenSolution> chosen =
        chosenSolution(s.D1Candidate, s.D2Candidate, s.IndexSolution, line);
    if (!chosen) return;
    if (chosen->zone == ZoneAxis{}) {
        dialogs().message("Calculated Pattern", kParallelNotice);
        return;
    }
    takeChosenSolution(*chosen, s);

    PatternWindow& pattern = patternWindow();
    pattern.show();
    askMicroscopeConstants();
    // A solution found without a camera constant is drawn at the constant
    // fitted to it, so that its spots lie where they were measured (set after
    // the prompts: a typed constant clears it).
    s.FittedCconst = chosen->fittedCconst;
    if (s.patternCconst() > 1) {
        s.IPatternDisp = 1;
        if (s.DispMax == 0) s.DispMax = s.patternCconst();
        // Typed distances say nothing of the direction of spot 1.
        if (s.ImageUsed == 0) s.AngleObserved = 0;
        if (const std::optional<MatchedRotation> rotation = MatchRotation(matchRotationInput(s))) {
            s.H0 = rotation->H0;
            s.K0 = rotation->K0;
            s.L0 = rotation->L0;
            s.Rangle = rotation->Rangle;
        }
        pattern.drawWithMap();
    }
    pattern.fillBoxes("#0.###");
    mainWindow().showZoneAxis();
}

}  // namespace quarlo
