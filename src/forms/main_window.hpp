#pragma once

#include <array>
#include <memory>

#include "common/version.hpp"
#include "crystal/cell_metric.hpp"
#include "forms/background_task.hpp"
#include "forms/controls.hpp"
#include "forms/distance_hand_over.hpp"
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
    TextBox Text1{*this, "Text1"};  // "a=": direct cell edge a (A)
    TextBox Text2{*this, "Text2"};  // "b=": direct cell edge b (A)
    TextBox Text3{*this, "Text3"};  // "c=": direct cell edge c (A)
    TextBox Text4{*this, "Text4"};  // "alpha=": direct cell angle alpha (degrees)
    TextBox Text5{*this, "Text5"};  // "beta=": direct cell angle beta (degrees)
    TextBox Text6{*this, "Text6"};  // "gamma=": direct cell angle gamma (degrees)
    TextBox Text8{*this, "Text8"};  // "a*=": reciprocal edge a* (1/A), shown
    TextBox Text9{*this, "Text9"};  // "b*=": reciprocal edge b* (1/A), shown
    TextBox Text10{*this, "Text10"};  // "c*=": reciprocal edge c* (1/A), shown
    TextBox Text11{*this, "Text11"};  // "alpha*=": reciprocal angle alpha* (degrees), shown
    TextBox Text12{*this, "Text12"};  // "beta*=": reciprocal angle beta* (degrees), shown
    TextBox Text13{*this, "Text13"};  // "gamma*=": reciprocal angle gamma* (degrees), shown
    TextBox Text14{*this, "Text14"};  // "V=": cell volume (A^3), shown

    // Space group.
    ComboBox Combo1{*this, "Combo1", false};  // "lattice=": lattice letter P A B C I F R
    TextBox Text7{*this, "Text7"};  // "S.G=": space-group number 1 to 230
    Label Label40{*this, "Label40"};  // symbol and crystal system of the space group
    // "axis change=": axis setting abc, ac-b, bca, ba-c, cab, c-ba
    ComboBox Combo2{*this, "Combo2", true};
    ListBox List5{*this, "List5"};  // all 230 space groups; a click chooses one

    // Reflection list.
    // "h k l d (A) D(mm) 2Theta(deg)": column header of the reflection list
    Label Label50{*this, "Label50", "  h     k     l      d (A)      D(mm)      2Theta(deg)"};
    ListBox List4{*this, "List4"};  // the reflection list, largest d first
    TextBox Text29{*this, "Text29"};  // "dmin(A)=": smallest d listed (A)
    CommandButton Command1{*this, "Command1", "Calc"};  // "Calc": builds the reflection list

    // Microscope constants.
    TextBox Text15{*this, "Text15"};  // "wave length=": electron wavelength (A)
    TextBox Text16{*this, "Text16"};  // "camera length=": camera length (mm)
    TextBox Text36{*this, "Text36"};  // "C.C=": camera constant, wavelength x camera length (mm A)

    // d-value calculator.
    TextBox Text21{*this, "Text21"};  // "h=": index h of the d-value calculator
    TextBox Text22{*this, "Text22"};  // "k=": index k of the d-value calculator
    TextBox Text23{*this, "Text23"};  // "l=": index l of the d-value calculator
    // "d*=": reciprocal length of hkl (1/A); Enter converts from it
    TextBox Text24{*this, "Text24"};
    TextBox Text25{*this, "Text25"};  // "d =": spacing of hkl (A); Enter converts from it
    // "D=": distance of hkl on the film (mm); Enter converts from it
    TextBox Text37{*this, "Text37"};
    TextBox Text38{*this, "Text38"};  // "Theta=": Bragg angle (degrees); Enter converts from it
    // "2-theta=": twice the Bragg angle (degrees); Enter converts from it
    TextBox Text39{*this, "Text39"};
    // With the crystal's atoms: |F| and the relative intensity of the
    // reflection typed into the d-value calculator ("1 1 1: |F|=18.198
    // I=100.0"); empty without atoms.
    Label Strength{*this, "Strength"};

    // Angle calculator: Option1 "[u,v,w]", Option2 "h,k,l", Option3 "(h,k,l)".
    // "[u,v,w] / h,k,l / (h,k,l)": what the angle calculator's triples are: directions, reciprocal
    // vectors or planes
    OptionGroup Frame1{*this, "Frame1", {"[u,v,w]", "h,k,l", "(h,k,l)"}};
    TextBox Text46{*this, "Text46"};  // first triple, first index
    TextBox Text47{*this, "Text47"};  // first triple, second index
    TextBox Text48{*this, "Text48"};  // first triple, third index
    TextBox Text49{*this, "Text49"};  // second triple, first index
    TextBox Text50{*this, "Text50"};  // second triple, second index
    TextBox Text51{*this, "Text51"};  // second triple, third index
    // "Angle(deg.)=": angle between the two triples (degrees), shown
    TextBox Text52{*this, "Text52"};

    // Indexing inputs and results.
    TextBox Text17{*this, "Text17"};  // "D1 (mm)=": distance from the centre to spot 1 (mm)
    TextBox Text18{*this, "Text18"};  // "D2 (mm)=": distance from the centre to spot 2 (mm)
    TextBox Text19{*this, "Text19"};  // "D1-D2 (mm)=": distance between spot 1 and spot 2 (mm)
    // "Distance Error (mm)=": tolerance of each distance in the search (mm)
    TextBox Text20{*this, "Text20"};
    // "Ratio Error (%) =": tolerance of the distance ratios in the search (%)
    TextBox Text30{*this, "Text30"};
    // "Calc": reads the five boxes again and runs the indexing search
    CommandButton Calcstart{*this, "Calcstart", "Calc"};
    // "h k l d Dcalc(mm)": column header of the candidate lists
    Label Label48{*this, "Label48", "h   k   l    d    Dcalc(mm)"};
    ListBox List2{*this, "List2"};  // candidate reflections for D1
    ListBox List3{*this, "List3"};  // candidate reflections for D2
    Label Label26{*this, "Label26"};  // "No. of Candidate for D1=": number of candidates for D1
    Label Label28{*this, "Label28"};  // "No. of Candidate for D2=": number of candidates for D2
    // "[ u v w ] h1 k1 l1 h2 k2 l2 D1c ...": column header of the solution list
    Label Label30{*this, "Label30",
                  " [  u    v    w  ]      h1    k1    l1     h2    k2    l2     D1c   D2c   "
                  "D12c  Theta(deg.)  D1o/D1c D2o/D2c D12o/D12c  Dev(abs)%  Dev(sim)%"};
    // the solutions (zone axes); a click chooses one and draws its pattern
    ListBox List1{*this, "List1"};
    // Beside the solution list: one line per family of solutions that the
    // crystal's symmetry makes equivalent, and the search that fits a camera
    // constant to each solution instead of using C.C.
    // "group equivalent solutions": shows one line per family of symmetry-equivalent solutions
    CheckBox GroupEquivalent{*this, "GroupEquivalent", "group equivalent solutions"};
    // "camera constant unknown": the next search fits a camera constant to each solution
    CheckBox CcUnknown{*this, "CcUnknown", "camera constant unknown"};
    // The order of the solution list: "as found", "Dev(abs)" or "Dev(sim)"
    // ascending. Line n of the list is solution n in any order.
    ComboBox SortSolutions{*this, "SortSolutions", false};
    // The index margin of the search, beside its other inputs ("hkl max");
    // the pattern window's "hkl max" prompt sets the same value.
    TextBox HklMax{*this, "HklMax"};

    // Zone axis of the calculated pattern.
    TextBox Text26{*this, "Text26"};  // "u =": zone axis u of the calculated pattern
    TextBox Text27{*this, "Text27"};  // "v =": zone axis v
    TextBox Text28{*this, "Text28"};  // "w =": zone axis w
    // "Pattern": opens the calculated pattern of [U V W]
    CommandButton Command2{*this, "Command2", "Pattern"};

    Label Label49{*this, "Label49"};  // path of the last cell file
    // What is known of the atoms: "atoms: 1 site from silicon.cif", "atoms: none".
    Label AtomsLabel{*this, "AtomsLabel", "atoms: none"};
    Label Label60{*this, "Label60", kVersionText};  // "Ver ...": the version text

    // Menus.
    // "Cell Parameters Load": loads a cell file into the cell and space-group boxes
    MenuAction DATA_LOAD{*this, "DATA_LOAD", "Cell Parameters Load"};
    // "Cell Parameters Save": saves the cell and space group
    MenuAction DATA_SAVE{*this, "DATA_SAVE", "Cell Parameters Save"};
    // "Import CIF...": reads cell and space group from a CIF
    MenuAction DATA_CIF{*this, "DATA_CIF", "Import CIF..."};
    MenuAction End{*this, "End", "End"};  // "End": ends the program at once
    // "Observed Pattern Analysis": shows the image window
    MenuAction IMAGEANALYSIS{*this, "IMAGEANALYSIS", "Observed Pattern Analysis"};
    MenuAction UtilityMenu{*this, "Utility", "Utility"};  // "Utility": shows the utility window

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
    // Distances handed over from elsewhere: written into the indexing boxes,
    // whose change handling stores them, with ImageUsed set by their source.
    void takeDistances(const DistanceHandOver& handOver);
    // An answer to the prompt for the camera constant or the wavelength:
    // stored and shown in its box (whose change handling runs in turn).
    void setCameraConstant(float value);
    void setWavelength(float value);
    // Shows the zone axis [U V W] in its boxes through "#0.#".
    void showZoneAxis();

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
    // While distances are handed over: where they come from.
    DistanceSource distanceSource_ = DistanceSource::Typed;
};

}  // namespace quarlo
