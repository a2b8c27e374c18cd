#pragma once

#include "common/display_list.hpp"

namespace quarlo {

struct Invocation;

// The picture writer of quarlo-cli-pictures: paints `picture` with Qt into
// every file that --svg, --png and --bmp name (see writePictureFiles).
void writeQtPictureFiles(const Invocation& inv, const DisplayList& picture, int width,
                         int height);

}  // namespace quarlo
