/*
 * Drives the calculated-pattern window through its buttons, boxes, menu items and picture, and
 * checks what it draws, what it stores in the shared MainState and what it shows. The fixture
 * loads silicon down [1 1 1] and opens the window with the main window's Pattern button. It counts
 * the displayChanged signals of the pattern picture and of the zone-axis map, so each test can
 * tell which action redraws which picture. The zone-axis boxes mirror the main window's Text26 to
 * Text28, and each drawing is inspected as Picture1's DrawCommand list.
 */
#include "forms/pattern_window.hpp"

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "common/number_text.hpp"
#include "crystal/main_state.hpp"
#include "forms/zaxis_window.hpp"
#include "forms_fixture.hpp"
#include "pattern/pattern_disp.hpp"

namespace quarlo {
namespace {

// Silicon typed into the main window, the default microscope (0.0251 A,
// 20.4 mm A) and the zone axis [1 1 1] in the main window's boxes.
class PatternWindowTest : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        // 227 with the cubic 5.43 cell is the silicon of the class comment; the cell goes in
        // through the fixture's typeCell.
        main().Text7.setText("227");
        typeCell("5.43", "5.43", "5.43", "90", "90", "90");
        setZoneAxis("1", "1", "1");
    }

    // Sets the main window's boxes; the pattern window's Text3 to Text5 follow through the mirror.
    void setZoneAxis(std::string_view u, std::string_view v, std::string_view w) {
        main().Text26.setText(u);
        main().Text27.setText(v);
        main().Text28.setText(w);
    }

    PatternWindow& pattern() { return app().patternWindow(); }

    // Opens the window with the "Pattern" button and counts the redraws of
    // the pattern and of the zone-axis map from then on.
    PatternWindow& open() {
        main().Command2.click();
        watch();
        return pattern();
    }
    // It connects after the click in open and zeroes both counters, so the redraws made while
    // opening are not counted and every test starts from 0.
    void watch() {
        pattern().Picture1.displayChanged.connect([this] { ++patternDraws_; });
        app().zaxisWindow().Picture1.displayChanged.connect([this] { ++mapDraws_; });
        patternDraws_ = 0;
        mapDraws_ = 0;
    }

    // A live reference: callers that compare before and after copy it into a vector first.
    const std::vector<DrawCommand>& drawn() { return pattern().Picture1.drawing().commands; }

    int patternDraws_ = 0;
    int mapDraws_ = 0;
};

// ---- Opening the window ----------------------------------------------------------

TEST_F(PatternWindowTest, PatternButtonDrawsAndFillsTheBoxes) {
    // Set to 1 so the test can see the Pattern button reset it to 0.
    state().IPatternDisp = 1;
    main().Command2.click();
    EXPECT_TRUE(pattern().visible());
    EXPECT_EQ(pattern().caption(), "Calculated Pattern");
    EXPECT_EQ(state().IPatternDisp, 0);
    EXPECT_EQ(state().DispMax, 20.4f);  // the camera constant, about 1/A
    EXPECT_FALSE(drawn().empty());
    EXPECT_FALSE(app().zaxisWindow().Picture1.drawing().commands.empty());  // the map followed
    EXPECT_TRUE(dialogs_.prompts.empty());
    // Text1 shows the picture width, twice DispMax: 2 × 20.4 = 40.8.
    EXPECT_EQ(pattern().Text1.text(), "40.8");
    EXPECT_EQ(pattern().Text2.text(), "0.02");
    EXPECT_EQ(pattern().Text3.text(), "1.");
    EXPECT_EQ(pattern().Text4.text(), "1.");
    EXPECT_EQ(pattern().Text5.text(), "1.");
    // Text7 shows Iangle times 1000 (below, 2 stores 0.002), so "5." stands for 0.005.
    EXPECT_EQ(pattern().Text7.text(), "5.");
    EXPECT_EQ(main().Text26.text(), "1.");            // through the mirror
    EXPECT_EQ(pattern().Label11.caption(), "2.911");  // root(2 / 0.0251 / 5.43 root 3)
}

TEST_F(PatternWindowTest, PatternButtonDrawsOnlyWithThreeNonZeroComponents) {
    // [0 0 1] has two zero components, so the Pattern button opens the window and fills the boxes
    // but draws nothing.
    setZoneAxis("0", "0", "1");
    main().Command2.click();
    EXPECT_TRUE(pattern().visible());
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(pattern().Text5.text(), "1.");
    EXPECT_EQ(pattern().Text1.text(), "40.8");
    pattern().Command8.click();  // "Calc" draws any non-zero axis
    EXPECT_FALSE(drawn().empty());
}

TEST_F(PatternWindowTest, PatternButtonAsksForUnsetConstants) {
    main().Text15.setText("0");
    main().Text36.setText("0");
    // Queued replies, taken in the order the prompts come: the camera constant first, then the
    // wavelength.
    dialogs_.answers = {"25", "0.0251"};
    main().Command2.click();
    EXPECT_EQ(dialogs_.prompts, (std::vector<std::string>{"Input Camera Constant (Larger than 2)",
                                                          "Input Wave length(A)"}));
    EXPECT_EQ(dialogs_.titles, (std::vector<std::string>{"Camera Constant", "wave length"}));
    EXPECT_EQ(main().Text15.text(), "0.0251");
    EXPECT_EQ(state().Ramda, 0.0251f);
    // Only checked to be above 1; the constant is not compared with the answer 25.
    EXPECT_GT(state().Cconst, 1);
    EXPECT_FALSE(drawn().empty());
    // Set now: the next press asks nothing.
    main().Command2.click();
    // No new prompt: the count is still the two from the first press.
    EXPECT_EQ(dialogs_.prompts.size(), 2u);
}

TEST_F(PatternWindowTest, CancelledCameraConstantDrawsNothingButFillsTheBoxes) {
    // 0.5 is under the prompt's limit of 2, so the button asks; with no answer queued, the dialog
    // counts as cancelled.
    main().Text36.setText("0.5");
    main().Command2.click();  // the prompt is cancelled
    EXPECT_EQ(dialogs_.prompts.size(), 1u);
    EXPECT_EQ(state().Cconst, 0);
    EXPECT_EQ(main().Text36.text(), "0");
    EXPECT_TRUE(pattern().visible());
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(pattern().Text3.text(), "1.");
}

TEST_F(PatternWindowTest, AnswerBeyondTheNumberRangeCountsAsNone) {
    main().Text36.setText("0");
    // 1e999 does not fit in a float, so the answer is treated like a cancel and Cconst is set to
    // 0.
    dialogs_.answers = {"1e999"};
    main().Command2.click();
    EXPECT_EQ(state().Cconst, 0);
    EXPECT_EQ(main().Text36.text(), "0");
    EXPECT_TRUE(drawn().empty());
}

// ---- The zone axis ---------------------------------------------------------------

TEST_F(PatternWindowTest, ZoneAxisBoxesMirrorTheMainWindowWithoutRedrawing) {
    open();
    // Typing adds to the box's "1.", giving "1.2" in both the box and Text26.
    typeInto(pattern().Text3, "2");
    EXPECT_EQ(main().Text26.text(), "1.2");
    EXPECT_EQ(state().U, 1.2f);
    main().Text28.setText("-3");
    EXPECT_EQ(pattern().Text5.text(), "-3");
    EXPECT_EQ(state().W, -3);
    // Mirroring and storing alone redraw neither picture.
    EXPECT_EQ(patternDraws_, 0);
    EXPECT_EQ(mapDraws_, 0);
}

TEST_F(PatternWindowTest, StepButtonsShowThreeDecimalsInBothBoxesAndRedraw) {
    struct Case {
        // Member pointers let one loop try each of the six step buttons against its component and
        // both of its boxes.
        CommandButton PatternWindow::*button;
        float MainState::*component;
        TextBox PatternWindow::*box;
        TextBox MainWindow::*mainBox;
        float expected;
        const char* text;
    };
    // From 1, each button steps by the default 0.01. The text has a leading space where a minus
    // would go and no zero before the point, as in " .99".
    const Case cases[] = {
        {&PatternWindow::Uup, &MainState::U, &PatternWindow::Text3, &MainWindow::Text26, 1.01f,
         " 1.01"},
        {&PatternWindow::Udwn, &MainState::U, &PatternWindow::Text3, &MainWindow::Text26, .99f,
         " .99"},
        {&PatternWindow::Vup, &MainState::V, &PatternWindow::Text4, &MainWindow::Text27, 1.01f,
         " 1.01"},
        {&PatternWindow::Vdwn, &MainState::V, &PatternWindow::Text4, &MainWindow::Text27, .99f,
         " .99"},
        {&PatternWindow::Wup, &MainState::W, &PatternWindow::Text5, &MainWindow::Text28, 1.01f,
         " 1.01"},
        {&PatternWindow::Wdwn, &MainState::W, &PatternWindow::Text5, &MainWindow::Text28, .99f,
         " .99"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Resets the axis and the counters for each case, so every expectation is of one click
        // from [1 1 1].
        setZoneAxis("1", "1", "1");
        patternDraws_ = mapDraws_ = 0;
        (pattern().*c.button).click();
        EXPECT_EQ(state().*c.component, c.expected);
        EXPECT_EQ((pattern().*c.box).text(), c.text);
        EXPECT_EQ((main().*c.mainBox).text(), c.text);
        // Each step redraws the pattern once and the map once.
        EXPECT_EQ(patternDraws_, 1);
        EXPECT_EQ(mapDraws_, 1);
    }
}

TEST_F(PatternWindowTest, StepIsRoundedToThreeDecimals) {
    open();
    pattern().UVWIncrement = 0.0006f;
    // 1 + 0.0006 = 1.0006 rounds to 1.001 in both the text and U.
    pattern().Uup.click();
    EXPECT_EQ(pattern().Text3.text(), " 1.001");
    EXPECT_EQ(state().U, 1.001f);
    pattern().UVWIncrement = 0.25f;
    setZoneAxis("-0.5", "1", "1");
    // -0.5 + 0.25 = -0.25: the minus takes the place of the leading space.
    pattern().Uup.click();
    EXPECT_EQ(pattern().Text3.text(), "-.25");
    EXPECT_EQ(main().Text26.text(), "-.25");
}

TEST_F(PatternWindowTest, CalcDrawsAnyNonZeroAxisAndTheMapFollows) {
    open();
    setZoneAxis("0", "0", "0");
    // [0 0 0] draws neither picture.
    pattern().Command8.click();
    EXPECT_EQ(patternDraws_, 0);
    EXPECT_EQ(mapDraws_, 0);
    setZoneAxis("0", "1", "1");
    pattern().Command8.click();
    EXPECT_EQ(patternDraws_, 1);
    EXPECT_EQ(mapDraws_, 1);
}

TEST_F(PatternWindowTest, RotationButtonsTurnByAFifthOneAndFiveSteps) {
    struct Case {
        CommandButton PatternWindow::*button;
        double steps;
    };
    const Case cases[] = {
        {&PatternWindow::Command6, 1},    {&PatternWindow::Command7, -1},
        {&PatternWindow::Command9, 5},    {&PatternWindow::Command10, -5},
        {&PatternWindow::Command11, 0.2}, {&PatternWindow::Command12, -0.2},
    };
    open();
    // With a pitch of 4 degrees, one step adds 4 / 180 × 3.14159 ≈ 0.0698 rad to Rangle.
    pattern().RotationPitch = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        state().Rangle = 0.1f;
        patternDraws_ = mapDraws_ = 0;
        (pattern().*c.button).click();
        EXPECT_FLOAT_EQ(state().Rangle, static_cast<float>(0.1f + c.steps * 4 / 180 * 3.14159));
        EXPECT_EQ(patternDraws_, 1);
        EXPECT_EQ(mapDraws_, 1);
    }
}

TEST_F(PatternWindowTest, ZoomUpThenDownReturnsTheWidthWithinTheBoxRounding) {
    open();
    // A width with one decimal, one with three and a whole one; 33.333 gives DispMax 16.6665.
    for (const char* width : {"40.8", "33.333", "7"}) {
        SCOPED_TRACE(width);
        pattern().Text1.setText(width);
        const float before = state().DispMax;
        patternDraws_ = mapDraws_ = 0;
        // Command2 zooms up by dividing DispMax by 1.4142, and Text1 then shows the new width
        // through "##0.###".
        pattern().Command2.click();
        EXPECT_NEAR(state().DispMax, before / 1.4142, 0.0005);
        EXPECT_EQ(pattern().Text1.text(), formatMask(2 * state().DispMax, "##0.###"));
        // Command3 zooms down by multiplying back, which returns DispMax to within 0.001 of its
        // value before.
        pattern().Command3.click();
        EXPECT_NEAR(state().DispMax, before, 0.001);
        // One redraw per zoom, two in all.
        EXPECT_EQ(patternDraws_, 2);
        EXPECT_EQ(mapDraws_, 0);  // zooming leaves the map
    }
    // After the last round, width 7 comes back as "7.", the format's whole-number form.
    EXPECT_EQ(pattern().Text1.text(), "7.");
}

TEST_F(PatternWindowTest, ValueBoxesOnlyStore) {
    open();
    pattern().Text1.setText("30");
    pattern().Text2.setText("0.05");
    pattern().Text7.setText("2");
    // Text1 is the width, so 30 stores DispMax 15, half of it.
    EXPECT_EQ(state().DispMax, 15);
    EXPECT_EQ(state().Smax, 0.05f);
    // 2 mrad is stored as 0.002.
    EXPECT_EQ(state().Iangle, 0.002f);
    pattern().Check1.setChecked(true);
    // Neither the boxes nor Check1 redraw.
    EXPECT_EQ(patternDraws_, 0);
}

// ---- Rings drawn on top ------------------------------------------------------------

TEST_F(PatternWindowTest, EnterInTheApertureBoxDrawsItsRingOnTop) {
    open();
    // Copied, since drawn() follows the picture's later draws.
    const std::vector<DrawCommand> before = drawn();
    pattern().Text6.setText("0.5");
    EXPECT_EQ(patternDraws_, 0);
    EXPECT_TRUE(pattern().Text6.pressEnter());  // consumed
    // The ring is appended after the drawing: fill mode off, a blue circle at the centre with
    // radius aperture × camera constant (0.5 × 20.4 = 10.2), then fill mode back on.
    const std::vector<DrawCommand> ring = {draw::FillMode{false},
                                           draw::Circle{{0, 0}, 0.5 * 20.4f, {0, 0, 255}},
                                           draw::FillMode{true}};
    ASSERT_EQ(drawn().size(), before.size() + ring.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), drawn().begin()));
    EXPECT_TRUE(std::equal(ring.begin(), ring.end(), drawn().begin() + before.size()));
    // The next redraw keeps it through the box, without the box it is gone.
    pattern().Text6.setText("");
    pattern().Command8.click();
    // The redraw with Text6 empty brings back exactly the old command count.
    EXPECT_EQ(drawn().size(), before.size());
}

TEST_F(PatternWindowTest, DispDrawsTheFolzRingOnTop) {
    open();
    const std::size_t before = drawn().size();
    pattern().Command4.click();
    // Command4 appends the same three commands, with the circle in the middle.
    ASSERT_EQ(drawn().size(), before + 3);
    const auto* circle = std::get_if<draw::Circle>(&drawn()[before + 1]);
    ASSERT_TRUE(circle);
    // 2.911 × 20.4 ≈ 59.38; it is built from the float 2.911 so that the double comparison
    // matches.
    EXPECT_DOUBLE_EQ(circle->radius, double{2.911f} * 20.4f);
    EXPECT_EQ(circle->outline, (Rgb{0, 0, 255}));
}

TEST_F(PatternWindowTest, RingOfRadiusZeroShowsNothing) {
    open();
    const std::size_t before = drawn().size();
    // Text6 is empty here, a radius of zero, so nothing is appended.
    pattern().Text6.pressEnter();
    EXPECT_EQ(drawn().size(), before);
}

// ---- Mouse read-out ----------------------------------------------------------------

TEST_F(PatternWindowTest, PressReadsOutSpacingBraggAngleAndAzimuth) {
    open();
    // At 10 from the centre, D = camera constant / distance = 20.4 / 10 = 2.04 A, and 2-theta =
    // 0.0251 / 2.04 rad ≈ 0.705 deg; straight up is 90 degrees.
    pattern().Picture1.press({0, 10});
    EXPECT_EQ(pattern().Label13.caption(), "D-value(A)= 2.04");
    EXPECT_EQ(pattern().Label14.caption(), "2-Theta(deg.)= 0.705");
    EXPECT_EQ(pattern().Label15.caption(), "Phi(deg.)= 90.");
    // 4 below the centre gives 20.4 / 4 = 5.1 A at 270 degrees.
    pattern().Picture1.press({0, -4});
    EXPECT_EQ(pattern().Label15.caption(), "Phi(deg.)= 270.");
    EXPECT_EQ(pattern().Label13.caption(), "D-value(A)= 5.1");
    // At the centre nothing changes.
    pattern().Picture1.press({0, 0});
    EXPECT_EQ(pattern().Label13.caption(), "D-value(A)= 5.1");
    EXPECT_EQ(pattern().Label15.caption(), "Phi(deg.)= 270.");
}

// ---- The "Others" menu -------------------------------------------------------------

TEST_F(PatternWindowTest, MenuPromptsShowTheCurrentValue) {
    struct Case {
        MenuAction PatternWindow::*menu;
        const char* prompt;
        const char* title;
    };
    // Each bracket shows the current value: spot size 1.5 %, pitch 5, increment .01, font 8.25,
    // image 8145 twips, HKLmax 3 and HOLZmax 10.
    const Case cases[] = {
        {&PatternWindow::Spotsize, "[ 1.5] Input Diffraction spot size (% of the picture width)",
         "Diffraction spot size"},
        {&PatternWindow::Rpitch, "[ 5] Input Rotation Angle Minimum (deg.)",
         "Rotation Angle Pitch"},
        {&PatternWindow::UVWchange_change, "[ .01] Input UVW increment", "UVW Increments"},
        {&PatternWindow::Fsize, "[ 8.25] input fontsize", "Font Size"},
        {&PatternWindow::Imagesize, "[ 8145] Input size of image", "Image size"},
        {&PatternWindow::HKLMaxinput, "[ 3] input HKLmax", "HKLMax input"},
        {&PatternWindow::HOLZMaxinput, "[ 10] input HOLZmax", "HOLZMax input"},
    };
    open();
    for (const Case& c : cases) {
        dialogs_.prompts.clear();
        dialogs_.titles.clear();
        // The same answer 7 for each, queued anew so that each prompt takes one.
        dialogs_.answers = {"7"};
        (pattern().*c.menu).trigger();
        EXPECT_EQ(dialogs_.prompts, std::vector<std::string>{c.prompt});
        EXPECT_EQ(dialogs_.titles, std::vector<std::string>{c.title});
    }
    // Each answer 7 is taken.
    EXPECT_EQ(state().Psize, 0.07f);
    EXPECT_EQ(pattern().RotationPitch, 7);
    EXPECT_EQ(pattern().UVWIncrement, 7);
    EXPECT_EQ(pattern().Picture1.fontPoints(), 7);
    EXPECT_EQ(pattern().Picture1.sizeTwips(), 7);
    EXPECT_EQ(state().HKLMax, 7);
    EXPECT_EQ(state().HOLZMax, 7);
}

TEST_F(PatternWindowTest, EmptyAnswerChangesNothingButTheSpotSize) {
    open();
    // No answer is queued, so each prompt returns empty.
    for (MenuAction* menu : {&pattern().Rpitch, &pattern().UVWchange_change, &pattern().Fsize,
                             &pattern().Imagesize, &pattern().HKLMaxinput, &pattern().HOLZMaxinput})
        menu->trigger();
    EXPECT_EQ(pattern().RotationPitch, 5);
    EXPECT_EQ(pattern().UVWIncrement, 0.01f);
    EXPECT_EQ(pattern().Picture1.fontPoints(), 8.25);
    EXPECT_EQ(pattern().Picture1.sizeTwips(), 8145);
    EXPECT_EQ(state().HKLMax, 3);
    EXPECT_EQ(state().HOLZMax, 10);
    // Only the spot size takes the empty answer, as 0.
    pattern().Spotsize.trigger();
    EXPECT_EQ(state().Psize, 0);
}

// Reflections of half the spot size and a direct beam of the whole.
TEST_F(PatternWindowTest, DiffractionSizeTwoPercent) {
    open();
    dialogs_.answers = {"2"};
    pattern().Spotsize.trigger();
    // 2 % becomes 0.02, and the redraw follows at once.
    EXPECT_EQ(state().Psize, 0.02f);
    EXPECT_EQ(patternDraws_, 1);
    std::vector<double> radii;
    for (const DrawCommand& command : drawn())
        if (const auto* circle = std::get_if<draw::Circle>(&command))
            radii.push_back(circle->radius);
    // 0.02 × 20.4 = 0.408, which matches a diameter of 2 % of the 40.8-wide picture.
    const double beam = double{0.02f} * 20.4f;
    ASSERT_GE(radii.size(), 3u);
    EXPECT_DOUBLE_EQ(radii[1], beam);      // after the aperture ring
    EXPECT_DOUBLE_EQ(radii[2], beam / 2);  // the first reflection
}

TEST_F(PatternWindowTest, SizesTheToolkitCannotTakeKeepThePreviousValue) {
    open();
    // Image sizes that are zero, negative, too large or not a number keep 8145 and draw nothing.
    for (const char* answer : {"0", "-100", "40000", "abc"}) {
        dialogs_.answers = {answer};
        pattern().Imagesize.trigger();
        EXPECT_EQ(pattern().Picture1.sizeTwips(), 8145) << answer;
    }
    EXPECT_EQ(patternDraws_, 0);
    // Spot sizes beyond the picture's width draw nothing the picture can show.
    for (const char* answer : {"100.5", "1e38", "1e39"}) {
        dialogs_.answers = {answer};
        pattern().Spotsize.trigger();
        EXPECT_EQ(state().Psize, 0.015f) << answer;
    }
    // Sizes the painting cannot use, also those just outside its range.
    for (const char* answer : {"0", "-3", "1e9", "0.5", "0.99", "720.5", "1000"}) {
        dialogs_.answers = {answer};
        pattern().Fsize.trigger();
        EXPECT_EQ(pattern().Picture1.fontPoints(), 8.25) << answer;
    }
    for (const char* answer : {"-1", "40000"}) {
        dialogs_.answers = {answer};
        pattern().HKLMaxinput.trigger();
        EXPECT_EQ(state().HKLMax, 3) << answer;
    }
    // Counted from here, so only the draws of the accepted size are seen.
    patternDraws_ = 0;
    dialogs_.answers = {"6000"};
    pattern().Imagesize.trigger();
    EXPECT_EQ(pattern().Picture1.sizeTwips(), 6000);
    EXPECT_EQ(patternDraws_, 2);  // the size, then the redraw
}

TEST_F(PatternWindowTest, PitchAndIncrementTakeEffectAtTheNextPress) {
    open();
    dialogs_.answers = {"10", "0.5"};
    // Pitch 10 and increment 0.5 are stored without a redraw.
    pattern().Rpitch.trigger();
    pattern().UVWchange_change.trigger();
    EXPECT_EQ(patternDraws_, 0);
    state().Rangle = 0;
    pattern().Command6.click();
    // From Rangle 0, one step of 10 degrees: 10 / 180 × 3.14159 rad.
    EXPECT_FLOAT_EQ(state().Rangle, static_cast<float>(10.0 / 180 * 3.14159));
    pattern().Wup.click();
    // W from 1 plus 0.5 shows " 1.5".
    EXPECT_EQ(pattern().Text5.text(), " 1.5");
}

// Whatever is typed into the window's boxes, its buttons show no value as
// "nan" or "inf": a step, turn or zoom that would leave the number range is
// not taken.
TEST_F(PatternWindowTest, NoButtonShowsANonFiniteValue) {
    // Non-numbers, overflow, zero, a float denormal, negative zero and values just beyond and just
    // inside the float limit.
    const char* texts[] = {"abc", "1e999", "-1e999", "0", "1e-40", "-0", "1e39", "3e38", "-3e38"};
    open();
    std::vector<TextBox*> boxes;
    // Every text box of the pattern window is tried.
    for (Control* control : pattern().controls())
        if (auto* box = dynamic_cast<TextBox*>(control)) boxes.push_back(box);
    for (TextBox* box : boxes) {
        for (const char* text : texts) {
            SCOPED_TRACE(box->name() + " = " + text);
            box->setText(text);
            box->pressEnter();
            // After each text, every button that steps, turns, zooms, draws the ring or
            // recalculates is pressed.
            for (CommandButton* button :
                 {&pattern().Uup, &pattern().Wdwn, &pattern().Command6, &pattern().Command2,
                  &pattern().Command3, &pattern().Command4, &pattern().Command8})
                button->click();
            pattern().Picture1.press({1, 1});
            // Then the Pattern button, which fills the boxes again.
            main().Command2.click();
            for (const FormWindow* window :
                 {static_cast<FormWindow*>(&main()), static_cast<FormWindow*>(&pattern())}) {
                for (const Control* control : window->controls()) {
                    std::string shown;
                    if (const auto* b = dynamic_cast<const TextBox*>(control)) shown = b->text();
                    if (const auto* l = dynamic_cast<const Label*>(control)) shown = l->caption();
                    if (shown == text) continue;  // the typed text and its mirror
                    EXPECT_EQ(shown.find("inf"), std::string::npos) << control->name();
                    EXPECT_EQ(shown.find("nan"), std::string::npos) << control->name();
                }
            }
        }
    }
}

// ---- Saving, the map, closing --------------------------------------------------------

TEST_F(PatternWindowTest, SaveAppendsBmpAndCancelWritesNothing) {
    open();
    // No answer is queued, so the file dialog is cancelled and nothing is saved.
    pattern().ISAVE.trigger();  // cancelled
    EXPECT_TRUE(pictureFiles_.saved.empty());
    // Two paths: the first without an extension, the second already ending in .bmp.
    dialogs_.answers = {"/tmp/si111", "/tmp/si111.bmp"};
    pattern().ISAVE.trigger();
    pattern().ISAVE.trigger();
    ASSERT_EQ(pictureFiles_.saved.size(), 2u);
    EXPECT_EQ(pictureFiles_.saved[0].path, "/tmp/si111.bmp");
    // .bmp is appended even to a path that has it, giving .bmp.bmp.
    EXPECT_EQ(pictureFiles_.saved[1].path, "/tmp/si111.bmp.bmp");
    // The saved picture is the drawing on screen, at the window's size of 8145 twips.
    EXPECT_EQ(pictureFiles_.saved[0].drawing.commands, drawn());
    EXPECT_EQ(pictureFiles_.saved[0].sizeTwips, 8145);
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(dialogs_.proposedFiles.back(), "/tmp/si111");  // starts beside the last picture
}

TEST_F(PatternWindowTest, FailedSaveIsReported) {
    open();
    // The writer's error text is shown unchanged as the only message.
    pictureFiles_.error = "Cannot write /nowhere/x.bmp: No such file or directory";
    dialogs_.answers = {"/nowhere/x"};
    pattern().ISAVE.trigger();
    EXPECT_EQ(dialogs_.messages,
              std::vector<std::string>{"Cannot write /nowhere/x.bmp: No such file or directory"});
}

TEST_F(PatternWindowTest, ZaxisMapMenuShowsWithAFreshMapAndHides) {
    open();
    pattern().Zaxishide.trigger();
    EXPECT_FALSE(app().zaxisWindow().visible());
    pattern().Zaxisshow.trigger();
    EXPECT_TRUE(app().zaxisWindow().visible());
    // Showing the map redraws it once.
    EXPECT_EQ(mapDraws_, 1);
    pattern().Zaxishide.trigger();
    EXPECT_FALSE(app().zaxisWindow().visible());
}

TEST_F(PatternWindowTest, CloseHidesAndKeepsTheDrawing) {
    open();
    const std::vector<DrawCommand> before = drawn();
    pattern().Command1.click();
    EXPECT_FALSE(pattern().visible());
    // Closing hides the window without clearing its commands.
    EXPECT_EQ(drawn(), before);
    main().Command2.click();
    EXPECT_TRUE(pattern().visible());
}

TEST_F(PatternWindowTest, PictureAndCaptionsAsLaidOut) {
    // Checked without open(), so these are the values before the Pattern button is pressed.
    EXPECT_EQ(pattern().Picture1.sizeTwips(), 8145);
    EXPECT_EQ(pattern().Check2.caption(), "hide extinction");
    EXPECT_EQ(pattern().Check4.caption(), "S(excit.Error)");
    EXPECT_EQ(pattern().Label6.caption(), "aperture(A-1)=");
    EXPECT_EQ(pattern().Label7.caption(), "Alpha(mrd)=");
    EXPECT_EQ(pattern().Command3.caption(), "Zoom Dwn");
    EXPECT_EQ(pattern().ISAVE.caption(), "PATTERN SAVE");
    EXPECT_EQ(pattern().RotationPitch, 5);
    EXPECT_EQ(pattern().UVWIncrement, 0.01f);
}

}  // namespace
}  // namespace quarlo
