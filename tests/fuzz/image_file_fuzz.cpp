// Image files: any bytes, under any of the names the open dialog lists, give
// either a raster of an allowed size whose pixels are colours (24 bits), or
// a message naming the file; never a crash or an endless read. The first
// byte of the input picks the name's extension, the rest is the file.

#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz_check.hpp"
#include "fuzz_input.hpp"
#include "render/image_file.hpp"
#include "sandbox.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quarlo;
    using namespace quarlo::fuzz;
    emptySandbox();
    static const char* const kNames[] = {"image.bmp", "image.png", "image.jpg", "image.tif",
                                         "image"};
    FuzzInput input(data, size);
    const std::filesystem::path file = sandbox() / kNames[input.pick(std::size(kNames))];
    const std::size_t skipped = std::min<std::size_t>(size, 2);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + skipped),
               static_cast<std::streamsize>(size - skipped));

    const ImageFileRead read = readImageFile(file);
    if (!read.image) {
        FUZZ_CHECK(read.error.starts_with(file.string() + ": "), read.error);
        return 0;
    }
    const Raster& image = *read.image;
    FUZZ_CHECK(read.error.empty(), read.error);
    FUZZ_CHECK(!image.empty() && rasterSizeAllowed(image.width(), image.height()),
               std::to_string(image.width()) + " x " + std::to_string(image.height()));
    for (const PixelValue v : image.pixels())
        FUZZ_CHECK(v >= 0 && v <= kWhitePixel, "pixel value " + std::to_string(v));
    return 0;
}
