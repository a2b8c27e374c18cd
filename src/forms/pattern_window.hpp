#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <optional>
#include <utility>
#include <vector>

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
    Label Label3{*this, "Label3", "u="};  // "u=": caption of Text3
    TextBox Text3{*this, "Text3"};  // zone axis u (mirrors the main window's Text26)
    CommandButton Uup{*this, "Uup", ""};  // u plus UVWIncrement
    CommandButton Udwn{*this, "Udwn", ""};  // u minus UVWIncrement
    Label Label4{*this, "Label4", "v="};  // "v=": caption of Text4
    TextBox Text4{*this, "Text4"};  // zone axis v (mirrors Text27)
    CommandButton Vup{*this, "Vup", ""};  // v plus UVWIncrement
    CommandButton Vdwn{*this, "Vdwn", ""};  // v minus UVWIncrement
    Label Label5{*this, "Label5", "w="};  // "w=": caption of Text5
    TextBox Text5{*this, "Text5"};  // zone axis w (mirrors Text28)
    CommandButton Wup{*this, "Wup", ""};  // w plus UVWIncrement
    CommandButton Wdwn{*this, "Wdwn", ""};  // w minus UVWIncrement
    Label Label6{*this, "Label6", "aperture(A-1)="};  // "aperture(A-1)=": caption of Text6
    TextBox Text6{*this, "Text6"};  // aperture radius (1/A); Enter draws its ring

    // the calculated pattern; a click reads out d, 2-theta and phi
    Picture Picture1{*this, "Picture1", kPatternPictureTwips, kPatternFontPoints};

    // Display options, read at each redraw.
    CheckBox Check1{*this, "Check1", "Grid"};  // "Grid": draws the reciprocal grid
    // "hide extinction": leaves out reflections the space group forbids
    CheckBox Check2{*this, "Check2", "hide extinction"};
    CheckBox Check3{*this, "Check3", "Index"};  // "Index": writes hkl beside each spot
    // "S(excit.Error)": spot grey level from the excitation error
    CheckBox Check4{*this, "Check4", "S(excit.Error)"};
    CheckBox Check5{*this, "Check5", "CBED"};  // "CBED": convergent-beam discs with their chords
    CheckBox Check6{*this, "Check6", "Color Inverse"};  // "Color Inverse": white on black
    // Spot sizes by the intensity the crystal's atoms give, and the marks of
    // the reflections the atoms forbid; without atoms it changes nothing.
    CheckBox Intensity{*this, "Intensity", "intensity"};

    // The first-order Laue zone ring.
    Label Label8{*this, "Label8", "FOLZ "};  // "FOLZ": heading of the first-order Laue zone ring
    Label Label9{*this, "Label9", "r(A-1)="};  // "r(A-1)=": caption of Label11
    Label Label11{*this, "Label11"};  // radius of the first-order Laue zone (1/A)
    Label Label10{*this, "Label10", "R(mm)="};  // "R(mm)=": caption of Label12
    Label Label12{*this, "Label12"};  // that radius on the film (mm)
    CommandButton Command4{*this, "Command4", "DISP"};  // "DISP": draws the FOLZ ring

    // The camera constant the pattern is drawn at: the typed one, or the one
    // the search without a camera constant fitted to the chosen solution.
    Label LabelCc{*this, "LabelCc"};

    // Mouse read-out: d-value, 2-theta, phi.
    Label Label13{*this, "Label13"};  // read-out: d-value of the clicked point
    Label Label14{*this, "Label14"};  // read-out: 2-theta of the clicked point
    Label Label15{*this, "Label15"};  // read-out: azimuth phi of the clicked point

    CommandButton Command2{*this, "Command2", "Zoom Up"};  // "Zoom Up": shows a smaller area
    CommandButton Command3{*this, "Command3", "Zoom Dwn"};  // "Zoom Dwn": shows a larger area

    // Rotation by a fifth, one and five steps: clockwise, then back.
    CommandButton Command11{*this, "Command11", ""};  // turns clockwise by a fifth of RotationPitch
    CommandButton Command6{*this, "Command6", "CW"};  // "CW": turns clockwise by RotationPitch
    CommandButton Command9{*this, "Command9", ""};  // turns clockwise by five RotationPitch
    CommandButton Command12{*this, "Command12", ""};  // turns back by a fifth of RotationPitch
    CommandButton Command7{*this, "Command7", "ACW"};  // "ACW": turns back by RotationPitch
    CommandButton Command10{*this, "Command10", ""};  // turns back by five RotationPitch

    Label Label1{*this, "Label1", "area(mm)="};  // "area(mm)=": caption of Text1
    TextBox Text1{*this, "Text1"};  // full width of the shown area (mm), twice DispMax
    Label Label2{*this, "Label2", "Smax(A-1)="};  // "Smax(A-1)=": caption of Text2
    TextBox Text2{*this, "Text2"};  // largest excitation error drawn (1/A)
    Label Label7{*this, "Label7", "Alpha(mrd)="};  // "Alpha(mrd)=": caption of Text7
    TextBox Text7{*this, "Text7"};  // beam convergence semi-angle (mrad)

    // Why the last value typed or answered was refused; empty when it was taken.
    Label Notice{*this, "Notice"};

    CommandButton Command8{*this, "Command8", "Calc"};  // "Calc": redraws the pattern
    CommandButton Command1{*this, "Command1", "close"};  // "close": hides the window

    // Menus: "PATTERN SAVE"; "Others"; "ZaxisMap".
    // "PATTERN SAVE": saves the picture as a file
    MenuAction ISAVE{*this, "ISAVE", "PATTERN SAVE"};
    // "Diffraction size": asks for the spot size (% of the area)
    MenuAction Spotsize{*this, "Spotsize", "Diffraction size"};
    // "Rotation angle pitch": asks for RotationPitch (degrees)
    MenuAction Rpitch{*this, "Rpitch", "Rotation angle pitch"};
    // "UVW increment": asks for UVWIncrement
    MenuAction UVWchange_change{*this, "UVWchange_change", "UVW increment"};
    // "Font size": asks for the font size of the picture
    MenuAction Fsize{*this, "Fsize", "Font size"};
    // "Image size": asks for the size of the picture
    MenuAction Imagesize{*this, "Imagesize", "Image size"};
    // "hkl max": asks for the margin of the index bounds
    MenuAction HKLMaxinput{*this, "HKLMaxinput", "hkl max"};
    // "HOLZ max": asks for the largest Laue zone drawn
    MenuAction HOLZMaxinput{*this, "HOLZMaxinput", "HOLZ max"};
    // "Show": computes and shows the zone-axis map
    MenuAction Zaxisshow{*this, "Zaxisshow", "Show"};
    MenuAction Zaxishide{*this, "Zaxishide", "hide"};  // "hide": hides the zone-axis map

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
    // A pattern was drawn (PatternDisp).
    Signal<> patternDrawn;

    // Rings the spots at these film positions (mm, y up): the spots a
    // recording shows. They stay through redraws until told otherwise.
    void markSeen(const std::vector<Point>& film);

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

    // The rings of the spots seen, on top of the drawing: where they start
    // among its commands and how many there are. showSeen puts them on the
    // drawing shown in place of the earlier ones; appendSeen adds them to a
    // new drawing.
    void showSeen();
    void appendSeen(DisplayList& drawing);
    std::vector<Point> seen_;
    std::optional<std::pair<std::size_t, std::size_t>> seenMarks_;

    Application& app_;
    std::string lastSavedName_;  // the save dialog starts there
    std::unique_ptr<StructureFactors> factors_;
    CrystalAtoms factorsAtoms_;
    std::array<double, 6> factorsCell_{};
};

}  // namespace quarlo
