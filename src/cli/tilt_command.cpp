#include "cli/commands.hpp"
#include "cli/drawing_options.hpp"
#include "cli/invocation.hpp"
#include "cli/json_writer.hpp"
#include "cli/zone_map_frame.hpp"
#include "zonemap/tilt_to_zone.hpp"

namespace quarlo {
namespace {

// The holder tilts that bring --target onto the beam when --zone is on it,
// with the tilt axis at --tilt-rotation in the map of that zone axis, as the
// zone-axis map window shows them for its typed direction.
void runTilt(const Invocation& inv, std::ostream& out) {
    ZoneMapInput in = zoneMapFrame(inv);
    in.tilts.TiltRotation = inv.single("--tilt-rotation", 0);
    const std::array<float, 3> t = inv.find("--target")->singles3();
    const float limit = inv.single("--limit", kDefaultTiltLimit);
    const std::optional<TiltToZone> tilts = tiltToZone(in, {t[0], t[1], t[2]}, limit);
    if (!tilts) throw CommandError("--target: the map gives this direction no angles");

    if (inv.json) {
        JsonWriter json;
        json.beginObject().key("tilt_x").value(tilts->TiltX).key("tilt_y").value(tilts->TiltY);
        json.key("reachable").value(tilts->reachable).endObject();
        out << json.text() << "\n";
        return;
    }
    const TiltTexts texts = tiltTexts(*tilts);
    out << texts.tilts << "\n" << texts.reach << "\n";
}

}  // namespace

CommandSyntax tiltCommand() {
    return {.name = "tilt",
            .summary =
                "the holder tilts (degrees) that bring a direction onto the beam from the\n"
                "      zone axis, and whether they lie within --limit (default 40)",
            .crystal = CrystalUse::CellRequired,
            .options = {kZoneOption,
                        {"--target", "u,v,w", ValueKind::Single, {}, true},
                        {"--tilt-rotation", "DEG", ValueKind::Single},
                        kRotateOption,
                        {"--limit", "DEG", ValueKind::Single}},
            .run = runTilt};
}

}  // namespace quarlo
