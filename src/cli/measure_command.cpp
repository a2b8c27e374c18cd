/*
 * Implements the measure command. It reads an image, takes three boxes from the options or from
 * findAutoBoxes, and measures the centre and two spots in a fixed order on one image view. From
 * each measurement it derives distances, hand-over texts and the read-out labels. With --index the
 * distances are read back from those texts and passed to Calcbegin, and its result is printed
 * after the labels or nested in the JSON object. measureCommand declares the options and the one
 * IMAGE positional that parseInvocation checks before runMeasure runs.
 */
#include <array>
#include <optional>
#include <string>
#include <variant>

#include "cli/commands.hpp"
#include "cli/crystal_options.hpp"
#include "cli/index_output.hpp"
#include "cli/invocation.hpp"
#include "cli/json_writer.hpp"
#include "common/number_parse.hpp"
#include "crystal/main_state.hpp"
#include "image/auto_spots.hpp"
#include "image/image_view.hpp"
#include "image/measurement_texts.hpp"
#include "image/spot_measurement.hpp"
#include "indexing/indexing_search.hpp"
#include "render/image_file.hpp"

namespace quarlo {
namespace {

// The three boxes, measured in this order, as the window's option cycle
// measures them.
struct BoxOption {
    std::string_view name;
    MeasureTarget target;
};
// Positions here match the Boxes array: boxesToMeasure fills boxes[i] from kBoxes[i].name, and
// measure pairs them again by i.
constexpr std::array<BoxOption, 3> kBoxes = {{{"--center", MeasureTarget::Center},
                                              {"--spot1", MeasureTarget::Spot1},
                                              {"--spot2", MeasureTarget::Spot2}}};

// The image window's read-out labels, in the order the window shows them.
struct Readout {
    // Six slots, an x then a y for each target, starting from the default texts until a box is
    // measured.
    std::array<std::string, 6> points = {
        std::string(readout::kCenterX), std::string(readout::kCenterY),
        std::string(readout::kSpot1X),  std::string(readout::kSpot1Y),
        std::string(readout::kSpot2X),  std::string(readout::kSpot2Y)};
    std::string D1{readout::kD1}, D2{readout::kD2}, D1D2{readout::kD1D2};
    std::string D1Spacing{readout::kD1Spacing}, D2Spacing{readout::kD2Spacing},
        D1D2Spacing{readout::kD1D2Spacing};

    void show(MeasureTarget target, const PointLabels& labels) {
        // The target's numeric value times two picks its x slot, with y next: a target of value 1
        // writes points[2] and points[3].
        const std::size_t first = 2 * static_cast<std::size_t>(target);
        points[first] = labels.x;
        points[first + 1] = labels.y;
    }
    // A spacing label whose distance is 0 keeps its text.
    void show(const DistanceLabels& labels) {
        // The three distance labels are always replaced; a spacing label changes only when its
        // optional holds text.
        D1 = labels.D1;
        D2 = labels.D2;
        D1D2 = labels.D1D2;
        if (labels.D1Spacing) D1Spacing = *labels.D1Spacing;
        if (labels.D2Spacing) D2Spacing = *labels.D2Spacing;
        if (labels.D1D2Spacing) D1D2Spacing = *labels.D1D2Spacing;
    }
};

// What the three boxes measured, with the window's texts after the last.
struct Measurement {
    MeasuredPoints points;
    float angleObserved = 0;
    SpotDistances distances;
    HandOverTexts texts;
    Readout readout;
};

std::string boxText(const ViewBox& b) {
    // The box as "x0,y0,x1,y1" for error messages.
    return std::to_string(b.x0) + "," + std::to_string(b.y0) + "," + std::to_string(b.x1) + "," +
           std::to_string(b.y1);
}

// The three boxes in the order they are measured.
using Boxes = std::array<ViewBox, 3>;

Measurement measure(const Invocation& inv, Raster image, const Boxes& boxes) {
    // One view as large as the image, at zoom 1 and pan 0.
    ImageView shown(image.width(), image.height());
    shown.show(std::move(image));
    // Without --mag the default magnification applies.
    const float imageMag = inv.single("--mag", kDefaultImageMag);
    const ParsedValue* intervals = inv.find("--interval");
    // --interval gives two whole numbers, and each defaults to 1 when the option is absent; its
    // declared range of 1 to 32767 fits int16_t, so the casts keep the value.
    const DistanceScale scale{imageMag, shown.Zoom(),
                              static_cast<int16_t>(intervals ? intervals->whole(0) : 1),
                              static_cast<int16_t>(intervals ? intervals->whole(1) : 1)};
    Measurement m;
    // Each pass measures one box, then recomputes distances, texts and labels from all the points
    // so far, so after the third pass they cover all three.
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        const BoxOption& option = kBoxes[i];
        const ViewBox& box = boxes[i];
        // Released where the mouse last moved: the outlines cancel, and the
        // view holds the image and the marks of the earlier boxes.
        const std::optional<BoxMeasurement> measured =
            measureBox(shown.view(), m.points, option.target, box, false);
        // An empty result is reported with the option and the box, for example "--spot1: the box
        // 0,0,9,9 lies outside the image".
        if (!measured)
            throw CommandError(std::string(option.name) + ": the box " + boxText(box) +
                               " lies outside the image");
        m.readout.show(option.target, pointLabels(option.target, measured->spot));
        // Only a box that yields an angle updates it; a later angle replaces an earlier one.
        if (measured->angleObserved) m.angleObserved = *measured->angleObserved;
        m.distances = spotDistances(m.points, scale);
        const std::optional<HandOverTexts> texts = handOverTexts(m.distances);
        // An empty result here means the distances are not finite, so the message blames --mag.
        if (!texts) throw CommandError("--mag: the distances are not finite");
        m.texts = *texts;
        m.readout.show(distanceLabels(m.texts, inv.microscope.Cconst));
    }
    return m;
}

// The search over the distances as the main window's boxes hold them.
IndexingResult search(const Invocation& inv, const Measurement& m) {
    // The crystal is built again with the second argument true, the value parseInvocation passes
    // for CellRequired, though this command declares its crystal Optional.
    const Crystal crystal = crystalFromOptions(inv, true);
    IndexingInput input;
    input.cell = crystal.cell;
    input.Lattice = crystal.lattice;
    input.Cconst = inv.microscope.Cconst;
    // The distances come from the hand-over texts, not from m.distances, so the search uses the
    // numbers exactly as those texts write them.
    input.D1 = parseSingle(m.texts.D1);
    input.D2 = parseSingle(m.texts.D2);
    input.D1D2 = parseSingle(m.texts.D1D2);
    input.Derror = parseSingle(m.texts.Derror);
    // Absent options keep IndexingInput's own defaults; --hklmax is declared within the int16
    // range, so the cast keeps its value.
    input.RError = inv.single(kRErrorOption.name, input.RError);
    input.HKLMax = static_cast<int16_t>(inv.whole(kHKLMaxOption.name, input.HKLMax));
    IndexingResult result = Calcbegin(input);
    // A result holding any value that is not finite is refused with CommandError.
    requireFiniteResult(result);
    return result;
}

void writeJson(const Measurement& m, const std::optional<IndexingResult>& indexing,
               std::ostream& out) {
    const MeasuredPoints& p = m.points;
    const SpotDistances& d = m.distances;
    JsonWriter json;
    json.beginObject();
    json.key("center").numbers({p.CenterX, p.CenterY});
    json.key("spot1").numbers({p.Spot1X, p.Spot1Y});
    json.key("spot2").numbers({p.Spot2X, p.Spot2Y});
    json.key("d1").value(d.D1).key("d2").value(d.D2).key("d12").value(d.D1D2);
    json.key("derror").value(d.Derror).key("angle_observed").value(m.angleObserved);
    json.key("texts").beginObject();
    json.key("d1").value(m.texts.D1).key("d2").value(m.texts.D2);
    json.key("d12").value(m.texts.D1D2).key("derror").value(m.texts.Derror);
    json.endObject();
    const Readout& r = m.readout;
    json.key("labels").beginObject();
    json.key("d1").value(r.D1).key("d2").value(r.D2).key("d12").value(r.D1D2);
    json.key("d1_spacing").value(r.D1Spacing).key("d2_spacing").value(r.D2Spacing);
    json.key("d12_spacing").value(r.D1D2Spacing);
    json.endObject();
    // key returns the writer, so the indexing object becomes the value of "index" inside the outer
    // object.
    if (indexing) writeIndexing(json.key("index"), *indexing);
    json.endObject();
    // The whole object goes out as one line.
    out << json.text() << "\n";
}

// The boxes given with --center, --spot1 and --spot2, or (--auto) those
// found around the direct beam and two reflections; a recording without
// spots is no error of the arguments (status 1).
Boxes boxesToMeasure(const Invocation& inv, const SampleView& values) {
    Boxes boxes;
    if (inv.flag("--auto")) {
        // --auto refuses each of the three box options.
        for (const BoxOption& option : kBoxes)
            if (inv.has(option.name))
                throw CommandError(std::string(option.name) + ": not with --auto");
        const std::variant<AutoBoxes, NoSpots> found = findAutoBoxes(values);
        if (const NoSpots* none = std::get_if<NoSpots>(&found))
            throw CommandError(inv.positionals.at(0).text + ": " + none->reason, 1);
        const AutoBoxes& a = std::get<AutoBoxes>(found);
        return {a.center, a.spot1, a.spot2};
    }
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        const ParsedValue* value = inv.find(kBoxes[i].name);
        if (!value)
            throw CommandError(std::string(kBoxes[i].name) +
                               ": this option is required (or --auto)");
        // The four whole numbers are read in the order of the form X0,Y0,X1,Y1.
        boxes[i] = {value->whole(0), value->whole(1), value->whole(2), value->whole(3)};
    }
    return boxes;
}

// Measures the centre and two spots of a recorded pattern with three boxes,
// as the image window does, and prints its labels or (--json) every value;
// --index goes on to search for the zone axes.
void runMeasure(const Invocation& inv, std::ostream& out) {
    const bool index = inv.flag("--index");
    // --rerror and --hklmax without --index are refused before the image is read.
    for (const OptionSyntax& option : {kRErrorOption, kHKLMaxOption})
        if (inv.has(option.name) && !index)
            throw CommandError(std::string(option.name) + ": only with --index");
    ImageFileRead read = readImageFile(inv.positionals.at(0).text);
    // With no image, the reader's own error text becomes the message.
    if (!read.image) throw CommandError(read.error);
    // The boxes are found from the file's values before the image is moved into measure.
    const Boxes boxes = boxesToMeasure(inv, read.values.view());
    const Measurement m = measure(inv, std::move(*read.image), boxes);
    std::optional<IndexingResult> indexing;
    if (index) indexing = search(inv, m);

    if (inv.json) {
        writeJson(m, indexing, out);
        return;
    }
    const Readout& r = m.readout;
    // Plain output is twelve lines: the six point labels, then the three distance labels and the
    // three spacing labels.
    for (const std::string& label : r.points) out << label << "\n";
    for (const std::string* label :
         {&r.D1, &r.D2, &r.D1D2, &r.D1Spacing, &r.D2Spacing, &r.D1D2Spacing})
        out << *label << "\n";
    if (indexing) printIndexing(*indexing, out);
}

}  // namespace

CommandSyntax measureCommand() {
    // 32767 is the largest int16_t, so measure's casts of --interval keep the value.
    constexpr ValueRange kOrders = {1, 32767};
    constexpr ValueRange kMagnifications = {0, std::numeric_limits<float>::max()};
    return {.name = "measure",
            .summary =
                "centre and two spots of a recorded pattern measured with three boxes "
                "(or found with --auto), their distances and spacings",
            .crystal = CrystalUse::Optional,
            .microscope = true,
            .options = {{"--center", "X0,Y0,X1,Y1", ValueKind::Whole},
                        {"--spot1", "X0,Y0,X1,Y1", ValueKind::Whole},
                        {"--spot2", "X0,Y0,X1,Y1", ValueKind::Whole},
                        {"--auto", "", ValueKind::Flag},
                        {"--mag", "MM_PER_PIXEL", ValueKind::Single, kMagnifications},
                        {"--interval", "N1,N2", ValueKind::Whole, kOrders},
                        {"--index", "", ValueKind::Flag},
                        kRErrorOption,
                        kHKLMaxOption},
            .positionals = {.usage = "IMAGE",
                            .form = "IMAGE",
                            .kind = ValueKind::Text,
                            .min = 1,
                            .max = 1,
                            .missing = "an image file (BMP, PNG, JPEG, TIFF, MRC or DigitalMicrograph) is needed"},
            .run = runMeasure};
}

}  // namespace quarlo
