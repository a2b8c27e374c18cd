#pragma once

#include <string_view>

#include "imageio/decoded_recording.hpp"

namespace quarlo {

// Whether the bytes begin as a TIFF file (either byte order, classic or big).
bool looksLikeTiff(std::string_view bytes);

// Reads a TIFF file's first image through libtiff, from memory: grey
// samples of 8, 16 or 32 bits (unsigned or signed integers, 8-bit signed
// widened to int16), 32- or 64-bit floats, and 8-bit RGB keep their values;
// any other layout libtiff can turn into colours (palettes, bilevel, 16-bit
// colour, YCbCr) is read as 8-bit colours. A file whose strips or tiles end
// beyond its length is refused as truncated. A multi-page file shows its
// first page and says how many it holds.
DecodedRecording decodeTiff(std::string_view bytes);

}  // namespace quarlo
