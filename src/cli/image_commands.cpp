/*
 * Implements the spots and image-info commands, each of which takes exactly one positional image
 * path. Each run reads the file through readRecording, which turns a failed read into a
 * CommandError carrying the reader's message. It then writes either one JSON object or plain text
 * lines to `out`. runSpots hands the recording's values to the spot finder, while runImageInfo
 * summarizes them with summarize and adds the calibration the file carries. Non-finite numbers
 * become null in the JSON.
 */
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "cli/invocation.hpp"
#include "cli/json_writer.hpp"
#include "image/spot_finder.hpp"
#include "render/image_file.hpp"

namespace quarlo {
namespace {

// Exactly one positional argument, the image path; the missing text describes the path that is
// needed when none is given.
constexpr PositionalSyntax kImageArgument = {
    .usage = "IMAGE",
    .form = "IMAGE",
    .kind = ValueKind::Text,
    .min = 1,
    .max = 1,
    .missing = "an image file (BMP, PNG, JPEG, TIFF, MRC or DigitalMicrograph) is needed"};

ImageFileRead readRecording(const Invocation& inv) {
    ImageFileRead read = readImageFile(inv.positionals.at(0).text);
    if (!read.image) throw CommandError(read.error);
    return read;
}

// A number for text output, with `decimals` places (no locale).
std::string fixed(double value, int decimals) {
    char text[64];
    // %.*f takes the number of places from `decimals`: 3.14159 with 2 gives "3.14".
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A value the JSON may hold: a finite one, else null.
JsonWriter& finiteOrNull(JsonWriter& json, double value) {
    // JSON has no NaN or infinity, so those values are written as null.
    return std::isfinite(value) ? json.value(value) : json.null();
}

// The direct beam and the reflections the spot finder finds on the
// recording's own values.
void runSpots(const Invocation& inv, std::ostream& out) {
    const ImageFileRead read = readRecording(inv);
    // The spots are found once, before any output, so both forms report the same finding.
    const SpotFinding found = findSpots(read.values.view());
    if (inv.json) {
        JsonWriter json;
        // In the JSON, center is always present, either as an object or as null.
        json.beginObject().key("center");
        if (found.hasCenter)
            json.beginObject()
                .key("x")
                .value(found.centerX)
                .key("y")
                .value(found.centerY)
                .endObject();
        else
            json.null();
        json.key("spots").beginArray();
        for (const FoundSpot& s : found.spots) {
            json.beginObject().key("x").value(s.x).key("y").value(s.y);
            finiteOrNull(json.key("intensity"), s.intensity);
            finiteOrNull(json.key("snr"), s.snr);
            json.endObject();
        }
        json.endArray();
        // reason appears only when the spot finder gave one.
        if (!found.reason.empty()) json.key("reason").value(found.reason);
        json.endObject();
        out << json.text() << "\n";
        return;
    }
    if (found.hasCenter)
        out << "center " << fixed(found.centerX, 2) << " " << fixed(found.centerY, 2) << "\n";
    else
        out << "center none\n";
    // With no spots, the text ends after the center line with the finder's reason.
    if (found.spots.empty()) {
        out << found.reason << "\n";
        return;
    }
    // One spot prints "1 spot"; more print "N spots".
    out << found.spots.size() << (found.spots.size() == 1 ? " spot" : " spots") << "\n";
    out << "x y intensity snr\n";
    for (const FoundSpot& s : found.spots)
        out << fixed(s.x, 2) << " " << fixed(s.y, 2) << " " << fixed(s.intensity, 1) << " "
            << fixed(s.snr, 1) << "\n";
}

// The least, greatest and summed values (an rgb8 pixel's value is R + G + B),
// of the finite ones.
struct ValueSummary {
    double minimum = 0;
    double maximum = 0;
    double sum = 0;
};

ValueSummary summarize(const SampleView& values) {
    ValueSummary summary;
    // The range starts at +infinity and -infinity, and each finite value narrows it. With no
    // finite value, low stays above high, so minimum and maximum keep 0.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    // One row buffer of `width` doubles is reused for every row.
    std::vector<double> row(static_cast<std::size_t>(values.width));
    for (int y = 0; y < values.height; ++y) {
        values.readRow(y, row.data());
        for (double v : row) {
            if (!std::isfinite(v)) continue;
            low = std::min(low, v);
            high = std::max(high, v);
            summary.sum += v;
        }
    }
    if (low <= high) {
        summary.minimum = low;
        summary.maximum = high;
    }
    return summary;
}

// What a recording holds: its size, the kind of its values, their range and
// sum, and the calibration its file carries.
void runImageInfo(const Invocation& inv, std::ostream& out) {
    const ImageFileRead read = readRecording(inv);
    const SampleView values = read.values.view();
    const ValueSummary summary = summarize(values);
    const ImageCalibration& c = read.calibration;
    if (inv.json) {
        JsonWriter json;
        json.beginObject();
        json.key("width").value(values.width).key("height").value(values.height);
        json.key("sample_type").value(sampleTypeName(values.type));
        finiteOrNull(json.key("minimum"), summary.minimum);
        finiteOrNull(json.key("maximum"), summary.maximum);
        finiteOrNull(json.key("sum"), summary.sum);
        // scale_unit is written only alongside a scale.
        if (c.scale) {
            finiteOrNull(json.key("scale"), *c.scale);
            json.key("scale_unit").value(c.scaleUnit);
        }
        if (c.voltageKv) finiteOrNull(json.key("voltage_kv"), *c.voltageKv);
        if (c.cameraLengthMm) finiteOrNull(json.key("camera_length_mm"), *c.cameraLengthMm);
        if (!read.note.empty()) json.key("note").value(read.note);
        json.endObject();
        out << json.text() << "\n";
        return;
    }
    // %.10g gives up to ten significant digits without trailing zeros, so 0.5 prints as "0.5".
    const auto number = [](double v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.10g", v);
        return std::string(text);
    };
    out << "width " << values.width << "\n";
    out << "height " << values.height << "\n";
    out << "sample type " << sampleTypeName(values.type) << "\n";
    out << "minimum " << number(summary.minimum) << "\n";
    out << "maximum " << number(summary.maximum) << "\n";
    out << "sum " << number(summary.sum) << "\n";
    // The unit sits between the number and "per pixel"; voltage and camera length print only when
    // the file carries them.
    if (c.scale) out << "scale " << number(*c.scale) << " " << c.scaleUnit << " per pixel\n";
    if (c.voltageKv) out << "voltage " << number(*c.voltageKv) << " kV\n";
    if (c.cameraLengthMm) out << "camera length " << number(*c.cameraLengthMm) << " mm\n";
    if (!read.note.empty()) out << read.note << "\n";
}

}  // namespace

// Binds the summary, the single image argument and runSpots into one CommandSyntax.
CommandSyntax spotsCommand() {
    return {.name = "spots",
            .summary =
                "direct beam and reflections found on a recording, with their "
                "intensities and signal-to-noise ratios",
            .positionals = kImageArgument,
            .run = runSpots};
}

CommandSyntax imageInfoCommand() {
    return {.name = "image-info",
            .summary =
                "size, kind of values, their range and sum, and the calibration of a "
                "recording",
            .positionals = kImageArgument,
            .run = runImageInfo};
}

}  // namespace quarlo
