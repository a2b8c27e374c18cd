#pragma once

#include <string>
#include <string_view>

namespace quarlo {

// Whether an image file holds all the data its own headers announce: BMP
// (the pixel rows), PNG (every chunk up to IEND), JPEG (every segment and
// the entropy-coded data up to the end-of-image marker) and TIFF (the first
// image's strips or tiles). Decoders fill a missing end with black or grey
// rows and report success, so a file that ends early is refused before it
// is decoded.
//
// Returns "" for a complete file and for a file of another kind or with
// headers it cannot follow (its decoder judges those), else
// truncatedText(): "truncated: N of M bytes", or "... of at least M bytes"
// where the format tells only a lower bound.
std::string imageTruncation(std::string_view bytes);

}  // namespace quarlo
