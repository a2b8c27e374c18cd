// DigitalMicrograph files: any bytes give a recording or a one-line reason,
// never a read beyond the bytes, however the sizes and offsets lie.

#include <cstdint>
#include <string_view>

#include "imageio/dm_file.hpp"
#include "recording_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    quarlo::fuzz::checkRecording(
        quarlo::decodeDm(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}
