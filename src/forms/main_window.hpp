#pragma once

#include <array>
#include <memory>

#include "common/version.hpp"
#include "crystal/cell_metric.hpp"
#include "forms/background_task.hpp"
#include "forms/controls.hpp"
#include "forms/form_window.hpp"
#include "indexing/solution_families.hpp"
#include "indexing/solution_order.hpp"
#include "tools/cell_file.hpp"
#include "tools/d_value.hpp"

namespace quarlo {

class Application;
struct MainState;

inline constexpr const char* kVersionText = "Ver " QUARLO_VERSION " (03/07/14)";

// The main window: cell and reciprocal cell, space group, microscope
// constants, the d-value and angle calculators, the reflection list, the
// inputs and results of the indexing search and the zone axis of the
// calculated pattern.
class MainWindow : public FormWindow {
  public:
    explicit MainWindow(Application& app);
    ~MainWindow() override;

    // Fills the lists, sets the start values and reads the stored image
    // magnification.
    void startUp();

    // Cell constants a, b, c, alpha, beta, gamma and the reciprocal cell.
    TextBox Text1{*this, "Text1"}, Text2{*this, "Text2"}, Text3{*this, "Text3"};
    TextBox Text4{*this, "Text4"}, Text5{*this, "Text5"}, Text6{*this, "Text6"};
    TextBox Text8{*this, "Text8"}, Text9{*this, "Text9"}, Text10{*this, "Text10"};
    TextBox Text11{*this, "Text11"}, Text12{*this, "Text12"}, Text13{*this, "Text13"};
    TextBox Text14{*this, "Text14"};

    // Space group.
    ComboBox Combo1{*this, "Combo1", false};  // lattice letter
    TextBox Text7{*this, "Text7"};            // space-group number
    Label Label40{*this, "Label40"};          // symbol and crystal system
    ComboBox Combo2{*this, "Combo2", true};   // axis setting
    ListBox List5{*this, "List5"};            // all 230 groups

    // Reflection list.
    Label Label50{*this, "Label50", "  h     k     l      d (A)      D(mm)      2Theta(deg)"};
    ListBox List4{*this, "List4"};
    TextBox Text29{*this, "Text29"};  // dmin
    CommandButton Command1{*this, "Command1", "Calc"};

    // Microscope constants.
    TextBox Text15{*this, "Text15"};  // wavelength
    TextBox Text16{*this, "Text16"};  // camera length
    TextBox Text36{*this, "Text36"};  // camera constant

    // d-value calculator.
    TextBox Text21{*this, "Text21"}, Text22{*this, "Text22"}, Text23{*this, "Text23"};
    TextBox Text24{*this, "Text24"};  // d*
    TextBox Text25{*this, "Text25"};  // d
    TextBox Text37{*this, "Text37"};  // D
    TextBox Text38{*this, "Text38"};  // theta
    TextBox Text39{*this, "Text39"};  // 2-theta
    // With the crystal's atoms: |F| and the relative intensity of the
    // reflection typed into the d-value calculator ("1 1 1: |F|=18.198
    // I=100.0"); empty without atoms.
    Label Strength{*this, "Strength"};

    // Angle calculator: Option1 "[u,v,w]", Option2 "h,k,l", Option3 "(h,k,l)".
    OptionGroup Frame1{*this, "Frame1", {"[u,v,w]", "h,k,l", "(h,k,l)"}};
    TextBox Text46{*this, "Text46"}, Text47{*this, "Text47"}, Text48{*this, "Text48"};
    TextBox Text49{*this, "Text49"}, Text50{*this, "Text50"}, Text51{*this, "Text51"};
    TextBox Text52{*this, "Text52"};  // the angle

    // Indexing inputs and results.
    TextBox Text17{*this, "Text17"}, Text18{*this, "Text18"}, Text19{*this, "Text19"};
    TextBox Text20{*this, "Text20"};  // distance error
    TextBox Text30{*this, "Text30"};  // ratio error
    CommandButton Calcstart{*this, "Calcstart", "Calc"};
    Label Label48{*this, "Label48", "h   k   l    d    Dcalc(mm)"};
    ListBox List2{*this, "List2"}, List3{*this, "List3"};
    Label Label26{*this, "Label26"}, Label28{*this, "Label28"};  // candidate counts
    Label Label30{*this, "Label30",
                  " [  u    v    w  ]      h1    k1    l1     h2    k2    l2     D1c   D2c   "
                  "D12c  Theta(deg.)  D1o/D1c D2o/D2c D12o/D12c  Dev(abs)%  Dev(sim)%"};
    ListBox List1{*this, "List1"};  // solutions
    // Beside the solution list: one line per family of solutions that the
    // crystal's symmetry makes equivalent, and the search that fits a camera
    // constant to each solution instead of using C.C.
    CheckBox GroupEquivalent{*this, "GroupEquivalent", "group equivalent solutions"};
    CheckBox CcUnknown{*this, "CcUnknown", "camera constant unknown"};
    // The order of the solution list: "as found", "Dev(abs)" or "Dev(sim)"
    // ascending. Line n of the list is solution n in any order.
    ComboBox SortSolutions{*this, "SortSolutions", false};
    // The index margin of the search, beside its other inputs ("hkl max");
    // the pattern window's "hkl max" prompt sets the same value.
    TextBox HklMax{*this, "HklMax"};

    // Zone axis of the calculated pattern.
    TextBox Text26{*this, "Text26"}, Text27{*this, "Text27"}, Text28{*this, "Text28"};
    CommandButton Command2{*this, "Command2", "Pattern"};

    Label Label49{*this, "Label49"};  // last cell file
    // What is known of the atoms: "atoms: 1 site from silicon.cif", "atoms: none".
    Label AtomsLabel{*this, "AtomsLabel", "atoms: none"};
    Label Label60{*this, "Label60", kVersionText};

    // Menus.
    MenuAction DATA_LOAD{*this, "DATA_LOAD", "Cell Parameters Load"};
    MenuAction DATA_SAVE{*this, "DATA_SAVE", "Cell Parameters Save"};
    MenuAction DATA_CIF{*this, "DATA_CIF", "Import CIF..."};
    MenuAction End{*this, "End", "End"};
    MenuAction IMAGEANALYSIS{*this, "IMAGEANALYSIS", "Observed Pattern Analysis"};
    MenuAction UtilityMenu{*this, "Utility", "Utility"};

    // Reciprocal cell from the direct cell, shown in Text8 to Text14.
    void showReciprocalCell();
    // Forces the cell boxes into the shape of the chosen crystal system.
    void Cellconstrain();
    // d*, d, D and the Bragg angle of the typed indices.
    void showDValue();
    // The angle between the two typed triples.
    void showAngle();
    // The reflections above dmin in List4, with their header in Label50.
    void showReflectionList();
    // Reads the five indexing boxes again and runs the search.
    void Calcstart_Click();
    // Asks for the image magnification and uses it from now on.
    void Magnification_Click();
    // The indexing search: candidates in List2 and List3, solutions in List1.
    void runIndexingSearch();
    // The line of the last search's solution list that line `listIndex` of
    // List1 shows: the family's representative while families are shown;
    // -1 for no line.
    int solutionLine(int listIndex) const;
    // Cell parameter files through the file dialogs.
    void loadCellFile();
    void saveCellFile();
    // The cell, space group and atoms of a CIF.
    void importCif();
    // The crystal's atoms become `atoms` (none: forgotten); the window says so.
    void setAtoms(CrystalAtoms atoms);

  private:
    MainState& state() const;
    void wireCell();
    void wireSpaceGroup();
    void wireMicroscope();
    void wireDValue();
    void wireAngle();
    void wireStoreOnlyBoxes();
    void wireEnterChain();
    void wireMenus();
    void cellBoxChanged(CellConstant which, const TextBox& box);
    void showDValueTexts(const DValueTexts& texts);
    // |F| and the relative intensity of the typed indices, when atoms are known.
    void showStrength();
    // Shows a loaded crystal in the cell and space-group boxes.
    void showCrystal(const CellFileData& data);
    TextBox& cellBox(int number);
    // List1 as the solutions or as their families.
    void showSolutions();
    struct SearchOutcome;
    void showSearch(SearchOutcome outcome);
    SolutionOrder solutionOrder() const;
    void orderSolutions();

    Application& app_;
    // The cell file last read or written: the file dialogs start beside it.
    // A failed save or a cancelled dialog leaves it, so a dialog never starts
    // in a folder where nothing could be written or read.
    std::string lastCellFile_;
    std::string lastCifFile_;  // likewise for the CIF import
    // The last search's solution lines and their families, for either view.
    std::vector<std::string> solutionLines_;
    std::vector<SolutionFamily> families_;
    std::vector<std::string> familyLines_;
    std::unique_ptr<SearchOutcome> found_;  // the last search, in the order it found
    // The reflection list of a large cell and the search without a camera
    // constant take a while: both run in the background.
    BackgroundTask reflectionTask_;
    BackgroundTask searchTask_;
};

}  // namespace quarlo
