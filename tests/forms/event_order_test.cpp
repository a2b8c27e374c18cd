// The order in which one user action travels through the windows: every
// control whose display changes, in the order it changes, with the state the
// step depends on. A change in the wiring shows up here first.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "forms/pattern_window.hpp"
#include "forms/zaxis_window.hpp"
#include "forms_fixture.hpp"

namespace quarlo {
namespace {

// Records each control of each window (those made later too) as it changes
// what it shows: "window.Control" and, for a text box, its new text.
class EventTrace {
  public:
    explicit EventTrace(Application& app) {
        listen(app.mainWindow());
        listen(app.imageWindow());
        app.windowCreated.connect([this](FormWindow& window) {
            events.push_back("created " + window.name());
            listen(window);
        });
    }

    // Adds `note` to the events of the text boxes named in `boxes`.
    void annotate(std::vector<std::string> boxes, std::function<std::string()> note) {
        annotatedBoxes_ = std::move(boxes);
        note_ = std::move(note);
    }

    std::vector<std::string> events;

  private:
    void listen(FormWindow& window) {
        for (Control* control : window.controls()) {
            control->displayChanged.connect([this, &window, control] {
                std::string event = window.name() + "." + control->name();
                if (const auto* box = dynamic_cast<const TextBox*>(control)) {
                    event += " \"" + box->text() + "\"";
                    if (note_ && std::find(annotatedBoxes_.begin(), annotatedBoxes_.end(),
                                           event.substr(0, event.find(' '))) !=
                                     annotatedBoxes_.end())
                        event += " " + note_();
                }
                events.push_back(event);
            });
        }
    }

    std::vector<std::string> annotatedBoxes_;
    std::function<std::string()> note_;
};

std::string joined(const std::vector<std::string>& events) {
    std::string text;
    for (const std::string& e : events) text += "  " + e + "\n";
    return text;
}

using EventOrderTest = FormsTest;

// Typing a camera constant: the main window stores it and the image window's
// copy follows; "Pattern" opens the pattern window, draws, the zone-axis map
// follows, and the pattern window fills its boxes, whose zone axis the main
// window's boxes mirror.
TEST_F(EventOrderTest, TypedCameraConstantToDrawnPattern) {
    typeCell("4.05", "4.05", "4.05", "90", "90", "90");
    main().Combo1.setText("F");
    main().Text26.setText("1");
    main().Text27.setText("1");
    main().Text28.setText("2");
    main().Text36.setText("");
    EventTrace trace(app());
    trace.annotate({"Main.Text36", "Diffimage.Text36"},
                   [this] { return "Cconst=" + std::to_string(state().Cconst).substr(0, 5); });

    typeInto(main().Text36, "25");
    main().Command2.click();

    const std::vector<std::string> expected = {
        "Main.Text36 \"2\" Cconst=0.000",
        "Diffimage.Text36 \"2\" Cconst=2.000",
        "Main.Text36 \"25\" Cconst=2.000",
        "Diffimage.Text36 \"25\" Cconst=25.00",
        "created Pattern",
        "Pattern.Label11",
        "Pattern.Label12",
        "Pattern.Picture1",
        "Pattern.LabelCc",
        "created Zaxis",
        "Zaxis.Label_phi(0)",
        "Zaxis.Label_theta(0)",
        "Zaxis.Label_phi(1)",
        "Zaxis.Label_theta(1)",
        "Zaxis.Label_phi(2)",
        "Zaxis.Label_theta(2)",
        "Zaxis.Label_phi(3)",
        "Zaxis.Label_theta(3)",
        "Zaxis.Label_phi(4)",
        "Zaxis.Label_theta(4)",
        "Zaxis.Label_phi(5)",
        "Zaxis.Label_theta(5)",
        "Zaxis.Picture1",
        "Pattern.Text1 \"50.\"",
        "Pattern.Text2 \"0.02\"",
        "Pattern.Text3 \"1.\"",
        "Main.Text26 \"1.\"",
        "Pattern.Text4 \"1.\"",
        "Main.Text27 \"1.\"",
        "Pattern.Text5 \"2.\"",
        "Main.Text28 \"2.\"",
        "Pattern.Text7 \"5.\"",
    };
    EXPECT_EQ(trace.events, expected) << joined(trace.events);
}

// Three boxes dragged in the image window: each measurement shows its point,
// hands the distances to the main window's indexing boxes (ImageUsed turns 1
// with the first box's hand-over and stays 1) and shows the distance labels;
// "Calc" runs the search and fills the solution lists.
TEST_F(EventOrderTest, DraggedBoxToIndexingSearch) {
    typeCell("4.05", "4.05", "4.05", "90", "90", "90");
    main().Combo1.setText("F");
    ImageWindow& image = app().imageWindow();
    image.Text30.setText("0.02");
    main().Text36.setText("20");
    Raster raster(662, 662, 10 * 65793);
    for (const auto& [x, y] : {std::pair{100, 100}, {150, 100}, {100, 130}})
        raster.set(x, y, kWhitePixel);
    imageFiles_.files["a.bmp"] = raster;
    dialogs_.answers.push_back("a.bmp");
    image.Image_Load.trigger();

    EventTrace trace(app());
    trace.annotate({"Main.Text17", "Main.Text18", "Main.Text19", "Main.Text20"},
                   [this] { return "ImageUsed=" + std::to_string(state().ImageUsed); });
    const auto box = [&image](int x, int y) {
        image.Picture2.mouseDown(x - 8, y - 8);
        image.Picture2.mouseMove(x + 8, y + 8);
        image.Picture2.mouseUp(x + 8, y + 8);
    };
    box(100, 100);
    box(150, 100);
    box(100, 130);
    image.Command14.click();

    // The view redraws on every move; only the first and last of a drag are kept.
    std::vector<std::string> events;
    for (const std::string& e : trace.events)
        if (e != "Diffimage.Picture2" || events.empty() || events.back() != e) events.push_back(e);
    const std::vector<std::string> expected = {
        "Diffimage.Picture2",
        "Diffimage.Label1",
        "Diffimage.Label2",
        "Main.Text17 \"2.83\" ImageUsed=0",
        "Main.Text18 \"2.83\" ImageUsed=1",
        "Main.Text19 \"0.\" ImageUsed=1",
        "Main.Text20 \"0.14\" ImageUsed=1",
        "Diffimage.Label7",
        "Diffimage.Label8",
        "Diffimage.Label9",
        "Diffimage.Label13",
        "Diffimage.Label12",
        "Diffimage.Option",
        "Diffimage.Picture2",
        "Diffimage.Label3",
        "Diffimage.Label4",
        "Main.Text17 \"1.\" ImageUsed=1",
        "Main.Text19 \"3.61\" ImageUsed=1",
        "Main.Text20 \"0.05\" ImageUsed=1",
        "Diffimage.Label7",
        "Diffimage.Label9",
        "Diffimage.Label13",
        "Diffimage.Label11",
        "Diffimage.Option",
        "Diffimage.Picture2",
        "Diffimage.Label5",
        "Diffimage.Label6",
        "Main.Text18 \"0.6\" ImageUsed=1",
        "Main.Text19 \"1.17\" ImageUsed=1",
        "Diffimage.Label8",
        "Diffimage.Label9",
        "Diffimage.Label12",
        "Diffimage.Label11",
        "Diffimage.Option",
        "Main.List1",
        "Main.List2",
        "Main.List3",
        "Main.List2",
        "Main.List3",
        "Main.Label26",
        "Main.Label28",
        "Main.List1",
    };
    EXPECT_EQ(events, expected) << joined(events);
    EXPECT_EQ(state().ImageUsed, 1);
}

}  // namespace
}  // namespace quarlo
