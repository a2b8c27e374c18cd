#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "imageio/decoded_recording.hpp"

namespace quarlo {

// Whether the bytes look like an MRC or CCP4 map: "MAP " at byte 208 (the
// current layout), or a name ending .mrc, .mrcs, .map, .ccp4, .st or .ali
// with a header of its size.
bool looksLikeMrc(std::string_view bytes, const std::filesystem::path& name);

// Reads an MRC or CCP4 file's first section (image) through gemmi's header
// reader: modes 0 (int8, widened to int16), 1 (int16), 2 (float32) and 6
// (uint16); the pixel size in angstroms from the cell and the sampling. A
// stack shows its first image and says how many it holds. The whole data
// the header announces must be present.
// `fileBytes` is the length of the whole file, of which `bytes` may be the
// beginning (the header and the first image: mrcPrefixLength).
DecodedRecording decodeMrc(std::string_view bytes, uint64_t fileBytes);

// How many bytes from its start an MRC file's first image ends at, from its
// header's first 1024 bytes (1024 when they tell nothing sensible).
uint64_t mrcPrefixLength(std::string_view header);

}  // namespace quarlo
