/*
 * Decodes the first image of a TIFF held in memory by giving libtiff callbacks over a MemoryFile,
 * so that it reads, seeks and maps the buffer as a file. decodeTiff opens it with options that cap
 * any single allocation at kMaxTiffBuffer and route libtiff's errors into the MemoryFile. It then
 * checks the size and that every strip or tile lies within the buffer. Listed grey kinds and
 * contiguous 8-bit RGB are copied piece by piece through decodeRows, grey via keepRow. Any other
 * layout goes through libtiff's RGBA reader, and failure() appends the kept libtiff error to
 * messages.
 */
#include "imageio/tiff_file.hpp"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "image/image_truncation.hpp"
#include "image/raster.hpp"

namespace quarlo {
namespace {

// Neither libtiff nor the decoding of one row or one tile takes a single
// allocation beyond this (a real row or tile is a few megabytes; a damaged
// directory can claim thousands of samples a pixel).
constexpr tmsize_t kMaxTiffBuffer = tmsize_t{1} << 28;

// The bytes libtiff reads, as a file.
struct MemoryFile {
    std::string_view bytes;
    // Offset of the next read. A seek may set it past the end, after which reads return nothing.
    uint64_t position = 0;
    std::string error;  // libtiff's first complaint
};

// Copies up to `size` bytes from the position and advances it. It returns 0 at or past the end, or
// for a non-positive size. For example, 10 bytes at position 8 with size 4 copies 2.
tmsize_t readMemory(thandle_t handle, void* buffer, tmsize_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    if (size <= 0 || file->position >= file->bytes.size()) return 0;
    const uint64_t n =
        std::min<uint64_t>(static_cast<uint64_t>(size), file->bytes.size() - file->position);
    std::memcpy(buffer, file->bytes.data() + file->position, n);
    file->position += n;
    return static_cast<tmsize_t>(n);
}
// The handle is opened read-only, so writes do nothing and report zero bytes written.
tmsize_t writeMemory(thandle_t, void*, tmsize_t) {
    return 0;
}
// SEEK_SET keeps the base at 0. A target that would wrap past 64 bits returns -1, libtiff's
// failure value, and leaves the position unchanged.
toff_t seekMemory(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    uint64_t base = 0;
    if (whence == SEEK_CUR) base = file->position;
    if (whence == SEEK_END) base = file->bytes.size();
    if (offset > UINT64_MAX - base) return static_cast<toff_t>(-1);
    file->position = base + offset;
    return file->position;
}
// Nothing to release: the bytes belong to the caller and the MemoryFile lives in decodeTiff.
int closeMemory(thandle_t) {
    return 0;
}
toff_t sizeOfMemory(thandle_t handle) {
    return static_cast<MemoryFile*>(handle)->bytes.size();
}
// Offers the whole buffer as a mapping and returns 1, so libtiff can read strips in place rather
// than through readMemory.
int mapMemory(thandle_t handle, void** base, toff_t* size) {
    auto* file = static_cast<MemoryFile*>(handle);
    *base = const_cast<char*>(file->bytes.data());
    *size = file->bytes.size();
    return 1;
}
// mapMemory allocated nothing, so there is nothing to undo.
void unmapMemory(thandle_t, void*, toff_t) {}

// Keeps only libtiff's first error, prefixed with its module (or TIFF), cut to 511 characters by
// vsnprintf and to its first line. Later errors leave it unchanged.
int keepError(TIFF*, void* user, const char* module, const char* format, va_list args) {
    auto* file = static_cast<MemoryFile*>(user);
    if (!file->error.empty()) return 1;
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    file->error = std::string(module ? module : "TIFF") + ": " + text;
    // One line: a message over several lines keeps its first.
    file->error = file->error.substr(0, file->error.find('\n'));
    return 1;
}
// Warnings are dropped; only errors reach the failure messages.
int ignoreWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

// TIFFClose also calls closeMemory, so the MemoryFile must still exist when the handle is
// destroyed.
struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

struct OptionsFree {
    void operator()(TIFFOpenOptions* o) const { TIFFOpenOptionsFree(o); }
};

// How grey samples of a kind are kept.
struct GreyKind {
    uint16_t bits;
    uint16_t format;
    SampleType type;
};
// Each accepted pair of bits and sample format with the raster type it fills. Signed 8-bit maps to
// Int16, which keepRow fills by sign extension. An unlisted pair leaves decodeTiff's kind null.
constexpr GreyKind kGreyKinds[] = {
    {8, SAMPLEFORMAT_UINT, SampleType::UInt8},      {8, SAMPLEFORMAT_INT, SampleType::Int16},
    {16, SAMPLEFORMAT_UINT, SampleType::UInt16},    {16, SAMPLEFORMAT_INT, SampleType::Int16},
    {32, SAMPLEFORMAT_UINT, SampleType::UInt32},    {32, SAMPLEFORMAT_INT, SampleType::Int32},
    {32, SAMPLEFORMAT_IEEEFP, SampleType::Float32}, {64, SAMPLEFORMAT_IEEEFP, SampleType::Float64},
};

// Returns `what` alone when libtiff recorded nothing, otherwise with libtiff's first error in
// parentheses.
std::string failure(const MemoryFile& file, const std::string& what) {
    return file.error.empty() ? what : what + " (" + file.error + ")";
}

// The end of the furthest strip or tile, as the directory gives them.
uint64_t dataEnd(TIFF* tif) {
    // Strips and tiles share libtiff's strile arrays, so one loop serves both layouts.
    const uint32_t count = TIFFIsTiled(tif) ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    uint64_t end = 0;
    for (uint32_t i = 0; i < count; ++i) {
        int failed = 0;
        const uint64_t offset = TIFFGetStrileOffsetWithErr(tif, i, &failed);
        const uint64_t bytes = TIFFGetStrileByteCountWithErr(tif, i, &failed);
        // An unreadable offset or count, or a sum that would wrap, gives UINT64_MAX, which no
        // buffer reaches and decodeTiff prints as "more".
        if (failed || offset > UINT64_MAX - bytes) return UINT64_MAX;
        end = std::max(end, offset + bytes);
    }
    return end;
}

// Copies `columns` samples of a decoded row into the raster's row from
// column `x0` on.
void keepRow(const uint8_t* in, std::byte* out, uint32_t x0, uint32_t columns,
             const GreyKind& kind, bool inverted, int samplesPerPixel) {
    // Only signed 8-bit samples change width, from 1 byte in to 2 out.
    const std::size_t inBytes = kind.bits / 8;
    const std::size_t outBytes = kind.bits == 8 && kind.format == SAMPLEFORMAT_INT ? 2 : inBytes;
    // The step skips each pixel's extra samples. For 16-bit grey plus alpha it is 2 * 2 = 4 bytes,
    // and only the first sample is read.
    const std::size_t step = inBytes * static_cast<std::size_t>(samplesPerPixel);
    // x0 is a tile's first column, so each tile piece lands at its own place in the row.
    out += outBytes * x0;
    for (std::size_t x = 0; x < columns; ++x) {
        const uint8_t* sample = in + step * x;
        if (kind.bits == 8 && kind.format == SAMPLEFORMAT_INT) {
            // Sign extension through int8_t: byte 0xFF becomes -1, not 255.
            const int16_t wide = static_cast<int8_t>(sample[0]);
            std::memcpy(out + 2 * x, &wide, 2);
        } else if (inverted && kind.format == SAMPLEFORMAT_UINT && kind.bits <= 16) {
            // White is zero: the largest value becomes black.
            const uint32_t most = (1u << kind.bits) - 1;
            uint32_t v = 0;
            std::memcpy(&v, sample, inBytes);
            // For 8 bits, most is 255, so a stored 10 becomes 245.
            v = most - v;
            std::memcpy(out + inBytes * x, &v, inBytes);
        } else {
            // Floats, 32-bit integers and uninverted samples keep their bytes as libtiff delivers
            // them.
            std::memcpy(out + inBytes * x, sample, inBytes);
        }
    }
}

// Decodes every strip or tile, handing each decoded piece of an image row to
// `piece(y, x0, samples, columns)`; says why when it cannot. Only one row or
// one tile is held at a time, so the memory beyond the raster stays small
// whatever the layout claims.
template <typename Piece>
std::string decodeRows(TIFF* tif, const MemoryFile& file, uint32_t width, uint32_t height,
                       const Piece& piece) {
    const auto undecodable = [&] { return failure(file, "the image data cannot be decoded"); };
    const auto tooLarge = [](const char* what, tmsize_t bytes) {
        return std::string(what) + " of " + std::to_string(bytes) + " bytes is beyond the " +
               std::to_string(kMaxTiffBuffer) + " bytes that can be decoded at once";
    };
    if (TIFFIsTiled(tif)) {
        uint32_t tileWidth = 0, tileHeight = 0;
        TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileHeight);
        const tmsize_t tileBytes = TIFFTileSize(tif);
        const tmsize_t tileRow = TIFFTileRowSize(tif);
        // Zero tile sizes would make the loops below step by 0 forever, so they are refused first.
        if (tileWidth == 0 || tileHeight == 0 || tileBytes <= 0 || tileRow <= 0)
            return undecodable();
        // Checked before allocating; the cap is 2^28 bytes (256 MiB).
        if (tileBytes > kMaxTiffBuffer) return tooLarge("a tile", tileBytes);
        std::vector<uint8_t> tile(static_cast<std::size_t>(tileBytes));
        // Edge tiles are partial. With height 1000 and tile height 256, the last band holds 1000 -
        // 768 = 232 rows, and only those are handed on.
        for (uint32_t ty = 0; ty < height; ty += tileHeight) {
            const uint32_t rows = std::min(tileHeight, height - ty);
            for (uint32_t tx = 0; tx < width; tx += tileWidth) {
                // A negative return means libtiff could not decode the tile; sample 0 selects the
                // first plane of a planar file.
                if (TIFFReadEncodedTile(tif, TIFFComputeTile(tif, tx, ty, 0, 0), tile.data(),
                                        tileBytes) < 0)
                    return undecodable();
                const uint32_t columns = std::min(tileWidth, width - tx);
                for (uint32_t r = 0; r < rows; ++r)
                    piece(ty + r, tx, tile.data() + r * static_cast<std::size_t>(tileRow),
                          columns);
            }
        }
        return {};
    }
    // Row by row: libtiff decodes a strip of many rows one row at a time.
    const tmsize_t lineBytes = TIFFScanlineSize(tif);
    if (lineBytes <= 0) return undecodable();
    if (lineBytes > kMaxTiffBuffer) return tooLarge("an image row", lineBytes);
    std::vector<uint8_t> line(static_cast<std::size_t>(lineBytes));
    for (uint32_t y = 0; y < height; ++y) {
        // Rows are requested in increasing order, as libtiff's scanline reading of compressed
        // strips needs. Sample 0 reads only the first plane.
        if (TIFFReadScanline(tif, line.data(), y, 0) < 0) return undecodable();
        // A scanline spans the whole width, so every piece starts at column 0.
        piece(y, 0, line.data(), width);
    }
    return {};
}

}  // namespace

// II or MM gives the byte order, followed by 42 for classic TIFF or 43 for BigTIFF in that order.
bool looksLikeTiff(std::string_view bytes) {
    if (bytes.size() < 4) return false;
    const std::string_view head = bytes.substr(0, 4);
    return head == std::string_view("II*\0", 4) || head == std::string_view("MM\0*", 4) ||
           head == std::string_view("II+\0", 4) || head == std::string_view("MM\0+", 4);
}

DecodedRecording decodeTiff(std::string_view bytes) {
    // Declared before tif, so it is destroyed after TIFFClose has finished using it.
    MemoryFile file{bytes, 0, {}};
    std::unique_ptr<TIFFOpenOptions, OptionsFree> options(TIFFOpenOptionsAlloc());
    // libtiff refuses any single allocation above the cap, so a damaged directory fails instead of
    // claiming huge buffers.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxTiffBuffer);
    // Errors raised while opening already land in file.error and appear in the message below.
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keepError, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), ignoreWarning, &file);
    TiffHandle tif(TIFFClientOpenExt("TIFF", "r", &file, readMemory, writeMemory, seekMemory,
                                     closeMemory, sizeOfMemory, mapMemory, unmapMemory,
                                     options.get()));
    if (!tif) {
        // A file cut short says so, as every reader does.
        const std::string truncation = imageTruncation(bytes);
        if (!truncation.empty()) return DecodedRecording::failure(truncation);
        return DecodedRecording::failure(failure(file, "not a TIFF file libtiff can read"));
    }

    uint32_t width = 0, height = 0;
    // Starting values for tags the first directory may lack; TIFFGetFieldDefaulted replaces most
    // with libtiff's defaults.
    uint16_t samples = 1, bits = 1, format = SAMPLEFORMAT_UINT,
             photometric = PHOTOMETRIC_MINISBLACK, planar = PLANARCONFIG_CONTIG;
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_PLANARCONFIG, &planar);
    // Photometric has no default here, so three or more samples are taken as RGB and anything else
    // as black-is-zero grey.
    if (!TIFFGetField(tif.get(), TIFFTAG_PHOTOMETRIC, &photometric))
        photometric = samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    // The zero test also refuses a directory lacking width or length tags; larger sizes are judged
    // by rasterSizeAllowed.
    if (width == 0 || height == 0 || !rasterSizeAllowed(width, height))
        return DecodedRecording::failure(sizeRefusal(width, height));
    const uint64_t end = dataEnd(tif.get());
    // Checked before decoding, so a cut file reads, for example, "truncated: 4096 of 10000 bytes"
    // instead of a decoding error.
    if (end > bytes.size())
        return DecodedRecording::failure(
            "truncated: " + std::to_string(bytes.size()) + " of " +
            (end == UINT64_MAX ? std::string("more") : std::to_string(end)) + " bytes");

    DecodedRecording out;
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    const bool grey =
        photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    const GreyKind* kind = nullptr;
    // At most one entry matches. Depths such as 12-bit or 16-bit float leave kind null.
    for (const GreyKind& k : kGreyKinds)
        if (k.bits == bits && k.format == format) kind = &k;
    // With one sample there is one plane, so the planar setting does not matter.
    const bool contiguous = planar == PLANARCONFIG_CONTIG || samples == 1;
    if (grey && kind) {
        // Grey with extra samples: the first of each pixel's samples, or the
        // first plane when each sample has a plane of its own.
        out.values = SampleRaster(w, h, kind->type);
        const bool inverted = photometric == PHOTOMETRIC_MINISWHITE;
        // Contiguous pixels step over all their samples. A planar file's first plane holds only
        // first samples, so its step is 1.
        const int stride = contiguous ? samples : 1;
        const std::string error = decodeRows(
            tif.get(), file, width, height,
            [&](uint32_t y, uint32_t x0, const uint8_t* in, uint32_t columns) {
                keepRow(in, out.values.row(static_cast<int>(y)), x0, columns, *kind, inverted,
                        stride);
            });
        if (!error.empty()) return DecodedRecording::failure(error);
    } else if (photometric == PHOTOMETRIC_RGB && bits == 8 && format == SAMPLEFORMAT_UINT &&
               samples >= 3 && contiguous) {
        out.values = SampleRaster(w, h, SampleType::Rgb8);
        const std::string error = decodeRows(
            tif.get(), file, width, height,
            [&](uint32_t y, uint32_t x0, const uint8_t* in, uint32_t columns) {
                auto* row = reinterpret_cast<uint8_t*>(out.values.row(static_cast<int>(y)));
                for (std::size_t x = 0; x < columns; ++x)
                    std::memcpy(row + 3 * (x0 + x), in + std::size_t{samples} * x, 3);
            });
        if (!error.empty()) return DecodedRecording::failure(error);
    } else if (grey && bits > 8 && !kind) {
        return DecodedRecording::failure(std::to_string(bits) +
                                         "-bit grey samples of this number format cannot be read");
    } else {
        // Any other layout, as 8-bit colours.
        std::vector<uint32_t> rgba(static_cast<std::size_t>(width) * height);
        // ORIENTATION_TOPLEFT puts row 0 at the top, as the raster has it; the final 0 asks
        // libtiff to carry on past errors where it can.
        if (!TIFFReadRGBAImageOriented(tif.get(), width, height, rgba.data(), ORIENTATION_TOPLEFT,
                                       0))
            return DecodedRecording::failure(failure(file, "the image data cannot be decoded"));
        out.values = SampleRaster(w, h, SampleType::Rgb8);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint8_t*>(out.values.row(y));
            for (int x = 0; x < w; ++x) {
                const uint32_t p = rgba[static_cast<std::size_t>(y) * width + x];
                // Alpha is dropped; only red, green and blue are kept.
                row[3 * x] = static_cast<uint8_t>(TIFFGetR(p));
                row[3 * x + 1] = static_cast<uint8_t>(TIFFGetG(p));
                row[3 * x + 2] = static_cast<uint8_t>(TIFFGetB(p));
            }
        }
    }
    // Counts every directory in the file's chain, though only the first was decoded.
    const tdir_t pages = TIFFNumberOfDirectories(tif.get());
    if (pages > 1) out.note = "the first of " + std::to_string(pages) + " images is shown";
    return out;
}

}  // namespace quarlo
