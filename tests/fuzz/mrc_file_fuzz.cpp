// MRC files: any bytes give a recording or a one-line reason. The first
// input byte says whether the file is longer than the bytes given (as when
// only the first image of a stack is read), by up to 255 times 1024 bytes.

#include <cstdint>
#include <string_view>

#include "imageio/mrc_file.hpp"
#include "recording_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    quarlo::fuzz::checkRecording(quarlo::decodeMrc(bytes, bytes.size() + 1024u * data[0]));
    return 0;
}
