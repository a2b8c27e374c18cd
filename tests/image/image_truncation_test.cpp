/*
 * Tests imageTruncation on small BMP, PNG, JPEG and TIFF byte strings built by the helpers below.
 * A complete file, a non-image or an empty input gives the empty string. A cut file gives
 * "truncated: N of M bytes" when its full size is known. When only a lower bound of the full size
 * is known, it gives "of at least M". The cases cover cuts in headers, pixel rows, chunks,
 * segments and strips.
 */
#include "image/image_truncation.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quarlo {
namespace {

// Writes the low `bytes` bytes of value, least significant first; be below writes them most
// significant first.
std::string le(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}
std::string be(uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A BMP of width x height at 24 bits: 54 header bytes, rows padded to 4.
std::string bmp(int32_t width, int32_t height) {
    // Each row is width * 3 bytes rounded up to a multiple of 4: width 5 gives 15, rounded to 16;
    // three rows give 48 bytes, and 54 + 48 = 102 in all. The expected full size of 101 is this
    // total less the last row's one padding byte, which a complete file may omit.
    const uint32_t rows = static_cast<uint32_t>((width * 3 + 3) / 4 * 4 * std::abs(height));
    return "BM" + le(54 + rows, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(width, 4) +
           le(static_cast<uint32_t>(height), 4) + le(1, 2) + le(24, 2) + le(0, 4) + le(rows, 4) +
           std::string(16, '\0') + std::string(rows, '\x40');
}

// A BMP whose info header claims `infoSize` bytes but is laid out as the
// 12-byte core header (16-bit sides), as Qt reads any of a size it does not
// know, with 2 x 3 pixels at 24 bits: 26 header bytes and rows of 8.
std::string coreBmp(uint32_t infoSize, int16_t height = 3) {
    // The 14-byte file header plus the 12-byte core header gives 26. Rows of 2 * 3 = 6 bytes are
    // padded to 8, so 3 rows take 24 and the file 50. The expected 48 again leaves out the last
    // row's 2 padding bytes.
    return "BM" + le(50, 4) + le(0, 4) + le(26, 4) + le(infoSize, 4) + le(2, 2) +
           le(static_cast<uint16_t>(height), 2) + le(1, 2) + le(24, 2) + std::string(24, '\x40');
}

std::string chunk(const char* type, const std::string& data) {
    // A chunk is a 4-byte big-endian length, a 4-byte type, the data, and 4 bytes in the CRC
    // place: 12 bytes plus its data.
    return be(static_cast<uint32_t>(data.size()), 4) + type + data + "CRC!";
}
const std::string kPngSignature = "\x89PNG\r\n\x1A\n";

std::string segment(char marker, const std::string& data) {
    // The big-endian length counts its own two bytes as well as the data, so "scan" gives 6 and
    // the segment 8 bytes.
    return std::string("\xFF") + marker + be(static_cast<uint32_t>(data.size() + 2), 2) + data;
}

// A little-endian TIFF whose one strip of `stripBytes` lies after the directory.
std::string tiff(uint32_t stripBytes) {
    // The 8-byte header points to the directory at 8. The directory holds a 2-byte count, two
    // 12-byte entries and a 4-byte next-directory offset. The strip therefore starts at 8 + 2 + 24
    // + 4 = 38, and tiff(100) is 138 bytes.
    const uint32_t directory = 8, entries = 2, stripAt = directory + 2 + 12 * entries + 4;
    const auto entry = [](uint16_t tag, uint32_t value) {
        // Type 4 is a 32-bit value with a count of 1. Tags 273 and 279 are the strip offset and
        // the strip byte count.
        return le(tag, 2) + le(4, 2) + le(1, 4) + le(value, 4);
    };
    return std::string("II*\0", 4) + le(directory, 4) + le(entries, 2) + entry(273, stripAt) +
           entry(279, stripBytes) + le(0, 4) + std::string(stripBytes, 'x');
}

TEST(ImageTruncation, CompleteFilesPass) {
    // Holds a stuffed FF 00, a restart marker FF D0, a fill byte FF before the end marker FF D9.
    // The explicit length of 13 keeps the embedded zero byte.
    const std::string jpegData = std::string("ab\xFF\x00" "cd\xFF\xD0" "ef\xFF\xFF\xD9", 13);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"bmp", bmp(5, 3)},
        {"top-down bmp", bmp(5, -3)},
        {"bmp without the last row's padding", bmp(5, 3).substr(0, bmp(5, 3).size() - 1)},
        {"bmp, core header", coreBmp(12)},
        {"bmp, core header, top-down", coreBmp(12, -3)},
        {"bmp, info header of 39 bytes read as the core one", coreBmp(39)},
        {"bmp, info header of 52 bytes read as the core one", coreBmp(52)},
        {"png", kPngSignature + chunk("IHDR", std::string(13, '\0')) + chunk("IDAT", "zz") +
                    chunk("IEND", "")},
        {"png with bytes after IEND", kPngSignature + chunk("IEND", "") + "trailing"},
        {"jpeg: stuffed bytes, restart markers, fill bytes",
         "\xFF\xD8" + segment('\xDB', "table") + segment('\xDA', "scan") + jpegData},
        {"jpeg, progressive", "\xFF\xD8" + segment('\xDA', "1") + "data" + segment('\xC4', "h") +
                                  segment('\xDA', "2") + "more\xFF\xD9"},
        {"tiff", tiff(100)},
        {"not an image", "hello"},
        {"empty", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(imageTruncation(c.bytes), "") << c.name;
}

TEST(ImageTruncation, ShortFilesSayHowMuchIsThere) {
    // 8 signature bytes, IHDR 12 + 13, IDAT 12 + 100 and IEND 12 make 157. A cut inside IDAT still
    // counts the IEND that must follow, so it gives at least 157. Once IEND's own header is read,
    // the size is exact.
    const std::string png = kPngSignature + chunk("IHDR", std::string(13, '\0')) +
                            chunk("IDAT", std::string(100, 'z')) + chunk("IEND", "");
    // 2 start bytes, a 64-byte table segment, an 8-byte scan header, 200 data bytes and the 2-byte
    // end make 276. A cut at 30 lies inside the table segment, which ends at 66, and 66 plus the
    // 2-byte end gives at least 68. A cut in the scan adds just the 2-byte end: 150 gives at least
    // 152.
    const std::string jpeg = "\xFF\xD8" + segment('\xDB', std::string(60, 't')) +
                             segment('\xDA', "scan") + std::string(200, 'd') + "\xFF\xD9";
    const struct {
        const char* name;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"bmp rows", bmp(5, 3).substr(0, 60), "truncated: 60 of 101 bytes"},
        {"bmp header", bmp(5, 3).substr(0, 30), "truncated: 30 of at least 54 bytes"},
        {"bmp file header", "BM1234", "truncated: 6 of at least 18 bytes"},
        {"bmp rows, core header", coreBmp(12).substr(0, 31), "truncated: 31 of 48 bytes"},
        // An info header size below 12 is read as the core header too.
        {"bmp rows, info header of 0 bytes", coreBmp(0).substr(0, 31),
         "truncated: 31 of 48 bytes"},
        {"bmp rows, info header of 20 bytes", coreBmp(20).substr(0, 40),
         "truncated: 40 of 48 bytes"},
        {"bmp rows, info header of 222580045 bytes", coreBmp(222580045).substr(0, 40),
         "truncated: 40 of 48 bytes"},
        {"bmp rows, core header, top-down", coreBmp(12, -3).substr(0, 40),
         "truncated: 40 of 48 bytes"},
        {"png in IDAT", png.substr(0, 60), "truncated: 60 of at least 157 bytes"},
        {"png without IEND", png.substr(0, png.size() - 12), "truncated: 145 of at least 157 bytes"},
        {"png in IEND", png.substr(0, png.size() - 1), "truncated: 156 of 157 bytes"},
        {"jpeg in a segment", jpeg.substr(0, 30), "truncated: 30 of at least 68 bytes"},
        {"jpeg in the scan", jpeg.substr(0, 150), "truncated: 150 of at least 152 bytes"},
        {"jpeg without its end", jpeg.substr(0, jpeg.size() - 2),
         "truncated: 274 of at least 276 bytes"},
        {"tiff strip", tiff(100).substr(0, 90), "truncated: 90 of 138 bytes"},
        {"tiff directory", tiff(100).substr(0, 20), "truncated: 20 of at least 38 bytes"},
    };
    // For TIFF, 20 bytes end inside the directory, so only the strip's start at 38 is a lower
    // bound. At 90 bytes the directory has been read, and 38 + 100 gives the exact 138.
    for (const auto& c : cases) EXPECT_EQ(imageTruncation(c.bytes), c.said) << c.name;
}

}  // namespace
}  // namespace quarlo
