/*
 * Drives the main window through its menu actions and text boxes to check that atoms imported from
 * a CIF file are kept in the state and named in AtomsLabel. It also checks that they feed relative
 * intensities into the reflection list, the single-reflection Strength caption and the pattern
 * window. The fixture queues a file path as the dialog's answer before the import action fires, so
 * the path must be pushed first. Later tests show which edits make the state forget the atoms: a
 * typed cell edge, a loaded cell file or another space group.
 */
#include <algorithm>
#include <fstream>
#include <string>
#include <variant>

#include "crystal/main_state.hpp"
#include "forms/pattern_window.hpp"
#include "forms_fixture.hpp"

namespace quarlo {
namespace {

// Builds paths under the examples folder of the source tree named by QUARLO_SOURCE_DIR.
std::string example(const char* file) {
    return std::string(QUARLO_SOURCE_DIR) + "/examples/" + file;
}

class AtomsWindow : public FormsTest {
  protected:
    // The path is queued as the dialog's answer before DATA_CIF fires, since the action asks for
    // its file while it runs.
    void importCif(const std::string& path) {
        dialogs_.answers.push_back(path);
        main().DATA_CIF.trigger();
    }
    // Text21 to Text23 are the h, k and l boxes; each setText recomputes the Strength caption.
    void typeIndices(std::string_view h, std::string_view k, std::string_view l) {
        main().Text21.setText(h);
        main().Text22.setText(k);
        main().Text23.setText(l);
    }
    // Clicking Command1 rebuilds the reflection list, and its header tells whether an I(rel)
    // column was added.
    std::string listHeader() {
        main().Command1.click();
        return main().Label50.caption();
    }
    static bool endsWith(const std::string& text, std::string_view end) {
        // Size is checked first, so compare is never called with a start position past the end of
        // the text.
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
};

TEST_F(AtomsWindow, ImportKeepsTheAtomsAndTheWindowSaysSo) {
    EXPECT_EQ(main().AtomsLabel.caption(), "atoms: none");
    EXPECT_FALSE(endsWith(listHeader(), "I(rel)"));

    importCif(example("silicon.cif"));
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(main().AtomsLabel.caption(), "atoms: 1 site from silicon.cif");
    ASSERT_EQ(state().Atoms.sites.size(), 1u);
    EXPECT_EQ(state().Atoms.sites[0].element, "Si");

    EXPECT_TRUE(endsWith(listHeader(), "I(rel)"));
    // With atoms known, the first line of silicon's list must end in 100.00; on failure the
    // message prints that line.
    EXPECT_TRUE(endsWith(main().List4.items().front(), "100.00")) << main().List4.items().front();

    typeIndices("1", "1", "1");
    EXPECT_NE(main().Strength.caption().find("I=100.0"), std::string::npos)
        << main().Strength.caption();
    // Silicon's 222 must show I=0.0 while 111 showed I=100.0, so the strengths come from the atom
    // positions and not from the lattice alone.
    typeIndices("2", "2", "2");
    EXPECT_NE(main().Strength.caption().find("I=0.0"), std::string::npos);
}

TEST_F(AtomsWindow, ATypedCellOrALoadedCellFileForgetsThem) {
    importCif(example("silicon.cif"));
    typeIndices("1", "1", "1");
    ASSERT_TRUE(state().Atoms.known());
    // A single typed edge is enough: the atoms go, and so do the Strength text and the I(rel)
    // column.
    main().Text1.setText("5.44");
    EXPECT_FALSE(state().Atoms.known());
    EXPECT_EQ(main().AtomsLabel.caption(), "atoms: none");
    EXPECT_EQ(main().Strength.caption(), "");
    EXPECT_FALSE(endsWith(listHeader(), "I(rel)"));

    // The same crystal from a cell file: no atoms either.
    importCif(example("silicon.cif"));
    ASSERT_TRUE(state().Atoms.known());
    dialogs_.answers.push_back(example("silicon.cell"));
    main().DATA_LOAD.trigger();
    EXPECT_FALSE(state().Atoms.known());
    EXPECT_EQ(main().AtomsLabel.caption(), "atoms: none");

    // Another space group does too: the atoms' images came from the old one.
    importCif(example("silicon.cif"));
    main().Text7.setText("225");
    EXPECT_FALSE(state().Atoms.known());
}

TEST_F(AtomsWindow, UnusableAtomsLeaveTheCrystalReadAndSayWhy) {
    const std::filesystem::path path = folder_ / "odd.cif";
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the import reads it. Its only atom has the unknown element Qq.
    std::ofstream(path) << "data_x\n_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\n"
                           "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                           "_space_group_IT_number 225\nloop_\n_atom_site_label\n"
                           "_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
                           "_atom_site_fract_z\nQ1 Qq 0 0 0\n";
    importCif(path.string());
    // The group and cell are still read from the file, while the atoms are dropped with exactly
    // one message.
    EXPECT_EQ(state().SGNo, 225);
    EXPECT_FALSE(state().Atoms.known());
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_NE(dialogs_.messages[0].find("without its atoms"), std::string::npos);
}

TEST_F(AtomsWindow, ThePatternDrawsIntensitiesWhenAsked) {
    // Counts the draw::Line commands in the pattern picture; a drawing without intensity marks has
    // none.
    const auto lines = [&] {
        const auto& commands = app().patternWindow().Picture1.drawing().commands;
        return std::count_if(commands.begin(), commands.end(), [](const DrawCommand& c) {
            return std::holds_alternative<draw::Line>(c);
        });
    };
    // Sets the zone-axis boxes U V W to 0 1 1.
    main().Text26.setText("0");
    main().Text27.setText("1");
    main().Text28.setText("1");

    // Typed silicon: the check box changes nothing.
    main().Text7.setText("227");
    typeCell("5.43102", "5.43102", "5.43102", "90", "90", "90");
    main().Command2.click();  // opens the window; Calc draws [0 1 1]
    app().patternWindow().Command8.click();
    const std::vector<DrawCommand> plain = app().patternWindow().Picture1.drawing().commands;
    ASSERT_FALSE(plain.empty());
    app().patternWindow().Intensity.setChecked(true);
    app().patternWindow().Command8.click();
    // Typed silicon has no atoms, so checking Intensity must leave the drawing identical.
    EXPECT_EQ(app().patternWindow().Picture1.drawing().commands, plain);

    // Imported silicon: 2 2 -2 and its kind are crossed rings.
    importCif(example("silicon.cif"));
    app().patternWindow().Command8.click();
    // The Intensity box is still checked from before, so after the import the redraw contains
    // lines, and unchecking it removes them all.
    EXPECT_GT(lines(), 0);
    app().patternWindow().Intensity.setChecked(false);
    app().patternWindow().Command8.click();
    EXPECT_EQ(lines(), 0);
}

}  // namespace
}  // namespace quarlo
