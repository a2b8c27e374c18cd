#include "forms/zaxis_window.hpp"

#include <cmath>
#include <memory>
#include <utility>

#include "common/number_parse.hpp"
#include "common/number_text.hpp"
#include "forms/application.hpp"
#include "forms/dialogs.hpp"
#include "forms/picture_files.hpp"
#include "zonemap/index_maxima.hpp"
#include "zonemap/map_rows.hpp"
#include "zonemap/zone_map.hpp"
#include "zonemap/zone_map_drawing.hpp"

namespace quarlo {

ZaxisWindow::ZaxisWindow(Application& app)
    : FormWindow("Zaxis", "Zone Axis"), app_(app), mapTask_(*this, app.jobRunner()) {
    // The maxima start at 1; the boxes show it before any handler listens.
    Text1.setText("1");
    Text2.setText("1");
    Text3.setText("1");

    for (TextBox* box : {&Text1, &Text2, &Text3}) box->changed.connect([this] { Calc(); });
    const auto typedComponent = [this](float& field, TextBox& box, std::string_view what) {
        box.changed.connect([this, &field, &box, what] {
            take(field, box, what);
            Calc();
        });
    };
    typedComponent(typed_.u, Text4, "u");
    typedComponent(typed_.v, Text5, "v");
    typedComponent(typed_.w, Text6, "w");
    for (CheckBox* box : {&Check1, &Check2}) box->clicked.connect([this] { Calc(); });
    Command1.clicked.connect([this] { Calc(); });
    Text4.enterPressed.connect([this] { Text5.setFocus(); });
    Text5.enterPressed.connect([this] { Text6.setFocus(); });
    // Every key in the last direction box redraws before it reaches the box.
    Text6.keyPressed.connect([this] { Calc(); });

    // The tilts only take effect at the next Calc.
    Text7.changed.connect([this] { take(TiltRotation, Text7, "tilt axis rotation angle"); });
    Text8.changed.connect([this] { take(TiltX, Text8, "holder(X)-tilt"); });
    Text9.changed.connect([this] { take(TiltY, Text9, "stage(Y)-tilt"); });

    SaveMap.triggered.connect([this] { save(); });
}

// A number beyond the float range is refused: the value in use stays, and
// the notice says so until a value is taken.
void ZaxisWindow::take(float& field, const TextBox& box, std::string_view what) {
    const float value = parseSingle(box.text());
    if (std::isfinite(value)) {
        field = value;
        refusal_.clear();
    } else {
        refusal_ = std::string(what) + " " + box.text() +
                   " refused: beyond the range of the numbers it holds; " + std::string(what) +
                   " stays " + plainText(field) + ".";
    }
    Notice.setCaption(refusal_.empty() ? mapNotice_ : refusal_);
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
    writeRows(in);
    // Refused maxima draw the frame without points, so that no map is shown
    // that the boxes do not describe; the notice says why.
    if (!reading.maxima) {
        mapTask_.cancel();
        Picture1.redraw(drawZoneMap({}, in.latitude));
        mapNotice_ = reading.notice;
        Notice.setCaption(refusal_.empty() ? mapNotice_ : refusal_);
        return;
    }
    mapTask_.start([this, in](Progress& progress) -> Finish {
        const ZoneMapResult map = enumerateZoneMap(in, &progress);
        auto drawing = std::make_shared<DisplayList>(drawZoneMap(map.points, in.latitude));
        return [this, drawing, notice = map.notice] {
            Picture1.redraw(std::move(*drawing));
            mapNotice_ = notice;
            Notice.setCaption(refusal_.empty() ? mapNotice_ : refusal_);
        };
    });
}

void ZaxisWindow::writeRows(const ZoneMapInput& in) {
    MapRows rows;
    for (std::size_t row = 0; row < kMapRowCount; ++row)
        rows[row] = {Label_phi[row].caption(), Label_theta[row].caption()};
    const MapDirection typed = typed_;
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
