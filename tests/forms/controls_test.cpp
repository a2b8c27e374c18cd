/*
 * Checks the control layer on a small window: TextBox change and Enter signals, the ComboBox rules
 * for fixed and editable lists, and FormWindow visibility, name lookup and busy pointer. The
 * Window holds two text boxes and two combo boxes, each registered with the window under its name,
 * which control() later finds.
 */
#include "forms/controls.hpp"

#include <gtest/gtest.h>

#include "forms/form_window.hpp"

namespace quarlo {
namespace {

// The false and true arguments make List a fixed list and Edit an editable one, as the ComboBox
// tests show.
class Window : public FormWindow {
  public:
    Window() : FormWindow("Test", "Test") {}
    TextBox A{*this, "A"}, B{*this, "B"};
    ComboBox List{*this, "List", false};
    ComboBox Edit{*this, "Edit", true};
};

TEST(TextBox, ChangeRunsOnlyForADifferentText) {
    Window w;
    int changes = 0;
    w.A.changed.connect([&] { ++changes; });
    // Repeating the same text fires nothing, so three writes give two changes.
    w.A.setText("1");
    w.A.setText("1");
    w.A.setText("");
    EXPECT_EQ(changes, 2);
}

TEST(TextBox, MirroredBoxesEndAfterOneEcho) {
    Window w;
    int changesA = 0, changesB = 0;
    // A changes B and B changes A back. The loop ends because A's second write is the text it
    // already holds.
    w.A.changed.connect([&] {
        ++changesA;
        w.B.setText(w.A.text());
    });
    w.B.changed.connect([&] {
        ++changesB;
        w.A.setText(w.B.text());
    });
    w.A.setText("0.0251");
    EXPECT_EQ(w.B.text(), "0.0251");
    EXPECT_EQ(changesA, 1);
    EXPECT_EQ(changesB, 1);
}

TEST(TextBox, EnterIsConsumedOnlyWithAHandler) {
    Window w;
    // pressEnter reports whether a handler took the key, and without one it returns false.
    EXPECT_FALSE(w.A.pressEnter());
    w.A.enterPressed.connect([&] { w.B.setFocus(); });
    EXPECT_TRUE(w.A.pressEnter());
    EXPECT_EQ(w.focused(), &w.B);
    EXPECT_EQ(w.A.text(), "");  // nothing inserted
}

TEST(ComboBox, NonEditableTakesOnlyItsItems) {
    Window w;
    for (const char* item : {"P", "F"}) w.List.addItem(item);
    int clicks = 0;
    w.List.clicked.connect([&] { ++clicks; });
    // A fixed list accepts only one of its items; a match also counts as a click, and Q is
    // ignored.
    w.List.setText("F");
    EXPECT_EQ(w.List.text(), "F");
    EXPECT_EQ(w.List.listIndex(), 1);
    w.List.setText("Q");
    EXPECT_EQ(w.List.text(), "F");
    EXPECT_EQ(clicks, 1);
}

// Typed text stays without a list index or a click, and choose selects an item and clicks.
TEST(ComboBox, EditableKeepsTypedTextWithoutAChoice) {
    Window w;
    w.Edit.addItem("abc");
    int clicks = 0;
    w.Edit.clicked.connect([&] { ++clicks; });
    w.Edit.setText("xyz");
    EXPECT_EQ(w.Edit.text(), "xyz");
    EXPECT_EQ(w.Edit.listIndex(), -1);
    EXPECT_EQ(clicks, 0);
    w.Edit.choose(0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(w.Edit.text(), "abc");
}

TEST(FormWindow, ShowHideAndLookup) {
    Window w;
    int changes = 0;
    w.visibilityChanged.connect([&] { ++changes; });
    EXPECT_FALSE(w.visible());
    // Each show fires the signal, even while visible; of the two hides only the first does, giving
    // 3.
    w.show();
    w.show();  // brings it to the front again
    w.hide();
    w.hide();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(w.control("B"), &w.B);
    EXPECT_EQ(w.control("Nope"), nullptr);
}

TEST(FormWindow, BusyPointerLastsForItsScope) {
    Window w;
    std::vector<bool> seen;
    w.busyChanged.connect([&](bool busy) { seen.push_back(busy); });
    {
        BusyPointer busy(w);
        EXPECT_TRUE(w.busy());
    }
    EXPECT_FALSE(w.busy());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace quarlo
