/*
 * Runs the zonemap command. runZonemap builds a ZoneMapInput from the rotated zone frame, then
 * adds --max, --tilt and the two flags. It enumerates the map points from that input and derives
 * the table rows from it. A non-empty notice from the enumeration stops the command before any
 * output. The picture files are written next, and the table is printed last, either as JSON or as
 * aligned text. Rows below kRowDirections.size() show fixed directions with fixed captions, and
 * the remaining rows show the direction typed with --direction.
 */
#include <string>

#include "cli/commands.hpp"
#include "cli/drawing_options.hpp"
#include "cli/invocation.hpp"
#include "cli/json_writer.hpp"
#include "cli/zone_map_frame.hpp"
#include "common/number_text.hpp"
#include "zonemap/index_maxima.hpp"
#include "zonemap/map_rows.hpp"
#include "zonemap/zone_map.hpp"
#include "zonemap/zone_map_drawing.hpp"

namespace quarlo {
namespace {

// The side of the map's picture area in pixels (5955 twips).
constexpr int kMapPictureSide = 397;

// The captions of the table rows 0 to 5.
constexpr std::string_view kRowCaptions[] = {"[100]", "[010]", "[001]", "[110]", "[101]", "[011]"};

ZoneMapInput zoneMapInputOf(const Invocation& inv) {
    // The map turns with the pattern of the same zone axis.
    ZoneMapInput in = zoneMapFrame(inv);
    // Without --max or --tilt, the maxima and tilts keep the values the frame left them.
    if (const ParsedValue* max = inv.find("--max")) {
        const Hkl m = max->hkl();
        in.maxima = {m.h, m.k, m.l};
    }
    if (const ParsedValue* tilt = inv.find("--tilt")) {
        const std::array<float, 3> t = tilt->singles3();
        in.tilts = {t[0], t[1], t[2]};
    }
    in.latitude = inv.flag("--latitude");
    in.southern = inv.flag("--south");
    return in;
}

// Row 6's direction as its three boxes hold it, "[u v w]"; empty when none was typed.
std::string typedCaption(const Invocation& inv) {
    const ParsedValue* d = inv.find("--direction");
    // An absent --direction gives an empty caption, so that row's caption column in the text table
    // is ten blanks.
    if (!d) return "";
    return "[" + plainText(d->single(0)) + " " + plainText(d->single(1)) + " " +
           plainText(d->single(2)) + "]";
}

std::string padded(std::string_view text, std::size_t width) {
    std::string line(text);
    // There is always at least one space after the text, so columns never run together: "[100]" at
    // width 10 becomes 10 characters, and a 12-character text becomes 13.
    line.resize(std::max(width, line.size() + 1), ' ');
    return line;
}

void writeText(const Invocation& inv, const MapRows& rows, std::ostream& out) {
    out << padded("[uvw]", 10) << padded("Phi", 10) << "Theta\n";
    for (std::size_t i = 0; i < kMapRowCount; ++i) {
        const std::string caption =
            i < kRowDirections.size() ? std::string(kRowCaptions[i]) : typedCaption(inv);
        std::string line = padded(caption, 10) + padded(rows[i].phi, 10) + rows[i].theta;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << "\n";
    }
}

void writeJson(const Invocation& inv, const ZoneMapInput& in, const ZoneMapResult& map,
               const MapRows& rows, std::ostream& out) {
    JsonWriter json;
    json.beginObject().key("reference").numbers({in.H0, in.K0, in.L0});
    json.key("points").beginArray();
    for (const MapPoint& p : map.points) {
        json.beginObject().key("uvw").numbers({p.uvw.h, p.uvw.k, p.uvw.l});
        json.key("theta").value(p.Theta).key("phi").value(p.Phi).key("r").value(p.r);
        json.key("x").value(p.x).key("y").value(p.y).key("southern").value(p.southern);
        json.endObject();
    }
    json.endArray().key("rows").beginArray();
    for (std::size_t i = 0; i < kMapRowCount; ++i) {
        json.beginObject().key("uvw");
        if (i < kRowDirections.size()) {
            const MapDirection& d = kRowDirections[i];
            json.numbers({d.u, d.v, d.w});
        } else if (const ParsedValue* typed = inv.find("--direction")) {
            json.numbers({typed->single(0), typed->single(1), typed->single(2)});
        } else {
            json.null();
        }
        json.key("phi").value(std::string_view(rows[i].phi));
        json.key("theta").value(std::string_view(rows[i].theta)).endObject();
    }
    json.endArray().endObject();
    out << json.text() << "\n";
}

// The zone-axis map of a zone axis: the directions around it after the stage
// tilt, the table of the six low-index directions and a typed one, and the
// picture the window draws of them.
void runZonemap(const Invocation& inv, std::ostream& out) {
    const ZoneMapInput input = zoneMapInputOf(inv);
    const ZoneMapResult map = enumerateZoneMap(input);
    // A non-empty notice is reported as an error about the --max values and is thrown before any
    // picture or table is written.
    if (!map.notice.empty()) throw CommandError("--max: " + map.notice);
    MapDirection typed;
    // Left default-constructed when --direction is absent; Display receives it either way.
    if (const ParsedValue* d = inv.find("--direction"))
        typed = {d->single(0), d->single(1), d->single(2)};
    const MapRows rows = Display(input, typed, MapRows{});
    // The picture is square, kMapPictureSide pixels on each side, and is drawn from the enumerated
    // points with the latitude flag.
    writePictureFiles(inv, drawZoneMap(map.points, input.latitude), kMapPictureSide,
                      kMapPictureSide);
    if (inv.json)
        writeJson(inv, input, map, rows, out);
    else
        writeText(inv, rows, out);
}

}  // namespace

CommandSyntax zonemapCommand() {
    // Registers the command: it needs a cell, takes the picture options beside its own, and limits
    // --max to kInt16Range.
    return {.name = "zonemap",
            .summary =
                "the zone-axis map around a zone axis with its table, and its picture;\n"
                "      by default --max 1,1,1 and --tilt 0,0,0",
            .crystal = CrystalUse::CellRequired,
            .options = withPictureOptions({
                kZoneOption,
                {"--max", "U,V,W", ValueKind::Whole, kInt16Range},
                {"--tilt", "ROT,X,Y", ValueKind::Single},
                kRotateOption,
                {"--latitude", "", ValueKind::Flag},
                {"--south", "", ValueKind::Flag},
                {"--direction", "u,v,w", ValueKind::Single},
            }),
            .run = runZonemap};
}

}  // namespace quarlo
