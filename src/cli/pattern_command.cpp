/*
 * Builds and runs the `pattern` command. patternInputOf turns the invocation's crystal, microscope
 * values, zone axis, rotation and options into a PatternInput. runPattern hands that input and the
 * display options to PatternDisp, refuses a bad result, adds spot intensities from any atoms,
 * writes the picture files and then prints the spots as text or as one JSON object. patternCommand
 * lists the command's own options and then the shared drawing options.
 */
#include <string>

#include "cli/commands.hpp"
#include "cli/drawing_options.hpp"
#include "cli/invocation.hpp"
#include "cli/json_writer.hpp"
#include "cli/pattern_output.hpp"
#include "pattern/pattern_disp.hpp"
#include "pattern/pattern_intensity.hpp"

namespace quarlo {
namespace {

PatternInput patternInputOf(const Invocation& inv) {
    PatternInput in;
    in.crystal = inv.crystal;
    in.Ramda = inv.microscope.Ramda;
    in.Clength = inv.microscope.Clength;
    in.Cconst = inv.microscope.Cconst;
    const std::array<float, 3> zone = zoneAxis(inv);
    in.U = zone[0];
    in.V = zone[1];
    in.W = zone[2];
    // This must come after Cconst is copied, because applyDrawingOptions starts DispMax from
    // in.Cconst unless --area is given.
    applyDrawingOptions(inv, in);
    in.Rangle = rotationAngle(inv);
    // When --hklmax is absent, the HKLMax already in the PatternInput is kept; the option is
    // declared within the 16-bit range, so the cast keeps the value exact.
    in.HKLMax = static_cast<int16_t>(inv.whole("--hklmax", in.HKLMax));
    // --spots holds six whole numbers: hkl(0) reads the first triple and hkl(3) the second. For
    // example, "1,0,0/0,1,0" gives Spot1 (1,0,0) and Spot2 (0,1,0). IPatternDisp is set to 1 only
    // when the option is given.
    if (const ParsedValue* spots = inv.find("--spots")) {
        const Hkl spot1 = spots->hkl(0), spot2 = spots->hkl(3);
        in.IPatternDisp = 1;
        in.Spot1H = spot1.h;
        in.Spot1K = spot1.k;
        in.Spot1L = spot1.l;
        in.Spot2H = spot2.h;
        in.Spot2K = spot2.k;
        in.Spot2L = spot2.l;
    }
    return in;
}

// The simulated pattern of a zone axis: the FOLZ radius and every spot in
// the order of the enumeration, and the picture the window draws of it.
void runPattern(const Invocation& inv, std::ostream& out) {
    const PatternInput input = patternInputOf(inv);
    const PatternOptions options = patternOptionsOf(inv);
    PatternResult result = PatternDisp(input, options);
    // This runs before anything is drawn or printed, so a pattern that failed or holds a
    // non-finite value stops the command before any picture file is written.
    requireDrawn(result);
    addSpotIntensities(result.spots, inv.atoms, input.crystal.cell);
    writePatternPictures(inv, input, options, result);
    if (inv.json) {
        JsonWriter json;
        json.beginObject();
        writePatternMembers(json, result, options.cbed);
        json.endObject();
        out << json.text() << "\n";
    } else {
        writePatternText(result, out);
    }
}

}  // namespace

CommandSyntax patternCommand() {
    std::vector<OptionSyntax> options = {
        kZoneOption,
        kRotateOption,
        {"--hklmax", "N", ValueKind::Whole, kInt16Range},
        {"--spots", "h,k,l/h,k,l", ValueKind::Whole, kInt16Range},
    };
    // The drawing options are appended after the four options of this command, so the whole list
    // is declared as one.
    for (const OptionSyntax& o : patternDrawingOptions()) options.push_back(o);
    return {.name = "pattern",
            .summary =
                "the simulated spot pattern of a zone axis, and its picture; by default\n"
                "      --area twice the camera constant, --smax 0.02, --alpha 5, --psize 1.5,\n"
                "      --hklmax 3, --holz-max 10, --size 543; with the atoms of a CIF, each spot's\n"
                "      intensity and |F|, and --intensity draws spot sizes by intensity",
            .crystal = CrystalUse::CellRequired,
            .microscope = true,
            .options = std::move(options),
            .run = runPattern};
}

}  // namespace quarlo
