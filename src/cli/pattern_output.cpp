/*
 * Holds the parts of a pattern command shared between callers. It declares the drawing options and
 * applies them to a PatternInput and a PatternOptions. It checks that a PatternDisp result was
 * drawn with finite values, then writes the result as picture files, text columns or JSON members.
 * runPattern calls them in that order: apply the options, compute, call requireDrawn, then write.
 * padded right-aligns the text columns and keeps at least one space between them.
 */
#include "cli/pattern_output.hpp"

#include <limits>
#include <string>

#include "cli/drawing_options.hpp"
#include "cli/invocation.hpp"
#include "common/number_text.hpp"
#include "common/single_precision.hpp"
#include "pattern/pattern_drawing.hpp"

namespace quarlo {
namespace {

// The side of the pattern's picture area in pixels (8145 twips).
constexpr int kPatternPictureSide = 543;

// Right-aligns text within width characters. A text as wide as the column or wider gets one
// leading space instead, so neighbouring columns never run together: padded("12", 4) is "  12",
// and padded("1234", 4) is " 1234".
std::string padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? " " + text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::vector<OptionSyntax> patternDrawingOptions() {
    // The lower bound 0 keeps negative spot sizes out at parsing; spotSizeDraws in
    // applyDrawingOptions decides what else is refused.
    constexpr ValueRange kPositive = {0, std::numeric_limits<double>::max()};
    return withPictureOptions({
        {"--area", "MM", ValueKind::Single},
        {"--smax", "S", ValueKind::Single},
        {"--alpha", "MRAD", ValueKind::Single},
        {"--psize", "PERCENT", ValueKind::Single, kPositive},
        {"--holz-max", "N", ValueKind::Single},
        {"--cbed", "", ValueKind::Flag},
        {"--inverse", "", ValueKind::Flag},
        {"--hide-extinction", "", ValueKind::Flag},
        {"--grid", "", ValueKind::Flag},
        {"--index", "", ValueKind::Flag},
        {"--excitation", "", ValueKind::Flag},
        {"--intensity", "", ValueKind::Flag},
        {"--aperture", "R", ValueKind::Single},
        {"--size", "PX", ValueKind::Whole, {1, kMaxPictureSide}},
    });
}

void applyDrawingOptions(const Invocation& inv, PatternInput& in) {
    // The default half-width is the camera constant, so the picture spans twice the camera
    // constant unless --area gives the whole width.
    in.DispMax = in.Cconst;
    if (const ParsedValue* area = inv.find("--area")) {
        // The negated comparison refuses a NaN as well as 0 and negative widths.
        if (!(area->single() > 0))
            throw CommandError("--area: the picture width must be more than 0");
        // --area is the whole width and DispMax the half, so --area 40 gives DispMax 20.
        in.DispMax = area->single() / 2;
    }
    in.Smax = inv.single("--smax", in.Smax);
    // --alpha is in milliradians and Iangle in radians: 5 becomes 0.005 before toSingle.
    if (const ParsedValue* alpha = inv.find("--alpha")) in.Iangle = toSingle(alpha->real() / 1000);
    if (const ParsedValue* size = inv.find("--psize")) {
        // --psize is a percentage of the picture width stored as a fraction: 1.5 becomes 0.015.
        // The error message turns the limit back into percent by multiplying kLargestSpotSize by
        // 100.
        in.Psize = toSingle(size->real() / 100);
        if (!spotSizeDraws(in.Psize))
            throw CommandError("--psize: a spot size must be more than 0 and at most " +
                               plainText(kLargestSpotSize * 100) +
                               " (% of the picture width), got '" + size->text + "'");
    }
    in.HOLZMax = inv.single("--holz-max", in.HOLZMax);
}

PatternOptions patternOptionsOf(const Invocation& inv) {
    PatternOptions options;
    options.grid = inv.flag("--grid");
    options.hideExtinction = inv.flag("--hide-extinction");
    options.index = inv.flag("--index");
    options.excitationError = inv.flag("--excitation");
    options.cbed = inv.flag("--cbed");
    options.colorInverse = inv.flag("--inverse");
    // The aperture is 0 when --aperture is absent.
    options.aperture = inv.single("--aperture", 0);
    options.intensity = inv.flag("--intensity");
    return options;
}

void requireDrawn(const PatternResult& result) {
    if (result.status == PatternStatus::NoPattern)
        throw CommandError(
            "no pattern: the wavelength, the camera constant and the reciprocal cell must not "
            "be 0, and every value must be finite");
    // A pattern that is too large carries its own message in notice, and that message is passed on
    // unchanged.
    if (result.status == PatternStatus::TooLarge) throw CommandError(result.notice);
    if (result.folz) requireFinite({result.folz->r}, "FOLZ");
    // Each spot is checked under the label of its indices, such as "1 0 -1", so a non-finite value
    // names the spot it belongs to.
    for (const PatternSpot& s : result.spots)
        requireFinite({s.N, s.g, s.s, s.x, s.y, s.a1, s.a2},
                      std::to_string(s.h) + " " + std::to_string(s.k) + " " + std::to_string(s.l));
}

void writePatternPictures(const Invocation& inv, const PatternInput& input,
                          const PatternOptions& options, const PatternResult& result) {
    // --size sets both sides, so the picture is always square, 543 pixels a side when the option
    // is absent.
    const int side = inv.whole("--size", kPatternPictureSide);
    writePictureFiles(inv, drawPattern(input, options, result), side, side);
}

void writePatternText(const PatternResult& result, std::ostream& out) {
    // Without a FOLZ both values print empty after their labels.
    out << "FOLZ r(A-1)= " << (result.folz ? result.folz->rText : "")
        << "  R(mm)= " << (result.folz ? result.folz->radiusText : "") << "\n";
    // The grey level, then the mark of a reflection the space group forbids.
    out << "   h   k   l       N         x         y       s grey  E\n";
    for (const PatternSpot& s : result.spots) {
        // The column widths 4, 4, 4, 8, 10, 10, 8 and 5 line up under the header above. The
        // extinction mark is appended only for forbidden reflections.
        out << padded(std::to_string(s.h), 4) << padded(std::to_string(s.k), 4)
            << padded(std::to_string(s.l), 4) << padded(plainText(s.N), 8)
            << padded(formatMask(s.x, "##0.###"), 10) << padded(formatMask(s.y, "##0.###"), 10)
            << padded(formatMask(s.s, "0.###"), 8) << padded(std::to_string(s.E), 5)
            << (s.extinct ? "  E" : "") << "\n";
    }
}

void writePatternMembers(JsonWriter& json, const PatternResult& result, bool cbed) {
    json.key("reference").numbers({result.H0, result.K0, result.L0});
    if (result.folz) {
        json.key("folz_r").value(result.folz->r);
        json.key("folz_r_text").value(std::string_view(result.folz->rText));
        json.key("folz_distance_text").value(std::string_view(result.folz->radiusText));
    } else {
        // Without a FOLZ the three keys are still written as null, so a reader finds the same
        // members either way.
        json.key("folz_r").null().key("folz_r_text").null().key("folz_distance_text").null();
    }
    json.key("spots").beginArray();
    for (const PatternSpot& s : result.spots) {
        json.beginObject().key("hkl").numbers({s.h, s.k, s.l});
        json.key("laue").value(s.N).key("d_star").value(s.g).key("excitation_error").value(s.s);
        // int{} writes the grey level through the integer overload of value.
        json.key("x").value(s.x).key("y").value(s.y).key("grey").value(int{s.E});
        json.key("extinct").value(s.extinct).key("highlighted").value(s.highlighted);
        // The chord ends a1 and a2 are written only with --cbed.
        if (cbed) json.key("chord").numbers({s.a1, s.a2});
        // intensity and f_abs appear only for spots whose intensity is set.
        if (s.intensity) json.key("intensity").value(*s.intensity).key("f_abs").value(s.fAbs);
        json.endObject();
    }
    json.endArray();
}

}  // namespace quarlo
