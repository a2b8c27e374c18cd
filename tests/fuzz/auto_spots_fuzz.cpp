// The automatic spot finder over random recordings. The input gives the
// recording's size (1 to 96 pixels a side), its background as runs of grey
// levels, then up to 16 bright squares (side, place, level).
//
// Checked: either three boxes, each within the recording, or one line that
// says why there are none; the same recording gives the same answer again.

#include <cstdint>
#include <string>
#include <variant>

#include "fuzz_check.hpp"
#include "fuzz_input.hpp"
#include "image/auto_spots.hpp"

namespace {

using namespace quarlo;

constexpr int kMostSpots = 16;

Raster recording(quarlo::fuzz::FuzzInput& input) {
    const int width = 1 + static_cast<int>(input.byte() % 96);
    const int height = 1 + static_cast<int>(input.byte() % 96);
    Raster raster(width, height, 0);
    // The background: runs of one level (an exhausted input leaves 0).
    for (int at = 0; at < width * height && !input.empty();) {
        const int run = 1 + input.byte() % 128;
        const uint8_t level = input.byte();
        for (int i = 0; i < run && at < width * height; ++i, ++at)
            raster.set(at % width, at / width, level * 65793);
    }
    // Then bright squares, the blobs the finder looks for.
    for (int spot = 0; spot < kMostSpots && !input.empty(); ++spot) {
        const int side = 1 + input.byte() % 8;
        const int left = input.byte() % width, top = input.byte() % height;
        const uint8_t level = input.byte();
        for (int dy = 0; dy < side; ++dy)
            for (int dx = 0; dx < side; ++dx)
                if (raster.contains(left + dx, top + dy)) raster.set(left + dx, top + dy, level * 65793);
    }
    return raster;
}

bool within(const ViewBox& box, const Raster& image) {
    return image.contains(box.x0, box.y0) && image.contains(box.x1, box.y1);
}

std::string text(const ViewBox& b) {
    return std::to_string(b.x0) + "," + std::to_string(b.y0) + "," + std::to_string(b.x1) + "," +
           std::to_string(b.y1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    quarlo::fuzz::FuzzInput input(data, size);
    const Raster image = recording(input);
    const std::variant<AutoBoxes, NoSpots> found = findAutoBoxes(image);
    if (const NoSpots* none = std::get_if<NoSpots>(&found)) {
        FUZZ_CHECK(!none->reason.empty() && none->reason.find('\n') == std::string::npos,
                   none->reason);
    } else {
        const AutoBoxes& boxes = std::get<AutoBoxes>(found);
        for (const ViewBox& box : {boxes.center, boxes.spot1, boxes.spot2})
            FUZZ_CHECK(within(box, image), text(box) + " in " + std::to_string(image.width()) +
                                               " x " + std::to_string(image.height()));
    }
    const std::variant<AutoBoxes, NoSpots> again = findAutoBoxes(image);
    FUZZ_CHECK(again.index() == found.index(), "a second search gave another kind of answer");
    if (const AutoBoxes* boxes = std::get_if<AutoBoxes>(&found)) {
        const AutoBoxes& second = std::get<AutoBoxes>(again);
        FUZZ_CHECK(second.center == boxes->center && second.spot1 == boxes->spot1 &&
                       second.spot2 == boxes->spot2,
                   "a second search gave other boxes");
    }
    return 0;
}
