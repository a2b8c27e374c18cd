#include <string>

#include "cli/commands.hpp"
#include "cli/drawing_options.hpp"
#include "cli/invocation.hpp"
#include "cli/json_writer.hpp"
#include "common/number_text.hpp"
#include "common/single_precision.hpp"
#include "pattern/pattern_disp.hpp"
#include "pattern/pattern_drawing.hpp"
#include "render/picture_file.hpp"

namespace quarlo {
namespace {

// The side of the pattern's picture area in pixels (8145 twips).
constexpr int kPatternPictureSide = 543;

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
    // The picture shows the camera constant's width on each side of the
    // centre unless told otherwise, as the window starts.
    in.DispMax = in.Cconst;
    if (const ParsedValue* area = inv.find("--area")) {
        if (!(area->single() > 0))
            throw CommandError("--area: the picture width must be more than 0");
        in.DispMax = area->single() / 2;
    }
    in.Rangle = rotationAngle(inv);
    in.Smax = inv.single("--smax", in.Smax);
    if (const ParsedValue* alpha = inv.find("--alpha")) in.Iangle = toSingle(alpha->real() / 1000);
    if (const ParsedValue* size = inv.find("--psize")) in.Psize = toSingle(size->real() / 100);
    in.HKLMax = static_cast<int16_t>(inv.whole("--hklmax", in.HKLMax));
    in.HOLZMax = inv.single("--holz-max", in.HOLZMax);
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

PatternOptions patternOptionsOf(const Invocation& inv) {
    PatternOptions options;
    options.grid = inv.flag("--grid");
    options.hideExtinction = inv.flag("--hide-extinction");
    options.index = inv.flag("--index");
    options.excitationError = inv.flag("--excitation");
    options.cbed = inv.flag("--cbed");
    options.colorInverse = inv.flag("--inverse");
    options.aperture = inv.single("--aperture", 0);
    return options;
}

void requireDrawn(const PatternResult& result) {
    if (result.status == PatternStatus::NoPattern)
        throw CommandError(
            "no pattern: the wavelength, the camera constant and the reciprocal cell must not "
            "be 0, and every value must be finite");
    if (result.status == PatternStatus::TooLarge) throw CommandError(result.notice);
    if (result.folz) requireFinite({result.folz->r}, "FOLZ");
    for (const PatternSpot& s : result.spots)
        requireFinite({s.N, s.g, s.s, s.x, s.y, s.a1, s.a2},
                      std::to_string(s.h) + " " + std::to_string(s.k) + " " + std::to_string(s.l));
}

std::string padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? " " + text : std::string(width - text.size(), ' ') + text;
}

void writeText(const PatternResult& result, std::ostream& out) {
    out << "FOLZ r(A-1)= " << (result.folz ? result.folz->rText : "")
        << "  R(mm)= " << (result.folz ? result.folz->radiusText : "") << "\n";
    out << "   h   k   l       N         x         y       s    E\n";
    for (const PatternSpot& s : result.spots) {
        out << padded(std::to_string(s.h), 4) << padded(std::to_string(s.k), 4)
            << padded(std::to_string(s.l), 4) << padded(plainText(s.N), 8)
            << padded(formatMask(s.x, "##0.###"), 10) << padded(formatMask(s.y, "##0.###"), 10)
            << padded(formatMask(s.s, "0.###"), 8) << padded(std::to_string(s.E), 5)
            << (s.extinct ? "  E" : "") << "\n";
    }
}

void writeJson(const PatternResult& result, bool cbed, std::ostream& out) {
    JsonWriter json;
    json.beginObject().key("reference").numbers({result.H0, result.K0, result.L0});
    if (result.folz) {
        json.key("folz_r").value(result.folz->r);
        json.key("folz_r_text").value(std::string_view(result.folz->rText));
        json.key("folz_R_text").value(std::string_view(result.folz->radiusText));
    } else {
        json.key("folz_r").null().key("folz_r_text").null().key("folz_R_text").null();
    }
    json.key("spots").beginArray();
    for (const PatternSpot& s : result.spots) {
        json.beginObject().key("hkl").numbers({s.h, s.k, s.l});
        json.key("laue").value(s.N).key("g").value(s.g).key("s").value(s.s);
        json.key("x").value(s.x).key("y").value(s.y).key("grey").value(int{s.E});
        json.key("extinct").value(s.extinct).key("highlighted").value(s.highlighted);
        if (cbed) json.key("chord").numbers({s.a1, s.a2});
        json.endObject();
    }
    json.endArray().endObject();
    out << json.text() << "\n";
}

// The simulated pattern of a zone axis: the FOLZ radius and every spot in
// the order of the enumeration, and the picture the window draws of it.
void runPattern(const Invocation& inv, std::ostream& out) {
    const PatternInput input = patternInputOf(inv);
    const PatternOptions options = patternOptionsOf(inv);
    const PatternResult result = PatternDisp(input, options);
    requireDrawn(result);
    const int side = inv.whole("--size", kPatternPictureSide);
    writePictureFiles(inv, drawPattern(input, options, result), side, side);
    if (inv.json)
        writeJson(result, options.cbed, out);
    else
        writeText(result, out);
}

}  // namespace

CommandSyntax patternCommand() {
    constexpr ValueRange kPositive = {0, std::numeric_limits<double>::max()};
    return {.name = "pattern",
            .summary =
                "the simulated spot pattern of a zone axis, and its picture; by default\n"
                "      --area twice the camera constant, --smax 0.02, --alpha 5, --psize 1.5,\n"
                "      --hklmax 3, --holz-max 10, --size 543",
            .crystal = CrystalUse::CellRequired,
            .microscope = true,
            .options = withPictureOptions({
                kZoneOption,
                {"--area", "MM", ValueKind::Single},
                kRotateOption,
                {"--smax", "S", ValueKind::Single},
                {"--alpha", "MRAD", ValueKind::Single},
                {"--psize", "PERCENT", ValueKind::Single, kPositive},
                {"--hklmax", "N", ValueKind::Whole, kInt16Range},
                {"--holz-max", "N", ValueKind::Single},
                {"--cbed", "", ValueKind::Flag},
                {"--inverse", "", ValueKind::Flag},
                {"--hide-extinction", "", ValueKind::Flag},
                {"--grid", "", ValueKind::Flag},
                {"--index", "", ValueKind::Flag},
                {"--excitation", "", ValueKind::Flag},
                {"--aperture", "R", ValueKind::Single},
                {"--spots", "h,k,l/h,k,l", ValueKind::Whole, kInt16Range},
                {"--size", "PX", ValueKind::Whole, {1, kMaxPictureSide}},
            }),
            .run = runPattern};
}

}  // namespace quarlo
