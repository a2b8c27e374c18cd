#include "forms/pattern_opening.hpp"

#include <cmath>
#include <optional>

#include "common/number_parse.hpp"
#include "common/number_text.hpp"
#include "crystal/main_state.hpp"
#include "forms/application.hpp"
#include "forms/dialogs.hpp"
#include "forms/main_window.hpp"
#include "forms/pattern_window.hpp"
#include "indexing/solution_selection.hpp"

namespace quarlo {
namespace {

// A prompt's answer as a number; an answer beyond the float range counts as
// no answer, so that no box is given "inf" to show.
float answerNumber(Application& app, std::string_view prompt, std::string_view title) {
    const float value = parseSingle(app.dialogs().inputBox(prompt, title, ""));
    return std::isfinite(value) ? value : 0.0f;
}

// The camera constant and the wavelength are asked for while they are unset;
// each answer goes through its main-window box and that box's handling.
void askMicroscopeConstants(Application& app) {
    MainState& s = app.state;
    MainWindow& main = app.mainWindow();
    if (s.Cconst < 1) {
        s.Cconst = answerNumber(app, "Input Camera Constant (Larger than 2)", "Camera Constant");
        main.Text36.setText(plainText(s.Cconst));
    }
    if (s.Ramda == 0) {
        s.Ramda = answerNumber(app, "Input Wave length(A)", "wave length");
        main.Text15.setText(plainText(s.Ramda));
    }
}

constexpr const char* kParallelNotice =
    "The two reflections of this solution are parallel: they define no zone axis, so no "
    "pattern is drawn.";

}  // namespace

void openPatternWindow(Application& app) {
    MainState& s = app.state;
    PatternWindow& pattern = app.patternWindow();
    pattern.show();
    askMicroscopeConstants(app);
    // A zone axis typed by hand is drawn at the typed camera constant.
    s.FittedCconst = 0;
    if (s.Cconst > 1) {
        s.IPatternDisp = 0;
        if (s.DispMax == 0) s.DispMax = s.Cconst;  // reaches about 1/A from the centre
        if (s.U != 0 && s.V != 0 && s.W != 0) pattern.drawWithMap();
    }
    pattern.fillBoxes("#0.##");
}

void chooseSolution(Application& app, int line) {
    MainState& s = app.state;
    const std::optional<ChosenSolution> chosen =
        chosenSolution(s.D1Candidate, s.D2Candidate, s.IndexSolution, line);
    if (!chosen) return;
    if (chosen->zone == ZoneAxis{}) {
        app.dialogs().message("Calculated Pattern", kParallelNotice);
        return;
    }
    s.Spot1H = chosen->Spot1H;
    s.Spot1K = chosen->Spot1K;
    s.Spot1L = chosen->Spot1L;
    s.Spot2H = chosen->Spot2H;
    s.Spot2K = chosen->Spot2K;
    s.Spot2L = chosen->Spot2L;
    s.U = chosen->zone.u;
    s.V = chosen->zone.v;
    s.W = chosen->zone.w;

    PatternWindow& pattern = app.patternWindow();
    pattern.show();
    askMicroscopeConstants(app);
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
    MainWindow& main = app.mainWindow();
    main.Text26.setText(formatMask(s.U, "#0.#"));
    main.Text27.setText(formatMask(s.V, "#0.#"));
    main.Text28.setText(formatMask(s.W, "#0.#"));
}

}  // namespace quarlo
