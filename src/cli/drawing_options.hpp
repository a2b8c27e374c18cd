#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "cli/command_syntax.hpp"
#include "common/display_list.hpp"

namespace quarlo {

struct Invocation;

// Options of the commands that draw a pattern or a map: the zone axis, the
// rotation of the pattern, and the picture files.
inline const OptionSyntax kZoneOption = {"--zone", "u,v,w", ValueKind::Single, {}, true};
inline const OptionSyntax kRotateOption = {"--rotate", "DEG", ValueKind::Single};
inline const std::array<OptionSyntax, 3> kPictureOptions = {{
    {"--svg", "FILE", ValueKind::Text},
    {"--png", "FILE", ValueKind::Text},
    {"--bmp", "FILE", ValueKind::Text},
}};

// `options` followed by the picture-file options.
std::vector<OptionSyntax> withPictureOptions(std::vector<OptionSyntax> options);

// The zone axis [U V W] of --zone; refuses 0,0,0, which has no pattern.
std::array<float, 3> zoneAxis(const Invocation& inv);

// Rangle of --rotate: DEG / 180 x 3.14159 as a 32-bit real, 0 when not given.
float rotationAngle(const Invocation& inv);

// Whether the command line names a picture file (--svg, --png or --bmp).
bool namesPictureFile(std::span<const std::string_view> args);

// Writes `picture`, `width` x `height` pixels, to every file that --svg,
// --png and --bmp name, each atomically. Throws CommandError with status 1
// naming the file that could not be written. Painting needs Qt: the writer
// is set by the program that links it (quarlo-cli-pictures, through
// runCli); quarlo-cli hands it every command line that names a picture file.
void writePictureFiles(const Invocation& inv, const DisplayList& picture, int width, int height);
using PictureWriter = void (*)(const Invocation& inv, const DisplayList& picture, int width,
                               int height);
void setPictureWriter(PictureWriter writer);

}  // namespace quarlo
