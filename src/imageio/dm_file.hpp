#pragma once

#include <string_view>

#include "imageio/decoded_recording.hpp"

namespace quarlo {

// Whether the bytes begin as a DigitalMicrograph file of version 3 or 4.
bool looksLikeDm(std::string_view bytes);

// Reads a DigitalMicrograph file (.dm3, version 3, 32-bit sizes; .dm4,
// version 4, 64-bit sizes; either byte order of the values): the largest
// image of its image list, with the calibration of its first axis and the
// microscope's voltage and camera length when the file tells them. Image
// data types 1 (int16), 2 (float32), 6 (uint8), 7 (int32), 9 (int8, read as
// int16), 10 (uint16), 11 (uint32), 12 (float64) and 14 (binary, as uint8)
// are read; any other is refused. Every size and offset is checked against
// the bytes' length before it is used.
DecodedRecording decodeDm(std::string_view bytes);

}  // namespace quarlo
