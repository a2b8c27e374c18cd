/*
 * Recognises MRC/CCP4 maps and reads the first image of one. looksLikeMrc accepts the "MAP " mark
 * or a known extension. mrcPrefixLength tells from the 1024-byte header how many leading bytes
 * cover the header, the extended header and the first section; decodeMrc then takes those bytes
 * together with the whole file's length. gemmi parses the header and settles the byte order. The
 * size, axis order, mode and extent are each checked before the first section is copied into a
 * SampleRaster, and the pixel size in angstroms comes from the cell.
 */
#include "imageio/mrc_file.hpp"

#include <algorithm>
#include <cstring>
#include <exception>
#include <gemmi/ccp4.hpp>

#include "image/raster.hpp"

namespace quarlo {
namespace {

// This is the fixed header, which the extended header and the data follow.
constexpr std::size_t kHeaderBytes = 1024;

// How each mode's values are kept.
struct MrcMode {
    int mode;
    SampleType type;
    std::size_t bytes;
};
// Mode 0 keeps signed bytes in the file and is widened to Int16; mode 6 is unsigned 16-bit.
constexpr MrcMode kModes[] = {
    {0, SampleType::Int16, 1},
    {1, SampleType::Int16, 2},
    {2, SampleType::Float32, 4},
    {6, SampleType::UInt16, 2},
};

bool hasMapMark(std::string_view bytes) {
    // The mark is trusted only when the whole header is there.
    return bytes.size() >= kHeaderBytes && bytes.substr(208, 4) == "MAP ";
}

}  // namespace

bool looksLikeMrc(std::string_view bytes, const std::filesystem::path& name) {
    if (hasMapMark(bytes)) return true;
    std::string extension = name.extension().string();
    // The extension is lowercased first, so "A.MRCS" matches ".mrcs".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* known : {".mrc", ".mrcs", ".map", ".ccp4", ".st", ".ali"})
        if (extension == known) return true;
    return false;
}

uint64_t mrcPrefixLength(std::string_view header) {
    // A short header asks for the whole header first.
    if (header.size() < kHeaderBytes) return kHeaderBytes;
    // Little- or big-endian by the machine stamp, as gemmi reads it.
    const bool big = static_cast<uint8_t>(header[212]) == 0x11;
    const auto word = [&](int w) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const uint32_t byte = static_cast<uint8_t>(header[static_cast<std::size_t>(4 * w + i)]);
            v |= big ? byte << (8 * (3 - i)) : byte << (8 * i);
        }
        return static_cast<int32_t>(v);
    };
    // These words count from 0: nx, ny, the mode at word 3 and the extended length at word 23.
    // gemmi's header_i32 in decodeMrc counts the same words from 1.
    const int64_t nx = word(0), ny = word(1), extended = word(23);
    std::size_t bytes = 0;
    for (const MrcMode& m : kModes)
        if (m.mode == word(3)) bytes = m.bytes;
    // Any implausible value asks only for the header; decodeMrc then reports the exact reason.
    if (nx < 1 || ny < 1 || extended < 0 || bytes == 0 || !rasterSizeAllowed(nx, ny))
        return kHeaderBytes;
    // A 2048 × 2048 mode 2 image with no extended header needs 1024 + 16777216 = 16778240 bytes.
    return kHeaderBytes + static_cast<uint64_t>(extended) +
           static_cast<uint64_t>(nx) * static_cast<uint64_t>(ny) * bytes;
}

DecodedRecording decodeMrc(std::string_view bytes, uint64_t fileBytes) {
    if (bytes.size() < kHeaderBytes)
        return DecodedRecording::failure("truncated: " + std::to_string(bytes.size()) +
                                         " of at least " + std::to_string(kHeaderBytes) + " bytes");
    if (!hasMapMark(bytes))
        return DecodedRecording::failure("not an MRC file: no \"MAP \" mark at byte 208");
    gemmi::Ccp4<float> map;
    try {
        gemmi::MemoryStream stream(bytes.data(), bytes.size());
        map.read_ccp4_header(stream, "the file");
    } catch (const std::exception& e) {
        std::string why = e.what();
        // Only the first line of gemmi's message is kept, to give a one-line error.
        return DecodedRecording::failure(why.substr(0, why.find('\n')));
    }
    const int64_t nx = map.header_i32(1);
    const int64_t ny = map.header_i32(2);
    const int64_t nz = map.header_i32(3);
    const int mode = map.header_i32(4);
    if (nx < 1 || ny < 1 || nz < 1 || !rasterSizeAllowed(nx, ny))
        return DecodedRecording::failure(sizeRefusal(nx, ny));
    // Words 17 to 19 give which axis runs along columns, rows and sections; only x, y, z in that
    // order is copied row by row.
    if (map.header_i32(17) != 1 || map.header_i32(18) != 2 || map.header_i32(19) != 3)
        return DecodedRecording::failure("axes in the order " + std::to_string(map.header_i32(17)) +
                                         "," + std::to_string(map.header_i32(18)) + "," +
                                         std::to_string(map.header_i32(19)) +
                                         " cannot be read; only 1,2,3 can");
    const MrcMode* kind = nullptr;
    for (const MrcMode& m : kModes)
        if (m.mode == mode) kind = &m;
    if (!kind)
        return DecodedRecording::failure("mode " + std::to_string(mode) +
                                         " cannot be read; modes 0, 1, 2 and 6 can");
    const int64_t extended = map.header_i32(24);
    if (extended < 0) return DecodedRecording::failure("the extended header's length is negative");
    // The whole stack must be there; only its first image is read.
    const uint64_t start = kHeaderBytes + static_cast<uint64_t>(extended);
    const uint64_t section = static_cast<uint64_t>(nx) * static_cast<uint64_t>(ny) * kind->bytes;
    const uint64_t sections = static_cast<uint64_t>(nz);
    const uint64_t end =
        sections > (UINT64_MAX - start) / section ? UINT64_MAX : start + section * sections;
    // The stack is checked against the file's full length, while the first section is checked
    // against the bytes actually given.
    if (end > fileBytes || start + section > bytes.size())
        return DecodedRecording::failure(
            "truncated: " + std::to_string(fileBytes) + " of " +
            (end == UINT64_MAX ? std::string("more") : std::to_string(end)) + " bytes");

    DecodedRecording out;
    const int w = static_cast<int>(nx);
    const int h = static_cast<int>(ny);
    out.values = SampleRaster(w, h, kind->type);
    // Each value is reversed when the file's order differs from the machine's.
    const bool swap = !map.same_byte_order;
    for (int y = 0; y < h; ++y) {
        std::byte* row = out.values.row(y);
        // The first section starts right after the extended header, one row of w × bytes at a
        // time.
        const char* in = bytes.data() + start + static_cast<std::size_t>(y) * w * kind->bytes;
        for (int x = 0; x < w; ++x) {
            unsigned char raw[4];
            std::memcpy(raw, in + static_cast<std::size_t>(x) * kind->bytes, kind->bytes);
            if (swap) std::reverse(raw, raw + kind->bytes);
            if (kind->mode == 0) {
                // Mode 0 bytes are signed and widened to int16, so -3 stays -3.
                const int16_t wide = static_cast<int8_t>(raw[0]);
                std::memcpy(row + 2 * static_cast<std::size_t>(x), &wide, 2);
            } else {
                std::memcpy(row + kind->bytes * static_cast<std::size_t>(x), raw, kind->bytes);
            }
        }
    }
    // The pixel size: the cell's length over the sampling, in angstroms.
    const double cellX = map.header_float(11);
    const int64_t samplingX = map.header_i32(8);
    if (std::isfinite(cellX) && cellX > 0 && samplingX > 0) {
        // Word 11 is the cell's x length and word 8 its sampling; 512 Å over 256 samples gives 2 Å
        // a pixel.
        out.calibration.scale = cellX / static_cast<double>(samplingX);
        out.calibration.scaleUnit = "A";
    }
    // The note reports the stack's depth, since only its first image was read.
    if (nz > 1) out.note = "the first of " + std::to_string(nz) + " images is shown";
    return out;
}

}  // namespace quarlo
