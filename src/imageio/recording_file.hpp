#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "imageio/decoded_recording.hpp"

namespace quarlo {

// Decodes a camera recording the readers of this library know: TIFF and
// DigitalMicrograph files by their first bytes, MRC files by their mark or
// their name. Nothing when the bytes are none of these, for the picture
// reader to try. The error names no file.
std::optional<DecodedRecording> decodeRecording(std::string_view bytes,
                                                const std::filesystem::path& name);

}  // namespace quarlo
