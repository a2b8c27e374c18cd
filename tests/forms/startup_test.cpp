/*
 * Tests the application's start-up and the image magnification that goes with it. The tests check
 * the values and boxes that start() sets in the main and image windows, and how the magnification
 * is read from the parameter file. They also check how it is written back on Enter in the image
 * window, and that the menus create each window once and show it. Each test calls start() itself,
 * after writing any parameter file it needs, because the file is read at start-up. The file holds
 * one number ended by CR LF. Unreadable, negative, non-finite or overlarge values, and a value
 * with no line end within the part read, leave the default magnification.
 */
#include <fstream>

#include "crystal/main_state.hpp"
#include "file_size_limit.hpp"
#include "forms_fixture.hpp"

namespace quarlo {
namespace {

using StartUp = FormsTest;

TEST_F(StartUp, ValuesAndBoxesAfterStartUp) {
    start();
    const MainState& s = state();
    EXPECT_EQ(s.Ramda, 0.0251f);
    EXPECT_EQ(s.Cconst, 20.4f);
    // Clength is derived as Cconst / Ramda, 20.4 / 0.0251 = 812.749, so it is compared within a
    // tolerance.
    EXPECT_NEAR(s.Clength, 812.74896f, 1e-3f);
    EXPECT_EQ(main().Text16.text(), "");
    EXPECT_EQ(main().Text15.text(), "0.0251");
    EXPECT_EQ(main().Text36.text(), "20.4");
    EXPECT_EQ(s.ImageMagO, 0.01643f);
    EXPECT_EQ(s.ImageMag, 0.01643f);
    EXPECT_EQ(s.Lattice, 'P');
    EXPECT_EQ(s.AxisSet, "abc");
    EXPECT_EQ(s.Dmin, 1);
    EXPECT_EQ(s.RError, 10);
    EXPECT_EQ(s.SGNo, 0);
    EXPECT_EQ(s.AStar, 0);
    EXPECT_EQ(main().Combo1.text(), "P");
    EXPECT_EQ(main().Combo1.items().size(), 7u);
    EXPECT_EQ(main().Combo2.text(), "abc");
    EXPECT_EQ(main().Combo2.items().size(), 6u);
    EXPECT_EQ(main().Text29.text(), " 1");
    EXPECT_EQ(main().Text30.text(), "10");
    EXPECT_EQ(main().Text1.text(), "");
    EXPECT_EQ(main().Text7.text(), "");
    EXPECT_EQ(main().Label60.caption(), "Ver 9.21 (03/07/14)");
    EXPECT_EQ(main().focused(), &main().Text1);
    EXPECT_EQ(main().caption(), "Quarlo");
}

TEST_F(StartUp, SpaceGroupListHas230Lines) {
    start();
    const auto& lines = main().List5.items();
    // Asserted before indexing, so a short list stops the test instead of reading past its end.
    ASSERT_EQ(lines.size(), 230u);
    EXPECT_EQ(lines[0], " 1 P1");
    EXPECT_EQ(lines[4], " 5 C2");
    EXPECT_EQ(lines[229], " 230 Ia3d");
}

TEST_F(StartUp, ImageWindowExistsHiddenWithMirroredBoxes) {
    start();
    ImageWindow& image = app().imageWindow();
    EXPECT_FALSE(image.visible());
    // The image window mirrors the main window's wavelength and camera constant, and writes the
    // magnification without a leading zero.
    EXPECT_EQ(image.Text15.text(), "0.0251");
    EXPECT_EQ(image.Text16.text(), "");
    EXPECT_EQ(image.Text36.text(), "20.4");
    EXPECT_EQ(image.Text30.text(), " .01643");
}

TEST_F(StartUp, ParameterFileGivesTheImageMagnification) {
    // Binary mode keeps the CR LF exactly as written; the file must exist before start() reads it.
    std::ofstream(parameterFile(), std::ios::binary) << "0.02\r\n";
    start();
    EXPECT_EQ(state().ImageMagO, 0.02f);
    EXPECT_EQ(state().ImageMag, 0.02f);
    // The magnification read from the file is shown in the same style as the default, ".02".
    EXPECT_EQ(app().imageWindow().Text30.text(), " .02");
}

TEST_F(StartUp, UnreadableParameterFileKeepsTheDefault) {
    std::ofstream(parameterFile(), std::ios::binary) << "abc\r\n";
    start();
    EXPECT_EQ(state().ImageMagO, 0.01643f);
    EXPECT_EQ(state().ImageMag, 0.01643f);
}

TEST_F(StartUp, ParameterFileWithoutAUsableMagnificationKeepsTheDefault) {
    // Beyond a 32-bit real, not a number, negative, and 100 MB without a line
    // end (a sparse file: only its start is read).
    for (const std::string text : {"1e39\r\n", "nan\r\n", "-5\r\n", "0.02"}) {
        SCOPED_TRACE(text);
        std::ofstream(parameterFile(), std::ios::binary) << text;
        // resize_file pads the file with zero bytes, so 0.02 has no line end within the part that
        // is read, and the value is refused.
        if (text == "0.02") std::filesystem::resize_file(parameterFile(), 100'000'000);
        start();
        EXPECT_EQ(state().ImageMagO, 0.01643f);
        EXPECT_EQ(state().ImageMag, 0.01643f);
        EXPECT_EQ(app().imageWindow().Text30.text(), " .01643");
    }
}

TEST_F(StartUp, StartUpNeverWritesTheParameterFile) {
    start();
    // Even the default magnification is not written at start; only Enter in the magnification box
    // writes the file.
    EXPECT_FALSE(std::filesystem::exists(parameterFile()));
}

TEST_F(StartUp, MagnificationEnterStoresTheFile) {
    start();
    ImageWindow& image = app().imageWindow();
    image.Text30.setText("0.025");
    EXPECT_EQ(state().ImageMag, 0.025f);
    // setText already updates ImageMag; pressEnter returns true because the key is consumed, and
    // only then is the file written.
    EXPECT_TRUE(image.Text30.pressEnter());
    std::ifstream in(parameterFile(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "0.025\r\n");
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(StartUp, FailedMagnificationStoreSaysSoAndKeepsTheOldFile) {
    std::ofstream(parameterFile(), std::ios::binary) << "0.02\r\n";
    start();
    app().imageWindow().Text30.setText("0.5");
    {
        // The limit is scoped to this block so that reading the file back afterwards is not
        // affected by it.
        FileSizeLimit fullDisk(1);
        app().imageWindow().Text30.pressEnter();
    }
    EXPECT_EQ(dialogs_.messages.size(), 1u);
    std::ifstream in(parameterFile(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The failed store leaves the earlier content whole, so the old file is not truncated before a
    // write succeeds.
    EXPECT_EQ(text, "0.02\r\n");
}

TEST_F(StartUp, MenusShowWindowsCreatedOnce) {
    start();
    main().IMAGEANALYSIS.trigger();
    EXPECT_TRUE(app().imageWindow().visible());
    app().imageWindow().Close.trigger();
    EXPECT_FALSE(app().imageWindow().visible());
    main().UtilityMenu.trigger();
    // The pointer is kept to show that the second menu click shows the same window instead of
    // making a new one.
    UtilityWindow* utility = &app().utilityWindow();
    EXPECT_TRUE(utility->visible());
    utility->hide();
    main().UtilityMenu.trigger();
    EXPECT_EQ(&app().utilityWindow(), utility);
    EXPECT_TRUE(utility->visible());
}

TEST_F(StartUp, EndQuitsWithoutAsking) {
    start();
    main().Text1.setText("4.05");
    main().End.trigger();
    // End quits once, even with unsaved typing, with no prompt and no message.
    EXPECT_EQ(quits_, 1);
    EXPECT_TRUE(dialogs_.prompts.empty());
    EXPECT_TRUE(dialogs_.messages.empty());
}

}  // namespace
}  // namespace quarlo
