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

float rotationAngle(const Invocation& inv) {
    const ParsedValue* degrees = inv.find("--rotate");
    return degrees ? toSingle(degrees->real() / 180 * 3.14159) : 0.0f;
}

}  // namespace quarlo
