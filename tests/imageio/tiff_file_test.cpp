/*
 * Tests the TIFF reader decodeTiff against files written through libtiff by tiffFile from TiffPage
 * descriptions, and against hand-built directories. It covers grey sample widths and formats with
 * the SampleType each is kept as, and strips against tiles under three compressions. It also
 * covers RGB and palette images turned into 8-bit colour, MinIsWhite inversion, stacks, truncated
 * files, and directories claiming rows or tiles too large to decode. expectValues is the shared
 * pixel-by-pixel check of a decoded grey page.
 */
#include "imageio/tiff_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tiff_writer.hpp"

namespace quarlo {
namespace {

// bits and format are the BitsPerSample and SampleFormat written, and kept is the SampleType
// returned. Signed 8-bit samples come back widened to Int16.
struct GreyCase {
    uint16_t bits;
    uint16_t format;
    SampleType kept;
    std::vector<double> values;  // 4 x 3
};

const GreyCase kGrey[] = {
    {8, SAMPLEFORMAT_UINT, SampleType::UInt8, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 128, 255}},
    {8, SAMPLEFORMAT_INT, SampleType::Int16, {-128, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 127}},
    {16, SAMPLEFORMAT_UINT, SampleType::UInt16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 40000, 65535}},
    {16, SAMPLEFORMAT_INT, SampleType::Int16, {-32768, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 32767}},
    {32, SAMPLEFORMAT_UINT, SampleType::UInt32, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1e6, 4294967295.0}},
    {32, SAMPLEFORMAT_INT, SampleType::Int32, {-2147483648.0, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {32, SAMPLEFORMAT_IEEEFP, SampleType::Float32, {-1.5, 0, 0.25, 3e7, 1, 2, 3, 4, 5, 6, 7, 8}},
    {64,
     SAMPLEFORMAT_IEEEFP,
     SampleType::Float64,
     {-1e300, 0, 1.0 / 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
};

// A failed ASSERT returns from this helper only, so the calling loop goes on. Pixel i is compared
// at column i % width, row i / width, with Float32 cases rounded to float first.
void expectValues(const DecodedRecording& d, const TiffPage& page, SampleType kept) {
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.values.width(), page.width);
    ASSERT_EQ(d.values.height(), page.height);
    EXPECT_EQ(d.values.type(), kept);
    for (std::size_t i = 0; i < page.values.size(); ++i) {
        const double expected =
            kept == SampleType::Float32 ? static_cast<float>(page.values[i]) : page.values[i];
        EXPECT_EQ(
            d.values.view().at(static_cast<int>(i) % page.width, static_cast<int>(i) / page.width),
            expected)
            << "pixel " << i;
    }
}

TEST(TiffFile, GreySamplesKeepTheirValues) {
    for (const bool big : {false, true})
        for (const GreyCase& c : kGrey) {
            SCOPED_TRACE(std::to_string(c.bits) + "-bit format " + std::to_string(c.format) +
                         (big ? " big-endian" : ""));
            TiffPage page;
            page.bits = c.bits;
            page.format = c.format;
            page.values = c.values;
            // The second argument of tiffFile selects big-endian byte order.
            const std::string file = tiffFile({page}, big);
            ASSERT_TRUE(looksLikeTiff(file));
            expectValues(decodeTiff(file), page, c.kept);
        }
}

TEST(TiffFile, TilesAndCompressionAreDecoded) {
    TiffPage page;
    page.width = 37;
    page.height = 21;
    // 37 is no multiple of 16, which TIFF tile widths must be, so tiles overhang the image edge.
    // Values step by 977 modulo 65536, so a misplaced pixel shows.
    for (int i = 0; i < page.width * page.height; ++i) page.values.push_back((i * 977) % 65536);
    for (const uint16_t compression :
         {COMPRESSION_NONE, COMPRESSION_LZW, COMPRESSION_ADOBE_DEFLATE})
        for (const bool tiled : {false, true}) {
            SCOPED_TRACE(std::to_string(compression) + (tiled ? " tiled" : " strips"));
            page.compression = compression;
            page.tiled = tiled;
            expectValues(decodeTiff(tiffFile({page})), page, SampleType::UInt16);
        }
}

TEST(TiffFile, ColoursAndPalettesAreEightBitColours) {
    TiffPage rgb;
    rgb.width = 2;
    rgb.height = 1;
    rgb.bits = 8;
    rgb.samples = 3;
    rgb.photometric = PHOTOMETRIC_RGB;
    // Two pixels of three interleaved samples: pure red, then (1, 2, 3).
    rgb.values = {255, 0, 0, 1, 2, 3};
    const DecodedRecording colour = decodeTiff(tiffFile({rgb}));
    ASSERT_EQ(colour.error, "");
    ASSERT_EQ(colour.values.type(), SampleType::Rgb8);
    const auto* p = reinterpret_cast<const uint8_t*>(colour.values.row(0));
    EXPECT_EQ(std::vector<int>(p, p + 6), (std::vector<int>{255, 0, 0, 1, 2, 3}));

    TiffPage indexed = rgb;
    indexed.samples = 1;
    indexed.photometric = PHOTOMETRIC_PALETTE;
    indexed.values = {0, 1};
    // The colour map holds 256 red, then 256 green, then 256 blue 16-bit entries. 10 x 257 is
    // 8-bit 10 spread over 16 bits and is read back as 10. Index 1 thus becomes (10, 20, 30), and
    // index 0 black.
    indexed.palette.assign(768, 0);
    indexed.palette[1] = 10 * 257;        // red of entry 1
    indexed.palette[256 + 1] = 20 * 257;  // green
    indexed.palette[512 + 1] = 30 * 257;  // blue
    const DecodedRecording palette = decodeTiff(tiffFile({indexed}));
    ASSERT_EQ(palette.error, "");
    ASSERT_EQ(palette.values.type(), SampleType::Rgb8);
    const auto* q = reinterpret_cast<const uint8_t*>(palette.values.row(0));
    EXPECT_EQ(std::vector<int>(q, q + 6), (std::vector<int>{0, 0, 0, 10, 20, 30}));
}

TEST(TiffFile, WhiteIsZeroIsTurnedRound) {
    TiffPage page;
    page.width = 2;
    page.height = 1;
    page.bits = 8;
    page.photometric = PHOTOMETRIC_MINISWHITE;
    // With zero meaning white, each 8-bit value v is read as 255 - v: 0 gives 255 and 55 gives
    // 200.
    page.values = {0, 55};
    const DecodedRecording d = decodeTiff(tiffFile({page}));
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.values.view().at(0, 0), 255);
    EXPECT_EQ(d.values.view().at(1, 0), 200);
}

TEST(TiffFile, AStackShowsItsFirstPage) {
    TiffPage first;
    first.values.assign(12, 7);
    TiffPage other = first;
    other.values.assign(12, 9);
    const DecodedRecording d = decodeTiff(tiffFile({first, other, other}));
    ASSERT_EQ(d.error, "");
    // Only the first page's 7s appear, while the note counts all three pages.
    EXPECT_EQ(d.values.view().at(0, 0), 7);
    EXPECT_EQ(d.note, "the first of 3 images is shown");
}

TEST(TiffFile, DamagedFilesAreRefusedInOneLine) {
    TiffPage page;
    page.width = 40;
    page.height = 30;
    page.values.assign(1200, 1000);
    // One strip of all 30 rows holds 40 x 30 two-byte samples, 2400 bytes from offset 8, so the
    // pixels end at byte 2408 as the refusal below states.
    page.rowsPerStrip = 30;
    const std::string file = tiffFile({page});
    // libtiff writes the pixels first and the directory after them: the
    // header and the directory alone announce a strip the file lacks.
    const uint32_t directory = static_cast<uint8_t>(file[4]) | static_cast<uint8_t>(file[5]) << 8 |
                               static_cast<uint8_t>(file[6]) << 16 |
                               static_cast<uint32_t>(static_cast<uint8_t>(file[7])) << 24;
    // The header now points at byte 8, where the directory follows at once. The strip still claims
    // 2400 bytes from byte 8, which the shortened file lacks.
    std::string cut = file.substr(0, 4) + std::string("\x08\0\0\0", 4) + file.substr(directory);
    const DecodedRecording missing = decodeTiff(cut);
    EXPECT_EQ(missing.error, "truncated: " + std::to_string(cut.size()) + " of 2408 bytes");
    EXPECT_TRUE(missing.values.empty());
    // Prefixes at every seventh length, starting from empty, are all refused with a one-line
    // message.
    for (std::size_t n = 0; n < file.size(); n += 7) {
        const DecodedRecording d = decodeTiff(std::string_view(file).substr(0, n));
        EXPECT_FALSE(d.error.empty()) << n;
        EXPECT_EQ(d.error.find('\n'), std::string::npos) << d.error;
    }
    EXPECT_FALSE(decodeTiff("II*\0garbage").error.empty());
}

// A little-endian TIFF of one directory whose entries are single LONG values
// (tags in increasing order), the strip or tile offset pointing at 16 bytes
// of data after the directory.
std::string handMadeTiff(const std::vector<std::pair<uint16_t, uint32_t>>& entries) {
    std::string out("II*\0\x08\0\0\0", 8);
    const auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    // Pixel data starts after the 8-byte header, the 2-byte entry count, 12 bytes per entry and
    // the 4-byte offset of a next directory.
    const uint32_t data = 8 + 2 + 12 * static_cast<uint32_t>(entries.size()) + 4;
    put(static_cast<uint32_t>(entries.size()), 2);
    for (const auto& [tag, value] : entries) {
        put(tag, 2);
        put(TIFF_LONG, 2);
        put(1, 4);
        // Offset tags get the data's position whatever value was passed, so callers pass 0.
        const bool offset = tag == TIFFTAG_STRIPOFFSETS || tag == TIFFTAG_TILEOFFSETS;
        put(offset ? data : value, 4);
    }
    // A next-directory offset of 0 ends the chain of pages.
    put(0, 4);
    out.append(16, '\x7f');
    return out;
}

TEST(TiffFile, HugeRowsAndTilesAreRefusedBeforeTheyAreHeld) {
    // A damaged directory can claim thousands of samples a pixel or tiles far
    // larger than the image; what one row or tile would take is refused.
    // (Packed, else libtiff would mend the strip's byte count from the size.)
    const std::string row = handMadeTiff({{TIFFTAG_IMAGEWIDTH, 8192},
                                          {TIFFTAG_IMAGELENGTH, 1},
                                          {TIFFTAG_BITSPERSAMPLE, 8},
                                          {TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS},
                                          {TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK},
                                          {TIFFTAG_STRIPOFFSETS, 0},
                                          {TIFFTAG_SAMPLESPERPIXEL, 65535},
                                          {TIFFTAG_ROWSPERSTRIP, 1},
                                          {TIFFTAG_STRIPBYTECOUNTS, 16}});
    // 8192 pixels of 65535 one-byte samples make a row of 536862720 bytes, past the limit of
    // 268435456, which is 2 to the 28th.
    EXPECT_EQ(decodeTiff(row).error,
              "an image row of 536862720 bytes is beyond the 268435456 bytes that can be "
              "decoded at once");
    const std::string tile = handMadeTiff({{TIFFTAG_IMAGEWIDTH, 16},
                                           {TIFFTAG_IMAGELENGTH, 16},
                                           {TIFFTAG_BITSPERSAMPLE, 16},
                                           {TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK},
                                           {TIFFTAG_TILEWIDTH, 65536},
                                           {TIFFTAG_TILELENGTH, 65536},
                                           {TIFFTAG_TILEOFFSETS, 0},
                                           {TIFFTAG_TILEBYTECOUNTS, 16}});
    // A 65536 x 65536 tile of 2-byte samples is 8589934592 bytes.
    EXPECT_EQ(decodeTiff(tile).error,
              "a tile of 8589934592 bytes is beyond the 268435456 bytes that can be decoded at "
              "once");
    // The same layouts at a sane size decode.
    const std::string small = handMadeTiff({{TIFFTAG_IMAGEWIDTH, 8},
                                            {TIFFTAG_IMAGELENGTH, 1},
                                            {TIFFTAG_BITSPERSAMPLE, 8},
                                            {TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK},
                                            {TIFFTAG_STRIPOFFSETS, 0},
                                            {TIFFTAG_SAMPLESPERPIXEL, 2},
                                            {TIFFTAG_ROWSPERSTRIP, 1},
                                            {TIFFTAG_STRIPBYTECOUNTS, 16}});
    const DecodedRecording d = decodeTiff(small);
    ASSERT_EQ(d.error, "");
    // 8 pixels of 2 one-byte samples fill the 16 data bytes exactly, and the last pixel's first
    // sample reads 127.
    EXPECT_EQ(d.values.view().at(7, 0), 127);
}

}  // namespace
}  // namespace quarlo
