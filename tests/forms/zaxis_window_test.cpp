/*
 * Tests the zone-axis window, which draws a map of lattice directions around the state's zone axis
 * and shows phi and theta captions for seven rows of directions. The fixture types a 4 A cubic
 * cell and sets the zone axis [0 0 1] with reference 1 1 0. It counts every redraw of the picture
 * through a windowCreated hook, which must be connected before the window is first made.
 * expectedMap builds the same picture directly from enumerateZoneMap and drawZoneMap, so tests can
 * compare whole display lists with what the window drew. Other tests cover which events redraw,
 * how index maxima are read and refused, values beyond the float range, and saving the map as a
 * bitmap.
 */
#include "forms/zaxis_window.hpp"

#include <algorithm>
#include <functional>
#include <string>

#include "forms_fixture.hpp"
#include "zonemap/index_maxima.hpp"
#include "zonemap/zone_map.hpp"
#include "zonemap/zone_map_drawing.hpp"

namespace quarlo {
namespace {

// Two drawings are equal when both frame corners and every command, in order, match.
bool sameDrawing(const DisplayList& a, const DisplayList& b) {
    return a.topLeft == b.topLeft && a.bottomRight == b.bottomRight && a.commands == b.commands;
}

// The index texts written next to the points, in drawing order.
std::vector<std::string> indexTexts(const DisplayList& drawing) {
    std::vector<std::string> texts;
    // std::get_if returns null for any command that is not a TextLine, so lines and other shapes
    // are skipped.
    for (const DrawCommand& command : drawing.commands)
        if (const auto* text = std::get_if<draw::TextLine>(&command)) texts.push_back(text->text);
    return texts;
}

bool hasIndexText(const DisplayList& drawing, const std::string& text) {
    const std::vector<std::string> texts = indexTexts(drawing);
    // The match is exact, including the padding spaces of the index format.
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The application with the cubic crystal of 4 A typed into the main window,
// looking down [0 0 1] with the reference reflection (1 1 0) that the
// calculated pattern uses there.
class ZaxisWindowTest : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        typeCell("4", "4", "4", "90", "90", "90");
        state().U = 0;
        state().V = 0;
        state().W = 1;
        state().H0 = 1;
        state().K0 = 1;
        state().L0 = 0;
        // Connected before the window exists, so the counter is attached to the picture the moment
        // the window is created.
        app().windowCreated.connect([this](FormWindow& window) {
            if (auto* zaxis = dynamic_cast<ZaxisWindow*>(&window))
                zaxis->Picture1.displayChanged.connect([this] { ++redraws_; });
        });
    }

    ZaxisWindow& zaxis() { return app().zaxisWindow(); }

    // What the map should show for the state and these options.
    DisplayList expectedMap(IndexMaxima maxima, StageTilts tilts = {}, bool latitude = false,
                            bool southern = false) {
        // Every input is taken from the state and the given options, so a mismatch shows that the
        // window read a different or stale value.
        ZoneMapInput in;
        in.cell = state().crystal().cell;
        in.U = state().U;
        in.V = state().V;
        in.W = state().W;
        in.H0 = state().H0;
        in.K0 = state().K0;
        in.L0 = state().L0;
        in.Rangle = state().Rangle;
        in.maxima = maxima;
        in.tilts = tilts;
        in.latitude = latitude;
        in.southern = southern;
        // The latitude flag goes to both enumeration and drawing, as the window is expected to
        // pass it.
        return drawZoneMap(enumerateZoneMap(in).points, latitude);
    }

    // Counts the redraws of the map while `event` runs.
    int redrawsDuring(const std::function<void()>& event) {
        // The window is made before counting starts, so only redraws caused by the event are
        // counted.
        zaxis();
        const int before = redraws_;
        event();
        return redraws_ - before;
    }

    int redraws_ = 0;
};

TEST_F(ZaxisWindowTest, CreatedHiddenByTheFirstCalcWithMaximaOne) {
    int created = 0;
    app().windowCreated.connect([&created](FormWindow& w) {
        if (w.name() == "Zaxis") ++created;
    });
    ZaxisWindow& w = app().zaxisWindow();
    EXPECT_EQ(w.caption(), "Zone Axis");
    EXPECT_TRUE(w.Picture1.drawing().commands.empty()) << "no map before the first Calc";
    for (const TextBox* box : {&w.Text1, &w.Text2, &w.Text3}) EXPECT_EQ(box->text(), "1");
    EXPECT_EQ(w.UMax, 1);
    EXPECT_EQ(w.VMax, 1);
    EXPECT_EQ(w.WMax, 1);
    // The picture's size in twips, the same size the saved bitmap is expected to carry.
    EXPECT_EQ(w.Picture1.sizeTwips(), 5955);
    EXPECT_EQ(w.Picture1.fontPoints(), 8);

    // Calc is reached through app() again, to check that it returns the same window, created once.
    app().zaxisWindow().Calc();
    EXPECT_EQ(&app().zaxisWindow(), &w);
    EXPECT_EQ(created, 1);
    // Calc draws without showing the window.
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(sameDrawing(w.Picture1.drawing(), expectedMap({1, 1, 1})));
    EXPECT_TRUE(hasIndexText(w.Picture1.drawing(), " 1  1  0 "));
}

TEST_F(ZaxisWindowTest, RowsOfTheCubicExample) {
    zaxis().Text4.setText("2");
    zaxis().Text5.setText("0");
    zaxis().Text6.setText("0");
    // Row 2, with theta 0, is the zone axis itself; row 6 holds the typed [2 0 0] and matches row
    // 0 at 90 degrees from the axis.
    const std::pair<const char*, const char*> expected[] = {
        {"314.9", "90"}, {"45", "90"}, {"360", "0"},    {"360", "90"},
        {"314.9", "45"}, {"45", "45"}, {"314.9", "90"},
    };
    for (std::size_t row = 0; row < 7; ++row) {
        EXPECT_EQ(zaxis().Label_phi[row].caption(), expected[row].first) << row;
        EXPECT_EQ(zaxis().Label_theta[row].caption(), expected[row].second) << row;
    }
}

TEST_F(ZaxisWindowTest, TheMapFollowsTheZoneAxisAndRotationOfTheMainState) {
    // A first Calc keeps a picture, to show that the second Calc draws a different one.
    zaxis().Calc();
    state().U = 1;
    state().V = 1;
    state().W = 1;
    state().H0 = 1;
    state().K0 = -1;
    state().L0 = 0;
    state().Rangle = 0.5f;
    const DisplayList before = zaxis().Picture1.drawing();
    zaxis().Calc();
    EXPECT_FALSE(sameDrawing(zaxis().Picture1.drawing(), before));
    EXPECT_TRUE(sameDrawing(zaxis().Picture1.drawing(), expectedMap({1, 1, 1})));
}

TEST_F(ZaxisWindowTest, OptionsAndTiltsReachTheMap) {
    ZaxisWindow& w = zaxis();
    // Text7 to Text9 and the check boxes are set first; the Text1 change at the end redraws with
    // all of them in effect.
    w.Text7.setText("30");
    w.Text8.setText("10");
    w.Text9.setText("-5");
    w.Check1.setChecked(true);
    w.Check2.setChecked(true);
    w.Text1.setText("2");
    EXPECT_TRUE(
        sameDrawing(w.Picture1.drawing(), expectedMap({2, 1, 1}, {30, 10, -5}, true, true)));
    EXPECT_EQ(w.UMax, 2);
    EXPECT_FLOAT_EQ(w.TiltRotation, 30);
    EXPECT_FLOAT_EQ(w.TiltX, 10);
    EXPECT_FLOAT_EQ(w.TiltY, -5);
}

// Which events redraw the map and which only store their value.
TEST_F(ZaxisWindowTest, EventTable) {
    struct Case {
        const char* event;
        std::function<void(ZaxisWindow&)> run;
        int redraws;
    };
    const Case cases[] = {
        {"Calc button", [](ZaxisWindow& w) { w.Command1.click(); }, 1},
        {"Text1 change", [](ZaxisWindow& w) { w.Text1.setText("2"); }, 1},
        {"Text2 change", [](ZaxisWindow& w) { w.Text2.setText("2"); }, 1},
        {"Text3 change", [](ZaxisWindow& w) { w.Text3.setText(""); }, 1},
        {"Text4 change", [](ZaxisWindow& w) { w.Text4.setText("1"); }, 1},
        {"Text5 change", [](ZaxisWindow& w) { w.Text5.setText("1"); }, 1},
        {"Text6 change", [](ZaxisWindow& w) { w.Text6.setText("1"); }, 1},
        {"Check1 click", [](ZaxisWindow& w) { w.Check1.setChecked(true); }, 1},
        {"Check2 click", [](ZaxisWindow& w) { w.Check2.setChecked(true); }, 1},
        {"Text7 change", [](ZaxisWindow& w) { w.Text7.setText("30"); }, 0},
        {"Text8 change", [](ZaxisWindow& w) { w.Text8.setText("10"); }, 0},
        {"Text9 change", [](ZaxisWindow& w) { w.Text9.setText("10"); }, 0},
        {"key in Text4", [](ZaxisWindow& w) { w.Text4.pressKey(); }, 0},
        {"key in Text5", [](ZaxisWindow& w) { w.Text5.pressKey(); }, 0},
        {"Enter in Text4", [](ZaxisWindow& w) { w.Text4.pressEnter(); }, 0},
        {"Enter in Text5", [](ZaxisWindow& w) { w.Text5.pressEnter(); }, 0},
        {"key in Text6", [](ZaxisWindow& w) { w.Text6.pressKey(); }, 1},
        // The key redraws before it arrives, and the change it makes again.
        {"typing in Text6",
         [](ZaxisWindow& w) {
             w.Text6.pressKey();
             w.Text6.setText("3");
         },
         2},
        {"Utility menu", [](ZaxisWindow& w) { w.Utilityshow.trigger(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Each case starts from a new application and a new SetUp, so the hook and window are
        // fresh; the count is a difference and needs no reset.
        app_.reset();
        SetUp();
        EXPECT_EQ(redrawsDuring([&] { c.run(zaxis()); }), c.redraws);
    }
}

TEST_F(ZaxisWindowTest, EnterInTheDirectionBoxesMovesTheFocusAndIsSwallowed) {
    ZaxisWindow& w = zaxis();
    // pressEnter returns true for a consumed key, and the boxes stay empty, so Enter adds no text.
    EXPECT_TRUE(w.Text4.pressEnter());
    EXPECT_EQ(w.focused(), &w.Text5);
    EXPECT_TRUE(w.Text5.pressEnter());
    EXPECT_EQ(w.focused(), &w.Text6);
    EXPECT_EQ(w.Text4.text(), "");
    EXPECT_EQ(w.Text5.text(), "");
}

TEST_F(ZaxisWindowTest, ATiltTakesEffectAtTheNextCalc) {
    ZaxisWindow& w = zaxis();
    w.Calc();
    const DisplayList untilted = w.Picture1.drawing();
    // Text8 only stores the tilt: neither the picture nor row 2 changes until the Calc button is
    // clicked.
    w.Text8.setText("10");
    EXPECT_TRUE(sameDrawing(w.Picture1.drawing(), untilted));
    EXPECT_EQ(w.Label_theta[2].caption(), "0");
    w.Command1.click();
    EXPECT_TRUE(sameDrawing(w.Picture1.drawing(), expectedMap({1, 1, 1}, {0, 10, 0})));
    // After Calc, row 2 shows the axis 10 degrees off the beam at phi 269.9.
    EXPECT_EQ(w.Label_phi[2].caption(), "269.9");
    EXPECT_EQ(w.Label_theta[2].caption(), "10");
}

TEST_F(ZaxisWindowTest, MaximaTypedAreEnumeratedAtOnce) {
    ZaxisWindow& w = zaxis();
    // With U max 2 and the others 1, 2 1 0 appears; 2 0 0 is left out because its indices are all
    // even, and 1 2 0 exceeds V max.
    w.Text1.setText("2");
    EXPECT_TRUE(hasIndexText(w.Picture1.drawing(), " 2  1  0 "));
    EXPECT_FALSE(hasIndexText(w.Picture1.drawing(), " 2  0  0 ")) << "all indices even";
    EXPECT_FALSE(hasIndexText(w.Picture1.drawing(), " 1  2  0 "));
    // An empty box counts as 1; a negative maximum enumerates nothing.
    w.Text1.setText("");
    EXPECT_EQ(w.UMax, 1);
    EXPECT_TRUE(sameDrawing(w.Picture1.drawing(), expectedMap({1, 1, 1})));
    // A negative V max draws no index labels and still posts no notice.
    w.Text2.setText("-1");
    EXPECT_TRUE(indexTexts(w.Picture1.drawing()).empty());
    EXPECT_EQ(w.Notice.caption(), "");
}

TEST_F(ZaxisWindowTest, RefusedMaximaDrawNoPointsAndSaySo) {
    struct Case {
        const char *u, *v, *w;
        const char* notice;
    };
    // The first four cases fall outside the 16-bit range; the last two are in range but give more
    // triples than kMapDirectionLimit.
    const Case cases[] = {
        {"40000", "1", "1", "must lie between -32768 and 32767"},
        {"1", "-1e9", "1", "must lie between -32768 and 32767"},
        {"1", "1", "1e999", "must lie between -32768 and 32767"},
        {"1", "-32769", "1", "must lie between -32768 and 32767"},
        {"200", "200", "200", "too large"},
        {"32767", "32767", "1", "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.u << " " << c.v << " " << c.w);
        app_.reset();
        SetUp();
        ZaxisWindow& w = zaxis();
        // A negative U Max enumerates nothing while the other boxes are typed.
        w.Text1.setText("-1");
        w.Text2.setText(c.v);
        w.Text3.setText(c.w);
        // U is typed last, so the refusal is judged with all three boxes set.
        w.Text1.setText(c.u);
        EXPECT_NE(w.Notice.caption().find(c.notice), std::string::npos) << w.Notice.caption();
        EXPECT_TRUE(indexTexts(w.Picture1.drawing()).empty());
        EXPECT_TRUE(sameDrawing(w.Picture1.drawing(), expectedMap({-1, -1, -1})))
            << "the frame stays";
        EXPECT_EQ(w.Label_theta[2].caption(), "0") << "the rows still follow the zone axis";
        EXPECT_LE(enumeratedTriples({w.UMax, w.VMax, w.WMax}), kMapDirectionLimit)
            << "refused maxima are not kept";

        // The window stays usable: maxima it can enumerate clear the notice.
        w.Text1.setText("-1");
        w.Text2.setText("1");
        w.Text3.setText("1");
        w.Text1.setText("1");
        EXPECT_EQ(w.Notice.caption(), "");
        EXPECT_TRUE(sameDrawing(w.Picture1.drawing(), expectedMap({1, 1, 1})));
    }
}

TEST_F(ZaxisWindowTest, RowsWithoutAnglesKeepTheirTexts) {
    ZaxisWindow& w = zaxis();
    w.Text4.setText("1");
    w.Text5.setText("1");
    w.Text6.setText("1");
    // Clearing the boxes one by one passes [0 1 1] and [0 0 1]; the empty
    // direction then leaves row 6 as [0 0 1] showed it.
    w.Text4.setText("");
    w.Text5.setText("");
    w.Text6.setText("");
    EXPECT_EQ(w.Label_phi[6].caption(), w.Label_phi[2].caption());
    EXPECT_EQ(w.Label_theta[6].caption(), "0");

    // Without a zone axis every row keeps its texts and no point is drawn.
    const std::string phi0 = w.Label_phi[0].caption();
    // All three indices at zero leave no zone axis, so Calc draws no points.
    state().U = state().V = state().W = 0;
    w.Calc();
    EXPECT_EQ(w.Label_phi[0].caption(), phi0);
    EXPECT_TRUE(indexTexts(w.Picture1.drawing()).empty());
}

// Numbers beyond the float range are refused where they are typed: the
// values in use stay, and nothing shows nan or inf.
TEST_F(ZaxisWindowTest, NumbersBeyondTheRangeLeaveRowsAsTheyWere) {
    ZaxisWindow& w = zaxis();
    w.Text4.setText("1");
    w.Text5.setText("1");
    w.Text6.setText("0");
    const std::string phi6 = w.Label_phi[6].caption();
    // 1e999 in Text6 is refused, so row 6 keeps the angles of [1 1 0].
    w.Text6.setText("1e999");
    EXPECT_EQ(w.Label_phi[6].caption(), phi6);

    // An infinite tilt is refused as well: TiltX stays 0 and the notice says so.
    w.Text8.setText("1e999");
    w.Command1.click();
    for (std::size_t row = 0; row < 7; ++row) {
        for (const Label* label : {&w.Label_phi[row], &w.Label_theta[row]}) {
            EXPECT_EQ(label->caption().find("nan"), std::string::npos) << row;
            EXPECT_EQ(label->caption().find("inf"), std::string::npos) << row;
        }
    }
    EXPECT_EQ(w.TiltX, 0);
    EXPECT_NE(w.Notice.caption().find("refused"), std::string::npos);
}

TEST_F(ZaxisWindowTest, AMapBeforeAnyCellOrZoneAxisIsOnlyTheFrame) {
    // A fresh application with no cell and no zone axis: Calc still draws the frame, but no points
    // and no row angles.
    app_.reset();
    ZaxisWindow& w = app().zaxisWindow();
    w.Calc();
    EXPECT_TRUE(indexTexts(w.Picture1.drawing()).empty());
    EXPECT_FALSE(w.Picture1.drawing().commands.empty());
    for (std::size_t row = 0; row < 7; ++row) EXPECT_EQ(w.Label_phi[row].caption(), "") << row;
}

TEST_F(ZaxisWindowTest, SaveAppendsBmpToTheChosenName) {
    // In each case .bmp is appended to the name as typed, even to one already ending .bmp or .BMP.
    const std::pair<std::string, std::string> cases[] = {
        {"map", "map.bmp"},
        {"/some/folder/map.bmp", "/some/folder/map.bmp.bmp"},
        {"map.BMP", "map.BMP.bmp"},
    };
    ZaxisWindow& w = zaxis();
    w.Calc();
    for (const auto& [chosen, written] : cases) {
        // Cleared for each case, so saved[0] is this case's file.
        pictureFiles_.saved.clear();
        dialogs_.answers.push_back(chosen);
        w.SaveMap.trigger();
        ASSERT_EQ(pictureFiles_.saved.size(), 1u) << chosen;
        EXPECT_EQ(pictureFiles_.saved[0].path, written);
        EXPECT_TRUE(sameDrawing(pictureFiles_.saved[0].drawing, w.Picture1.drawing()));
        EXPECT_EQ(pictureFiles_.saved[0].sizeTwips, 5955);
    }
    EXPECT_TRUE(dialogs_.messages.empty());
    // The dialog offers the name chosen last.
    EXPECT_EQ(dialogs_.proposedFiles.back(), "/some/folder/map.bmp");
}

TEST_F(ZaxisWindowTest, CancelledSaveWritesNothing) {
    zaxis().Calc();
    // No answer is queued, so the file dialog is cancelled: one name proposed, no file and no
    // message.
    zaxis().SaveMap.trigger();
    EXPECT_EQ(dialogs_.proposedFiles.size(), 1u);
    EXPECT_TRUE(pictureFiles_.saved.empty());
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(ZaxisWindowTest, AFailedSaveIsReportedAndTheWindowGoesOn) {
    ZaxisWindow& w = zaxis();
    w.Calc();
    // With an error set the save fails, and the same text is shown as the only message.
    pictureFiles_.error = "Cannot write /full/map.bmp: No space left on device";
    dialogs_.answers.push_back("/full/map");
    w.SaveMap.trigger();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0], pictureFiles_.error);

    // Clearing the error lets the next save succeed, and input between the two saves still redraws
    // the map.
    pictureFiles_.error.clear();
    w.Text1.setText("2");
    EXPECT_TRUE(sameDrawing(w.Picture1.drawing(), expectedMap({2, 1, 1})));
    dialogs_.answers.push_back("/other/map");
    w.SaveMap.trigger();
    ASSERT_EQ(pictureFiles_.saved.size(), 1u);
    EXPECT_EQ(pictureFiles_.saved[0].path, "/other/map.bmp");
}

TEST_F(ZaxisWindowTest, UtilityMenuShowsTheUtilityWindow) {
    zaxis().Utilityshow.trigger();
    EXPECT_TRUE(app().utilityWindow().visible());
    // Only the utility window is shown; the zone-axis window stays hidden.
    EXPECT_FALSE(zaxis().visible());
}

TEST_F(ZaxisWindowTest, HidingKeepsTheMap) {
    ZaxisWindow& w = zaxis();
    w.Text1.setText("2");
    // show and hide keep the typed maximum and the picture.
    w.show();
    w.hide();
    EXPECT_EQ(w.Text1.text(), "2");
    EXPECT_TRUE(sameDrawing(w.Picture1.drawing(), expectedMap({2, 1, 1})));
    // Calc redraws a hidden window too.
    state().Rangle = 1;
    // Rangle 1 changes the state, and Calc on the hidden window draws the map for it.
    w.Calc();
    EXPECT_TRUE(sameDrawing(w.Picture1.drawing(), expectedMap({2, 1, 1})));
}

}  // namespace
}  // namespace quarlo
