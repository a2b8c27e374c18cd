#include "image/image_truncation.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/input_file.hpp"

namespace quarlo {
namespace {

using Size = std::uint64_t;

constexpr Size kSaturated = std::numeric_limits<Size>::max() / 4;

Size multiply(Size a, Size b) {
    if (a != 0 && b > kSaturated / a) return kSaturated;
    return a * b;
}

// Little- or big-endian unsigned integers at `at`; the caller checked the bounds.
struct Bytes {
    std::string_view data;
    bool bigEndian = false;

    Size size() const { return data.size(); }
    unsigned byte(Size at) const { return static_cast<unsigned char>(data[at]); }
    Size u16(Size at) const {
        return bigEndian ? (byte(at) << 8) | byte(at + 1) : byte(at) | (byte(at + 1) << 8);
    }
    Size u32(Size at) const {
        return bigEndian ? (u16(at) << 16) | u16(at + 2) : u16(at) | (u16(at + 2) << 16);
    }
};

std::string truncated(Size present, Size expected, bool atLeast) {
    return truncatedText(present, expected, atLeast);
}

// The file header, the info header, then the rows (each padded to 4 bytes;
// the last row's padding is not needed for its pixels).
std::string bmpTruncation(const Bytes& b) {
    const Size n = b.size();
    if (n < 18) return truncated(n, 18, true);
    const Size infoSize = b.u32(14);
    // Qt reads 32-bit sides only from the info headers it knows (40, 64, 108
    // and 124 bytes), and any other as the 12-byte core header.
    const bool core = infoSize != 40 && infoSize != 64 && infoSize != 108 && infoSize != 124;
    const Size headerEnd = 14 + (core ? 12 : infoSize);
    if (n < headerEnd) return truncated(n, headerEnd, true);
    // The sides are signed, as Qt reads them (a negative height is top-down).
    const auto side = [](auto signedSide) {
        return static_cast<Size>(std::abs(static_cast<std::int64_t>(signedSide)));
    };
    Size width, height, bitsPerPixel, compression = 0;
    if (core) {
        width = side(static_cast<std::int16_t>(b.u16(18)));
        height = side(static_cast<std::int16_t>(b.u16(20)));
        bitsPerPixel = b.u16(24);
    } else {
        width = side(static_cast<std::int32_t>(b.u32(18)));
        height = side(static_cast<std::int32_t>(b.u32(22)));
        bitsPerPixel = b.u16(28);
        compression = b.u32(30);
    }
    const Size dataStart = b.u32(10);
    // Uncompressed rows (with or without bit-field masks); a compressed
    // image's length is known only to its decoder.
    if (compression != 0 && compression != 3 && compression != 6) return {};
    if (width == 0 || height == 0 || bitsPerPixel == 0) return {};
    const Size rowBytes = (multiply(width, bitsPerPixel) + 31) / 32 * 4;
    const Size lastRow = (multiply(width, bitsPerPixel) + 7) / 8;
    const Size expected = dataStart + multiply(rowBytes, height - 1) + lastRow;
    if (n < expected) return truncated(n, expected, false);
    return {};
}

// Chunks of length, type, data and CRC, up to IEND.
std::string pngTruncation(const Bytes& b) {
    const Size n = b.size();
    Size at = 8;
    while (true) {
        if (at + 8 > n) return truncated(n, at + 12, true);
        const Size length = b.u32(at);
        if (length > 0x7FFFFFFF) return {};
        const bool end = b.data.substr(at + 4, 4) == "IEND";
        const Size chunkEnd = at + 12 + length;
        if (chunkEnd > n) return truncated(n, end ? chunkEnd : chunkEnd + 12, !end);
        if (end) return {};
        at = chunkEnd;
    }
}

bool isStandalone(unsigned marker) {
    return marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7);
}

// Markers and their segments; after a start of scan, entropy-coded data up
// to the next marker (0xFF00 is a data byte, restart markers belong to the
// data); complete at the end-of-image marker.
std::string jpegTruncation(const Bytes& b) {
    const Size n = b.size();
    const char* data = b.data.data();
    Size at = 2;
    while (true) {
        if (at >= n) return truncated(n, n + 2, true);
        if (b.byte(at) != 0xFF) return {};
        while (at < n && b.byte(at) == 0xFF) ++at;  // fill bytes
        if (at >= n) return truncated(n, n + 1, true);
        const unsigned marker = b.byte(at++);
        if (marker == 0xD9) return {};
        if (isStandalone(marker)) continue;
        if (at + 2 > n) return truncated(n, at + 4, true);
        const Size length = b.u16(at);
        if (length < 2) return {};
        at += length;
        if (at > n) return truncated(n, at + 2, true);
        if (marker != 0xDA) continue;
        while (true) {
            const void* found = std::memchr(data + at, 0xFF, n - at);
            if (!found) return truncated(n, n + 2, true);
            at = static_cast<Size>(static_cast<const char*>(found) - data);
            if (at + 1 >= n) return truncated(n, n + 1, true);
            const unsigned next = b.byte(at + 1);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                at += 2;
                continue;
            }
            if (next == 0xFF) {
                ++at;
                continue;
            }
            break;  // a marker: back to the segments
        }
    }
}

// The first image file directory and the strips or tiles it lists.
std::string tiffTruncation(const Bytes& b) {
    const Size n = b.size();
    if (n < 8) return truncated(n, 8, true);
    const Size directory = b.u32(4);
    if (directory < 8) return {};
    if (directory + 2 > n) return truncated(n, directory + 2, true);
    const Size entries = b.u16(directory);
    const Size entriesEnd = directory + 2 + 12 * entries;
    if (entriesEnd > n) return truncated(n, entriesEnd + 4, true);

    struct Array {
        Size count = 0, at = 0, width = 0;
    };
    Array offsets, byteCounts;
    for (Size i = 0; i < entries; ++i) {
        const Size entry = directory + 2 + 12 * i;
        const Size tag = b.u16(entry), type = b.u16(entry + 2), count = b.u32(entry + 4);
        const Size width = type == 3 ? 2 : type == 4 ? 4 : 0;
        Array* array = (tag == 273 || tag == 324) ? &offsets
                       : (tag == 279 || tag == 325) ? &byteCounts
                                                    : nullptr;
        if (!array || width == 0) continue;
        const Size bytes = count * width;
        const Size at = bytes <= 4 ? entry + 8 : b.u32(entry + 8);
        if (at + bytes > n) return truncated(n, at + bytes, true);
        *array = {count, at, width};
    }
    const auto value = [&](const Array& array, Size i) {
        return array.width == 2 ? b.u16(array.at + 2 * i) : b.u32(array.at + 4 * i);
    };
    Size expected = 0;
    for (Size i = 0; i < std::min(offsets.count, byteCounts.count); ++i)
        expected = std::max(expected, value(offsets, i) + value(byteCounts, i));
    if (expected > n) return truncated(n, expected, false);
    return {};
}

}  // namespace

std::string imageTruncation(std::string_view data) {
    const auto startsWith = [&](std::string_view magic) { return data.substr(0, magic.size()) == magic; };
    if (startsWith("BM")) return bmpTruncation({data, false});
    if (startsWith("\x89PNG\r\n\x1A\n")) return pngTruncation({data, true});
    if (startsWith("\xFF\xD8")) return jpegTruncation({data, true});
    if (startsWith(std::string_view("II*\0", 4))) return tiffTruncation({data, false});
    if (startsWith(std::string_view("MM\0*", 4))) return tiffTruncation({data, true});
    return {};
}

}  // namespace quarlo
