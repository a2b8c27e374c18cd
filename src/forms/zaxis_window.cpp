#include "forms/zaxis_window.hpp"

#include <utility>

#include "common/number_parse.hpp"
#include "forms/application.hpp"
#include "forms/dialogs.hpp"
#include "forms/picture_files.hpp"
#include "zonemap/index_maxima.hpp"
#include "zonemap/map_rows.hpp"
#include "zonemap/zone_map.hpp"
#include "zonemap/zone_map_drawing.hpp"

namespace quarlo {

ZaxisWindow::ZaxisWindow(Application& app) : FormWindow("Zaxis", "Zone Axis"), app_(app) {
    // The maxima start at 1; the boxes show it before any handler listens.
    Text1.setText("1");
    Text2.setText("1");
    Text3.setText("1");

    for (TextBox* box : {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6})
        box->changed.connect([this] { Calc(); });
    for (CheckBox* box : {&Check1, &Check2}) box->clicked.connect([this] { Calc(); });
    Command1.clicked.connect([this] { Calc(); });
    Text4.enterPressed.connect([this] { Text5.setFocus(); });
    Text5.enterPressed.connect([this] { Text6.setFocus(); });
    // Every key in the last direction box redraws before it reaches the box.
    Text6.keyPressed.connect([this] { Calc(); });

    // The tilts only take effect at the next Calc.
    Text7.changed.connect([this] { TiltRotation = parseSingle(Text7.text()); });
    Text8.changed.connect([this] { TiltX = parseSingle(Text8.text()); });
    Text9.changed.connect([this] { TiltY = parseSingle(Text9.text()); });

    SaveMap.triggered.connect([this] { save(); });
}

ZoneMapInput ZaxisWindow::mapInput() const {
    const MainState& s = app_.state;
    ZoneMapInput in;
    in.cell = s.crystal().cell;
    in.U = s.U;
    in.V = s.V;
    in.W = s.W;
    in.H0 = s.H0;
    in.K0 = s.K0;
    in.L0 = s.L0;
    in.Rangle = s.Rangle;
    in.maxima = {UMax, VMax, WMax};
    in.tilts = {TiltRotation, TiltX, TiltY};
    in.latitude = Check2.checked();
    in.southern = Check1.checked();
    return in;
}

void ZaxisWindow::Calc() {
    const MaximaReading reading = readIndexMaxima(Text1.text(), Text2.text(), Text3.text());
    if (reading.maxima) {
        UMax = reading.maxima->UMax;
        VMax = reading.maxima->VMax;
        WMax = reading.maxima->WMax;
    }
    const ZoneMapInput in = mapInput();
    // Refused maxima draw the frame without points, so that no map is shown
    // that the boxes do not describe; the notice says why.
    ZoneMapResult map;
    if (reading.maxima) map = enumerateZoneMap(in);
    Picture1.redraw(drawZoneMap(map.points, in.latitude));
    Notice.setCaption(reading.maxima ? map.notice : reading.notice);
    writeRows(in);
}

void ZaxisWindow::writeRows(const ZoneMapInput& in) {
    MapRows rows;
    for (std::size_t row = 0; row < kMapRowCount; ++row)
        rows[row] = {Label_phi[row].caption(), Label_theta[row].caption()};
    const MapDirection typed{parseSingle(Text4.text()), parseSingle(Text5.text()),
                             parseSingle(Text6.text())};
    rows = Display(in, typed, std::move(rows));
    for (std::size_t row = 0; row < kMapRowCount; ++row) {
        Label_phi[row].setCaption(rows[row].phi);
        Label_theta[row].setCaption(rows[row].theta);
    }
    if (const std::optional<TiltToZone> tilts = tiltToZone(in, typed, TiltLimit)) {
        const TiltTexts texts = tiltTexts(*tilts);
        LabelTilt.setCaption(texts.tilts);
        LabelReach.setCaption(texts.reach);
    }
}

// The map goes into the chosen name with ".bmp" appended, also after a name
// that ends in ".bmp" already; a failed write leaves any earlier file as it
// was and only reports.
void ZaxisWindow::save() {
    const std::string name = app_.dialogs().saveFileName("", lastSaveName_);
    if (name.empty()) return;
    lastSaveName_ = name;
    const std::string error = app_.pictureFiles().saveBmp(name + ".bmp", Picture1);
    if (!error.empty()) app_.dialogs().message("SAVE", error);
}

}  // namespace quarlo
