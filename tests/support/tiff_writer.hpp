/*
 * Writes TIFF pages with libtiff to a temporary file, then returns that file's bytes and deletes
 * it. For each page, the tags are set from its TiffPage, the values are packed into a row-major
 * buffer of bits / 8 bytes per sample, and the buffer is written as 16 x 16 tiles or as scanlines.
 * TIFFWriteDirectory then ends the page, so the next page starts a new directory.
 */
#pragma once

#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quarlo {

// A TIFF page for the tests to write with libtiff.
struct TiffPage {
    int width = 4;
    int height = 3;
    // Each sample is packed into bits / 8 bytes.
    uint16_t bits = 16;
    uint16_t format = SAMPLEFORMAT_UINT;
    uint16_t samples = 1;
    uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    uint16_t compression = COMPRESSION_NONE;
    bool tiled = false;  // 16 x 16 tiles, else strips
    uint32_t rowsPerStrip = 2;
    std::vector<double> values;     // width * height * samples, row by row
    // Given to libtiff as three 256-entry channels, red, green and blue, in that order.
    std::vector<uint16_t> palette;  // 3 * 256 entries for a palette page
};

// The pages written to a TIFF file (big-endian when asked), as bytes.
inline std::string tiffFile(const std::vector<TiffPage>& pages, bool bigEndian = false) {
    // A per-process counter plus the pid keeps each call's temporary name apart from earlier calls
    // and from other test processes.
    static int written = 0;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("quarlo_tiff_" + std::to_string(::getpid()) + "_" + std::to_string(++written) + ".tif");
    // libtiff's "b" and "l" modes pick big- and little-endian byte order for the file.
    TIFF* tif = TIFFOpen(path.c_str(), bigEndian ? "wb" : "wl");
    for (const TiffPage& p : pages) {
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(p.width));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(p.height));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, p.bits);
        TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, p.format);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, p.samples);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, p.photometric);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, p.compression);
        if (!p.palette.empty())
            TIFFSetField(tif, TIFFTAG_COLORMAP, p.palette.data(), p.palette.data() + 256,
                         p.palette.data() + 512);
        const std::size_t bytes = p.bits / 8;
        const std::size_t rowBytes = bytes * p.samples * static_cast<std::size_t>(p.width);
        std::vector<uint8_t> image(rowBytes * static_cast<std::size_t>(p.height));
        // Only the given values are filled; if there are fewer than the page needs, the rest of
        // the buffer stays zero.
        for (std::size_t i = 0; i < p.values.size(); ++i) {
            uint8_t* at = image.data() + i * bytes;
            const double v = p.values[i];
            // A 32-bit float format stores a float; any other float width stores the 8-byte
            // double.
            if (p.format == SAMPLEFORMAT_IEEEFP && p.bits == 32) {
                const float f = static_cast<float>(v);
                std::memcpy(at, &f, 4);
            } else if (p.format == SAMPLEFORMAT_IEEEFP) {
                std::memcpy(at, &v, 8);
            } else if (p.format == SAMPLEFORMAT_INT) {
                const int64_t n = static_cast<int64_t>(v);
                std::memcpy(at, &n, bytes);  // little-endian machine: the low bytes
            } else {
                // Unsigned values keep their low bytes, as signed ones do above.
                const uint64_t n = static_cast<uint64_t>(v);
                std::memcpy(at, &n, bytes);
            }
        }
        if (p.tiled) {
            TIFFSetField(tif, TIFFTAG_TILEWIDTH, 16u);
            TIFFSetField(tif, TIFFTAG_TILELENGTH, 16u);
            const std::size_t pixelBytes = bytes * p.samples;
            std::vector<uint8_t> tile(16 * 16 * pixelBytes);
            for (int ty = 0; ty < p.height; ty += 16)
                for (int tx = 0; tx < p.width; tx += 16) {
                    // Edge tiles are cleared first, so a width of 20 gives a second tile with 4
                    // columns of data and 12 of zeros.
                    std::fill(tile.begin(), tile.end(), 0);
                    for (int y = ty; y < std::min(ty + 16, p.height); ++y)
                        for (int x = tx; x < std::min(tx + 16, p.width); ++x)
                            std::memcpy(tile.data() + ((y - ty) * 16 + (x - tx)) * pixelBytes,
                                        image.data() + y * rowBytes + x * pixelBytes, pixelBytes);
                    TIFFWriteTile(tif, tile.data(), static_cast<uint32_t>(tx),
                                  static_cast<uint32_t>(ty), 0, 0);
                }
        } else {
            // With the default of 2, a 3-row page gets one strip of 2 rows and one of 1.
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, p.rowsPerStrip);
            for (int y = 0; y < p.height; ++y)
                TIFFWriteScanline(tif, image.data() + y * rowBytes, static_cast<uint32_t>(y), 0);
        }
        TIFFWriteDirectory(tif);
    }
    // The file is closed before it is read, so all its data is on disk.
    TIFFClose(tif);
    std::ifstream in(path, std::ios::binary);
    std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bytes are already in memory, so the file is removed.
    std::filesystem::remove(path);
    return out;
}

}  // namespace quarlo
