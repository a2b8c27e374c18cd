/*
 * Tests for the reflection list (Command1 filling List4) and for the cell file commands DATA_SAVE,
 * DATA_LOAD and DATA_CIF. The file dialogs take their answers from the queue dialogs_.answers,
 * where an empty queue or an empty answer means cancelled. Messages, prompts and proposed start
 * files are recorded for checking. Snapshot gathers the crystal from the state and the boxes, so a
 * test can prove that a failed or cancelled load changed nothing. sys/stat.h supplies mkfifo for
 * the pipe test.
 */
#include <sys/stat.h>

#include <fstream>

#include "crystal/main_state.hpp"
#include "forms_fixture.hpp"

namespace quarlo {
namespace {

using ReflectionListWindow = FormsTest;

TEST_F(ReflectionListWindow, FaceCentredCubicList) {
    main().Text7.setText("225");
    main().Text1.setText("4");
    std::vector<bool> working;
    // Recording every change of the working flag lets the test expect exactly one busy period: set
    // before the listing and cleared after it.
    main().workingChanged.connect([&](bool b) { working.push_back(b); });
    main().Command1.click();
    EXPECT_EQ(working, (std::vector<bool>{true, false}));
    EXPECT_EQ(main().Label50.caption(), "    h      k      l     d(A)     D(mm)    2Theta(deg)");
    const auto& lines = main().List4.items();
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[0].substr(0, 20), "   1   1   1   2.309");
}

TEST_F(ReflectionListWindow, WithoutACellListsNothing) {
    // The list is pre-filled so that its emptiness proves a click without a cell clears the list
    // instead of leaving stale lines.
    main().List4.addItem("old");
    main().Command1.click();
    EXPECT_TRUE(main().List4.items().empty());
    EXPECT_FALSE(main().working());
}

TEST_F(ReflectionListWindow, ZeroDminBecomesOneAndTheBoxKeepsItsText) {
    typeCell("4", "4", "4", "90", "90", "90");
    // A minimum spacing of 0 is stored as 1 in the state, but the box keeps the text as typed.
    main().Text29.setText("0");
    main().Command1.click();
    EXPECT_EQ(state().Dmin, 1.0f);
    EXPECT_EQ(main().Text29.text(), "0");
    EXPECT_FALSE(main().List4.items().empty());
}

// A minimum spacing whose index range passes the 32-bit integers is refused
// with a message, as the command line refuses it.
TEST_F(ReflectionListWindow, TooSmallADminIsSaid) {
    typeCell("4.05", "4.05", "4.05", "90", "90", "90");
    main().Text29.setText("3e-9");
    main().Command1.click();
    EXPECT_TRUE(main().List4.items().empty());
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_NE(dialogs_.messages[0].find("is too small for this cell"), std::string::npos);
}

TEST_F(ReflectionListWindow, ForbiddenReflectionsAreMarked) {
    main().Text7.setText("14");
    typeCell("5", "6", "7", "90", "100", "90");
    main().Command1.click();
    bool seen010 = false;
    for (const std::string& line : main().List4.items()) {
        // rfind with position 0 only matches at the start, so this is a prefix test on the h k l
        // columns; 0 1 0 must end in 'E' and 0 2 0 must not.
        if (line.rfind("   0   1   0", 0) == 0) {
            seen010 = true;
            EXPECT_EQ(line.back(), 'E');
        }
        if (line.rfind("   0   2   0", 0) == 0) {
            EXPECT_NE(line.back(), 'E');
        }
    }
    EXPECT_TRUE(seen010);
}

class CellFileWindow : public FormsTest {
  protected:
    std::string path(const char* name) const { return (folder_ / name).string(); }
    void writeFile(const char* name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before any load. Binary mode keeps the "\r\n" endings exactly as given.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    // The defaulted == compares every member, so a change in any one cell value, lattice letter,
    // group number, axis set or box text makes two snapshots differ.
    struct Snapshot {
        std::array<double, 6> cell;
        char lattice;
        int16_t sgNo;
        std::string axisSet, label40, text1, text7, combo1;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        const MainState& s = state();
        return {{s.CellA, s.CellB, s.CellC, s.CellAlpha, s.CellBeta, s.CellGamma},
                s.Lattice,
                s.SGNo,
                s.AxisSet,
                main().Label40.caption(),
                main().Text1.text(),
                main().Text7.text(),
                main().Combo1.text()};
    }
};

TEST_F(CellFileWindow, SavedCrystalLoadsBackTheSame) {
    main().Text7.setText("14");
    typeCell("5.1505", "5.2116", "5.3173", "90", "99.23", "90");
    main().Combo1.choose(3);  // C
    main().Combo2.choose(1);  // ac-b
    // The save dialog takes this queued answer as the chosen file, and Label49 then shows that
    // path.
    dialogs_.answers.push_back(path("zro2"));
    main().DATA_SAVE.trigger();
    EXPECT_EQ(main().Label49.caption(), path("zro2"));
    const Snapshot saved = snapshot();

    // The program is started afresh, so every value checked below must come from the file.
    start();  // a fresh program
    dialogs_.answers.push_back(path("zro2"));
    main().DATA_LOAD.trigger();
    EXPECT_TRUE(dialogs_.messages.empty());
    const Snapshot loaded = snapshot();
    EXPECT_EQ(loaded.cell, saved.cell);
    EXPECT_EQ(loaded.lattice, 'C');
    EXPECT_EQ(loaded.sgNo, 14);
    EXPECT_EQ(loaded.axisSet, "ac-b");
    EXPECT_EQ(main().Combo2.text(), "ac-b");
    EXPECT_EQ(main().Label40.caption(), "P21/c MONO");
    EXPECT_EQ(main().Label49.caption(), path("zro2"));
    EXPECT_NE(main().Text8.text(), "");

    // A crystal typed afterwards is not the file's: the label no longer names it.
    main().Text1.setText("5.2");
    EXPECT_EQ(main().Label49.caption(), "");
}

TEST_F(CellFileWindow, MalformedFilesSayWhyAndChangeNothing) {
    // Each file breaks one thing. "short" lacks the ninth, quoted field that the others have, and
    // the others carry a letter in a number, an odd lattice or axis letter, a group number of 999,
    // or no text at all.
    const std::pair<const char*, const char*> files[] = {
        {"short", "4.08,4.08,4.08,90,90,90,\"F\",225\r\n"},
        {"letters", "4.08,x,4.08,90,90,90,\"F\",225,\"abc\"\r\n"},
        {"lattice", "4.08,4.08,4.08,90,90,90,\"Q\",225,\"abc\"\r\n"},
        {"axis", "4.08,4.08,4.08,90,90,90,\"F\",225,\"xyz\"\r\n"},
        {"group", "4.08,4.08,4.08,90,90,90,\"F\",999,\"abc\"\r\n"},
        {"empty", ""},
    };
    main().Text7.setText("227");
    main().Text1.setText("5.431");
    const Snapshot before = snapshot();
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        writeFile(name, text);
        dialogs_.answers.push_back(path(name));
        main().DATA_LOAD.trigger();
        // Each bad file gives exactly one message, naming its path. The messages are cleared so
        // that the next file is counted from zero.
        ASSERT_EQ(dialogs_.messages.size(), 1u);
        EXPECT_NE(dialogs_.messages[0].find(path(name)), std::string::npos);
        dialogs_.messages.clear();
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(main().Label49.caption(), "");
    }
    // This file is never written, so reading it fails, and that too gives one message and leaves
    // the snapshot unchanged.
    dialogs_.answers.push_back(path("missing"));
    main().DATA_LOAD.trigger();
    EXPECT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CellFileWindow, CancelledDialogsChangeOnlyThePath) {
    main().Text1.setText("4");
    dialogs_.answers.push_back(path("a"));
    main().DATA_SAVE.trigger();
    const Snapshot before = snapshot();
    // Cancelling clears CellFilePath even though the crystal is kept, and the later cancelled save
    // clears it as well.
    main().DATA_LOAD.trigger();  // no answer queued: cancelled
    EXPECT_EQ(state().CellFilePath, "");
    EXPECT_EQ(snapshot(), before);
    main().DATA_SAVE.trigger();
    EXPECT_EQ(state().CellFilePath, "");
}

TEST_F(CellFileWindow, FailedSaveSaysWhy) {
    main().Text1.setText("4");
    // The parent folder does not exist, so the write fails. The message must name the chosen path,
    // and Label49 stays empty.
    const std::string chosen = (folder_ / "no such folder" / "x").string();
    dialogs_.answers.push_back(chosen);
    main().DATA_SAVE.trigger();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_NE(dialogs_.messages[0].find(chosen), std::string::npos) << dialogs_.messages[0];
    EXPECT_EQ(main().Label49.caption(), "");
}

// A dialog starts beside the last file read or written, never where a save
// failed (a folder such as /proc can hang a file dialog that lists it).
TEST_F(CellFileWindow, DialogsStartBesideTheLastFileThatWorked) {
    main().Text1.setText("4");
    // The answers are taken in order, and the final empty string cancels. Only the save that
    // worked sets the start file, so the four dialogs propose "", "", then path("good") twice.
    dialogs_.answers = {(folder_ / "no such folder" / "x").string(), path("good"), ""};
    main().DATA_SAVE.trigger();   // fails
    main().DATA_SAVE.trigger();   // works
    main().DATA_LOAD.trigger();   // cancelled
    main().DATA_SAVE.trigger();   // no answer left: cancelled
    EXPECT_EQ(dialogs_.proposedFiles,
              (std::vector<std::string>{"", "", path("good"), path("good")}));
}

TEST_F(CellFileWindow, EveryExampleCrystalLoads) {
    const std::filesystem::path examples = std::filesystem::path(QUARLO_SOURCE_DIR) / "examples";
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(examples)) {
        // Only ".cell" files count, and exactly 10 must load. start() before each one keeps a
        // file's values from carrying over to the next.
        if (entry.path().extension() != ".cell") continue;
        SCOPED_TRACE(entry.path().string());
        start();
        dialogs_.answers.push_back(entry.path().string());
        main().DATA_LOAD.trigger();
        EXPECT_TRUE(dialogs_.messages.empty());
        EXPECT_NE(main().Text8.text(), "") << "no reciprocal cell";
        EXPECT_NE(main().Label40.caption(), "");
        ++loaded;
    }
    EXPECT_EQ(loaded, 10);
}

// File > "Import CIF..." shows the file's crystal as loading a cell file does.
TEST_F(CellFileWindow, ImportCifFillsTheCrystal) {
    dialogs_.answers.push_back(std::string(QUARLO_SOURCE_DIR) + "/examples/zirconia_monoclinic.cif");
    main().DATA_CIF.trigger();
    EXPECT_TRUE(dialogs_.messages.empty());
    // The boxes show the imported numbers with a leading space, as the loader writes them.
    EXPECT_EQ(main().Text1.text(), " 5.1505");
    EXPECT_EQ(main().Text5.text(), " 99.23");
    EXPECT_EQ(state().SGNo, 14);
    EXPECT_EQ(main().Label40.caption(), "P21/c MONO");
    EXPECT_NE(main().Text8.text(), "");
    EXPECT_NE(main().Label49.caption().find("baddeleyite"), std::string::npos);
}

TEST_F(CellFileWindow, ImportCifAsksForTheBlockOfSeveral) {
    const std::string cell =
        "_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\n_cell_angle_alpha 90\n"
        "_cell_angle_beta 90\n_cell_angle_gamma 90\n";
    // The two data blocks, p and f, share the cell and differ only in the space group number.
    writeFile("two.cif", "data_p\n" + cell + "_space_group_IT_number 221\ndata_f\n" + cell +
                             "_space_group_IT_number 225\n");
    // The second answer, "f", answers the prompt that asks which block to use.
    dialogs_.answers = {path("two.cif"), "f"};
    main().DATA_CIF.trigger();
    ASSERT_EQ(dialogs_.prompts.size(), 1u);
    // The prompt must list the block names, so that the answer can be checked against them.
    EXPECT_NE(dialogs_.prompts[0].find("p, f"), std::string::npos) << dialogs_.prompts[0];
    EXPECT_EQ(state().SGNo, 225);
    EXPECT_EQ(state().Lattice, 'F');
}

TEST_F(CellFileWindow, AnUnusableCifSaysWhyAndChangesNothing) {
    main().Text7.setText("227");
    main().Text1.setText("5.431");
    const Snapshot before = snapshot();
    // The block has a space group but no cell lengths, so the message must name the first missing
    // tag.
    writeFile("nocell.cif", "data_x\n_space_group_IT_number 14\n");
    dialogs_.answers = {path("nocell.cif")};
    main().DATA_CIF.trigger();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_NE(dialogs_.messages[0].find("_cell_length_a"), std::string::npos);
    EXPECT_EQ(snapshot(), before);
    // The answer queue is now empty, so this import is cancelled and must also change nothing.
    main().DATA_CIF.trigger();  // cancelled
    EXPECT_EQ(snapshot(), before);
}

// A named pipe chosen as a CIF is refused at once (it would wait for a
// writer for ever), and the message says what it is.
TEST_F(CellFileWindow, APipeAsCifIsRefusedAtOnce) {
    const std::string fifo = path("pipe.cif");
    // mkfifo creates a named pipe readable and writable by the owner; ASSERT stops the test if it
    // cannot be made.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Snapshot before = snapshot();
    dialogs_.answers = {fifo};
    main().DATA_CIF.trigger();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    // The message is compared exactly: the path followed by the reason.
    EXPECT_EQ(dialogs_.messages[0], fifo + ": is a named pipe (FIFO), not a file");
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace quarlo
