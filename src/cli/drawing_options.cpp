/*
 * Supports the commands that draw. It appends the picture-file options to a command's options,
 * reads the zone axis and the rotation, and routes picture writing through a function pointer that
 * only a Qt-linked program sets with setPictureWriter. Until a writer is set, writePictureFiles
 * refuses any named picture file.
 */
#include "cli/drawing_options.hpp"

#include "cli/invocation.hpp"
#include "common/single_precision.hpp"

namespace quarlo {

std::vector<OptionSyntax> withPictureOptions(std::vector<OptionSyntax> options) {
    options.insert(options.end(), kPictureOptions.begin(), kPictureOptions.end());
    return options;
}

std::array<float, 3> zoneAxis(const Invocation& inv) {
    const std::array<float, 3> zone = inv.find("--zone")->singles3();
    if (zone[0] == 0 && zone[1] == 0 && zone[2] == 0)
        throw CommandError("--zone: the zone axis must not be 0,0,0");
    return zone;
}

bool namesPictureFile(std::span<const std::string_view> args) {
    // Each raw argument is compared exactly with each option name, before any parsing.
    for (const std::string_view arg : args)
        for (const OptionSyntax& option : kPictureOptions)
            if (arg == option.name) return true;
    return false;
}

namespace {
PictureWriter pictureWriter = nullptr;
}  // namespace

void setPictureWriter(PictureWriter writer) { pictureWriter = writer; }

void writePictureFiles(const Invocation& inv, const DisplayList& picture, int width, int height) {
    bool named = false;
    // With no picture option given, nothing is written and no writer is needed.
    for (const OptionSyntax& option : kPictureOptions) named = named || inv.find(option.name);
    if (!named) return;
    if (!pictureWriter) throw CommandError("picture files are written by quarlo-cli-pictures", 1);
    pictureWriter(inv, picture, width, height);
}

float rotationAngle(const Invocation& inv) {
    const ParsedValue* degrees = inv.find("--rotate");
    // Converts degrees to radians with 3.14159 for pi: 90 gives about 1.5708.
    return degrees ? toSingle(degrees->real() / 180 * 3.14159) : 0.0f;
}

}  // namespace quarlo
