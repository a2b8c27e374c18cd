/*
 * Tries each reader in turn (TIFF, then DigitalMicrograph, then MRC by mark or name); the MRC
 * reader gets the buffer's own length as the file's, since the bytes are the whole file.
 */
#include "imageio/recording_file.hpp"

#include "imageio/dm_file.hpp"
#include "imageio/mrc_file.hpp"
#include "imageio/tiff_file.hpp"

namespace quarlo {

std::optional<DecodedRecording> decodeRecording(std::string_view bytes,
                                                const std::filesystem::path& name) {
    if (looksLikeTiff(bytes)) return decodeTiff(bytes);
    if (looksLikeDm(bytes)) return decodeDm(bytes);
    if (looksLikeMrc(bytes, name)) return decodeMrc(bytes, bytes.size());
    return std::nullopt;
}

}  // namespace quarlo
