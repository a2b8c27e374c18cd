// TIFF files through libtiff from memory: any bytes give a recording or a
// one-line reason; strips and tiles beyond the bytes are refused.

#include <cstdint>
#include <string_view>

#include "imageio/tiff_file.hpp"
#include "recording_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    quarlo::fuzz::checkRecording(
        quarlo::decodeTiff(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}
