#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "forms/background_task.hpp"
#include "forms/controls.hpp"
#include "forms/form_window.hpp"
#include "forms/picture.hpp"
#include "zonemap/tilt_to_zone.hpp"
#include "zonemap/zone_map_input.hpp"

namespace quarlo {

class Application;

// The zone-axis map window "Zone Axis": the lattice directions around the
// current zone axis on a disc, after the holder tilts typed here, with a
// table of the angles of six low-index directions and one typed direction.
// Created, hidden, the first time anything asks for a map; from then on
// every Calc redraws it, shown or not.
class ZaxisWindow : public FormWindow {
  public:
    explicit ZaxisWindow(Application& app);

    // Reads the zone axis, reference reflection and rotation from the main
    // state and the maxima from Text1 to Text3, rewrites the rows that have
    // angles and redraws Picture1 (when the map is computed: in the
    // background, so the window answers meanwhile).
    void Calc();
    // Whether a map is being computed.
    bool computing() const { return mapTask_.running(); }

    Picture Picture1{*this, "Picture1", 5955, 8};  // the map of directions around the zone axis
    // "Draw the southern semisphere": also draws directions of the far hemisphere
    CheckBox Check1{*this, "Check1", "Draw the southern semisphere"};
    // "Theta as latitude": radius proportional to Theta instead of sin Theta
    CheckBox Check2{*this, "Check2", "Theta as latitude"};

    Label Label1{*this, "Label1", "U Max="};  // "U Max=": caption of Text1
    TextBox Text1{*this, "Text1"};  // largest |u| enumerated (UMax)
    Label Label2{*this, "Label2", "V Max="};  // "V Max=": caption of Text2
    TextBox Text2{*this, "Text2"};  // largest |v| enumerated (VMax)
    Label Label3{*this, "Label3", "W Max="};  // "W Max=": caption of Text3
    TextBox Text3{*this, "Text3"};  // largest |w| enumerated (WMax)

    // "tilt axis rotation angle (deg.)=": caption of Text7
    Label Label13{*this, "Label13", "tilt axis rotation angle (deg.)="};
    TextBox Text7{*this, "Text7"};  // direction of the tilt axis in the map (TiltRotation, degrees)
    // "holder(X)-tilt (deg.)=": caption of Text8
    Label Label14{*this, "Label14", "holder(X)-tilt (deg.)="};
    TextBox Text8{*this, "Text8"};  // tilt about the tilt axis (TiltX, degrees)
    // "stage(Y)-tilt (deg)=": caption of Text9
    Label Label15{*this, "Label15", "stage(Y)-tilt (deg)="};
    TextBox Text9{*this, "Text9"};  // tilt about the perpendicular axis (TiltY, degrees)

    CommandButton Command1{*this, "Command1", "Calc"};  // "Calc": redraws the map

    Label Label4{*this, "Label4", "[uvw]"};  // "[uvw]": column head of the table
    Label Label5{*this, "Label5", "Phi"};  // "Phi": column head: azimuth
    Label Label6{*this, "Label6", "Theta"};  // "Theta": column head: angle from the beam
    Label Label7{*this, "Label7", "[100]"};  // "[100]": row caption
    Label Label8{*this, "Label8", "[010]"};  // "[010]": row caption
    Label Label9{*this, "Label9", "[001]"};  // "[001]": row caption
    Label Label10{*this, "Label10", "[110]"};  // "[110]": row caption
    Label Label11{*this, "Label11", "[101]"};  // "[101]": row caption
    Label Label12{*this, "Label12", "[011]"};  // "[011]": row caption
    // Phi of rows 0 to 6 (degrees); row 6 is the typed direction.
    std::array<Label, 7> Label_phi{{{*this, "Label_phi(0)"},
                                    {*this, "Label_phi(1)"},
                                    {*this, "Label_phi(2)"},
                                    {*this, "Label_phi(3)"},
                                    {*this, "Label_phi(4)"},
                                    {*this, "Label_phi(5)"},
                                    {*this, "Label_phi(6)"}}};
    // Theta of rows 0 to 6 (degrees).
    std::array<Label, 7> Label_theta{{{*this, "Label_theta(0)"},
                                      {*this, "Label_theta(1)"},
                                      {*this, "Label_theta(2)"},
                                      {*this, "Label_theta(3)"},
                                      {*this, "Label_theta(4)"},
                                      {*this, "Label_theta(5)"},
                                      {*this, "Label_theta(6)"}}};
    TextBox Text4{*this, "Text4"};  // u of the typed direction (row 6)
    TextBox Text5{*this, "Text5"};  // v of the typed direction
    TextBox Text6{*this, "Text6"};  // w of the typed direction
    // The holder tilts that bring the typed direction onto the beam, and
    // whether the holder reaches them; kept, like row 6, while the typed
    // direction has no angles.
    Label LabelTilt{*this, "LabelTilt"};
    Label LabelReach{*this, "LabelReach"};  // whether the holder reaches those tilts

    // Why the last Calc drew no points for the typed maxima, or why a typed
    // direction or tilt was refused; empty when there is nothing to say.
    Label Notice{*this, "Notice"};

    MenuAction SaveMap{*this, "SaveMap", "SAVE"};  // "SAVE": saves the map as a picture file
    MenuAction Utilityshow{*this, "Utilityshow", "Utility"};  // "Utility": shows the utility window

    // The maxima of the last map that could be enumerated, and the tilts as
    // last typed (degrees).
    int16_t UMax = 1, VMax = 1, WMax = 1;
    float TiltRotation = 0, TiltX = 0, TiltY = 0;
    // The largest tilt either way the holder allows (degrees).
    float TiltLimit = kDefaultTiltLimit;

  private:
    void take(float& field, const TextBox& box, std::string_view what);
    ZoneMapInput mapInput() const;
    void writeRows(const ZoneMapInput& in);
    void save();

    Application& app_;
    std::string lastSaveName_;
    MapDirection typed_;     // the typed direction as last taken
    std::string refusal_;    // why the last typed value was refused
    std::string mapNotice_;  // why the last map has no points
    // The map of many directions takes a while: it is computed in the
    // background, the newest request replacing the one that runs.
    BackgroundTask mapTask_;
};

}  // namespace quarlo
