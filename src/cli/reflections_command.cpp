/*
 * Defines the `reflections` command. It builds the crystal's reflection list down to --dmin from
 * the cell, camera constant and wavelength, and adds intensities when atoms are known. It computes
 * each entry's derived values and checks them finite. It then prints the list's own header and
 * lines, or a JSON object that holds those same lines and one object per reflection.
 */
#include "cli/commands.hpp"
#include "cli/invocation.hpp"
#include "cli/json_writer.hpp"
#include "tools/reflection_intensity.hpp"
#include "tools/reflection_list.hpp"

namespace quarlo {
namespace {

// The reflection list of the crystal, as its header and lines or (--json)
// with every value at full precision; with the atoms of a CIF, each
// reflection's intensity (100 = the list's strongest) and |F|.
void runReflections(const Invocation& inv, std::ostream& out) {
    // The empty braces leave Dmin at its default, which --dmin then replaces.
    ReflectionListInput input{inv.crystal, {}, inv.microscope.Cconst, inv.microscope.Ramda};
    input.Dmin = inv.single("--dmin", input.Dmin);
    ReflectionListResult list = buildReflectionList(input);
    // A non-empty notice means the list was refused for this --dmin, and that notice becomes the
    // error message.
    if (!list.notice.empty()) throw CommandError("--dmin: " + list.notice);
    addIntensityColumn(list, inv.atoms, input.crystal.cell);
    std::vector<ReflectionValues> values;
    for (const ReflectionEntry& entry : list.entries) {
        values.push_back(reflectionValues(entry, input.Cconst, input.Ramda));
        const ReflectionValues& v = values.back();
        // An absent camera distance or 2-theta is checked as 0, so only values that are present
        // can fail; the label is the reflection's indices.
        requireFinite({entry.dStar, v.d, v.D.value_or(0), v.twoTheta.value_or(0)},
                      std::to_string(entry.h) + " " + std::to_string(entry.k) + " " +
                          std::to_string(entry.l));
    }

    if (!inv.json) {
        out << list.header << "\n";
        for (const std::string& line : list.lines) out << line << "\n";
        return;
    }
    JsonWriter json;
    json.beginObject().key("header").value(list.header);
    json.key("lines").beginArray();
    for (const std::string& line : list.lines) json.value(line);
    json.endArray();
    json.key("reflections").beginArray();
    // values[i] belongs to entries[i] because both were filled in order by the same loop.
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const ReflectionEntry& entry = list.entries[i];
        json.beginObject().key("hkl").numbers({entry.h, entry.k, entry.l});
        json.key("d_star").value(entry.dStar).key("d").value(values[i].d);
        json.key("distance").value(values[i].D).key("two_theta").value(values[i].twoTheta);
        json.key("forbidden").value(entry.forbidden);
        // Only entries whose index falls inside intensities get intensity and f_abs; when no
        // intensity column was added, none are written.
        if (i < list.intensities.size())
            json.key("intensity").value(list.intensities[i]).key("f_abs").value(list.fAbs[i]);
        json.endObject();
    }
    json.endArray().endObject();
    out << json.text() << "\n";
}

}  // namespace

CommandSyntax reflectionsCommand() {
    return {.name = "reflections",
            .summary = "the reflection list: d above D (default 1), largest d first",
            .crystal = CrystalUse::CellRequired,
            .microscope = true,
            .options = {{"--dmin", "D", ValueKind::Single}},
            .run = runReflections};
}

}  // namespace quarlo
