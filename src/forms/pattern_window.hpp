#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "forms/controls.hpp"
#include "forms/form_window.hpp"
#include "forms/picture.hpp"
#include "tools/structure_factors.hpp"

namespace quarlo {

class Application;
struct PatternOptions;

// Side of the pattern picture (twips) and the size of its font (points)
// when the window is first made.
inline constexpr int kPatternPictureTwips = 8145;
inline constexpr double kPatternFontPoints = 8.25;

// The calculated-pattern window "Calculated Pattern": the simulated pattern
// of the zone axis [U V W] with the controls that step, turn, zoom and read
// it out. Its u, v, w boxes mirror the main window's (the application wires
// the mirror); the zone-axis map follows each redraw that says so through
// mapFollows.
class PatternWindow : public FormWindow {
  public:
    explicit PatternWindow(Application& app);

    // Steps of the rotation buttons (degrees) and of the u, v, w buttons.
    float RotationPitch = 5;
    float UVWIncrement = 0.01f;

    // Zone axis with its step buttons (up, down).
    Label Label3{*this, "Label3", "u="};
    TextBox Text3{*this, "Text3"};
    CommandButton Uup{*this, "Uup", ""}, Udwn{*this, "Udwn", ""};
    Label Label4{*this, "Label4", "v="};
    TextBox Text4{*this, "Text4"};
    CommandButton Vup{*this, "Vup", ""}, Vdwn{*this, "Vdwn", ""};
    Label Label5{*this, "Label5", "w="};
    TextBox Text5{*this, "Text5"};
    CommandButton Wup{*this, "Wup", ""}, Wdwn{*this, "Wdwn", ""};
    Label Label6{*this, "Label6", "aperture(A-1)="};
    TextBox Text6{*this, "Text6"};  // aperture radius (1/A); Enter draws its ring

    Picture Picture1{*this, "Picture1", kPatternPictureTwips, kPatternFontPoints};

    // Display options, read at each redraw.
    CheckBox Check1{*this, "Check1", "Grid"};
    CheckBox Check2{*this, "Check2", "hide extinction"};
    CheckBox Check3{*this, "Check3", "Index"};
    CheckBox Check4{*this, "Check4", "S(excit.Error)"};
    CheckBox Check5{*this, "Check5", "CBED"};
    CheckBox Check6{*this, "Check6", "Color Inverse"};
    // Spot sizes by the intensity the crystal's atoms give, and the marks of
    // the reflections the atoms forbid; without atoms it changes nothing.
    CheckBox Intensity{*this, "Intensity", "intensity"};

    // The first-order Laue zone ring.
    Label Label8{*this, "Label8", "FOLZ "};
    Label Label9{*this, "Label9", "r(A-1)="};
    Label Label11{*this, "Label11"};  // radius (1/A)
    Label Label10{*this, "Label10", "R(mm)="};
    Label Label12{*this, "Label12"};  // radius on the film (mm)
    CommandButton Command4{*this, "Command4", "DISP"};

    // The camera constant the pattern is drawn at: the typed one, or the one
    // the search without a camera constant fitted to the chosen solution.
    Label LabelCc{*this, "LabelCc"};

    // Mouse read-out: d-value, 2-theta, phi.
    Label Label13{*this, "Label13"}, Label14{*this, "Label14"}, Label15{*this, "Label15"};

    CommandButton Command2{*this, "Command2", "Zoom Up"};
    CommandButton Command3{*this, "Command3", "Zoom Dwn"};

    // Rotation by a fifth, one and five steps: clockwise, then back.
    CommandButton Command11{*this, "Command11", ""};
    CommandButton Command6{*this, "Command6", "CW"};
    CommandButton Command9{*this, "Command9", ""};
    CommandButton Command12{*this, "Command12", ""};
    CommandButton Command7{*this, "Command7", "ACW"};
    CommandButton Command10{*this, "Command10", ""};

    Label Label1{*this, "Label1", "area(mm)="};
    TextBox Text1{*this, "Text1"};  // full width of the picture (mm)
    Label Label2{*this, "Label2", "Smax(A-1)="};
    TextBox Text2{*this, "Text2"};
    Label Label7{*this, "Label7", "Alpha(mrd)="};
    TextBox Text7{*this, "Text7"};  // convergence semi-angle (mrad)

    // Why the last value typed or answered was refused; empty when it was taken.
    Label Notice{*this, "Notice"};

    CommandButton Command8{*this, "Command8", "Calc"};
    CommandButton Command1{*this, "Command1", "close"};

    // Menus: "PATTERN SAVE"; "Others"; "ZaxisMap".
    MenuAction ISAVE{*this, "ISAVE", "PATTERN SAVE"};
    MenuAction Spotsize{*this, "Spotsize", "Diffraction size"};
    MenuAction Rpitch{*this, "Rpitch", "Rotation angle pitch"};
    MenuAction UVWchange_change{*this, "UVWchange_change", "UVW increment"};
    MenuAction Fsize{*this, "Fsize", "Font size"};
    MenuAction Imagesize{*this, "Imagesize", "Image size"};
    MenuAction HKLMaxinput{*this, "HKLMaxinput", "hkl max"};
    MenuAction HOLZMaxinput{*this, "HOLZMaxinput", "HOLZ max"};
    MenuAction Zaxisshow{*this, "Zaxisshow", "Show"};
    MenuAction Zaxishide{*this, "Zaxishide", "hide"};

    // Simulates the pattern of the current state and draws it into
    // Picture1; stores the excitation-error limit and the reference
    // reflection and shows the FOLZ radius.
    void PatternDisp();
    // PatternDisp, then the zone-axis map follows.
    void drawWithMap();
    // Writes the current values into the boxes, each running its change
    // handling, so the state takes the rounded values shown; `alphaMask` is
    // the mask of the convergence angle.
    void fillBoxes(std::string_view alphaMask);

    // A redraw after which the zone-axis map is recomputed.
    Signal<> mapFollows;
    // A step button showed its new value in `box`: its mirror shows it too.
    Signal<TextBox&> stepShown;
    // The "hkl max" prompt set a new index margin.
    Signal<> hklMaxChanged;

  private:
    PatternOptions options() const;
    void wireZoneAxis();
    void wireRotation();
    void wireZoom();
    void wireValueBoxes();
    void wireRings();
    void wireMenus();
    void step(float& component, TextBox& box, float direction);
    void rotate(double angle);
    void zoomTo(double halfWidth);
    void drawRing(double radius);
    void showReadout(Point at);
    void save();
    // A prompt showing the current value as spaced number text; the answer,
    // empty when cancelled.
    std::string ask(const std::string& current, std::string_view rest, std::string_view title);
    // A value the window cannot use is refused: the previous one (`kept`)
    // stays, and the notice says why. A value taken clears the notice.
    void refuse(std::string_view what, std::string_view typed, std::string_view why,
                const std::string& kept);
    void accepted();
    // The box's number over `divisor` into `field`, unless that is beyond
    // the range of a 32-bit real.
    bool takeNumber(float& field, const TextBox& box, std::string_view what, double divisor = 1);

    // The structure factors of the state's atoms and cell, built again only
    // when either changes.
    StructureFactors& structureFactors();

    Application& app_;
    std::string lastSavedName_;  // the save dialog starts there
    std::unique_ptr<StructureFactors> factors_;
    CrystalAtoms factorsAtoms_;
    std::array<double, 6> factorsCell_{};
};

}  // namespace quarlo
