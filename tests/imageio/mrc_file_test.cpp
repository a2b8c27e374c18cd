/*
 * Tests the MRC reader against files built by mrcFile from an MrcRecipe. It checks the four
 * readable modes in both byte orders, the pixel size and stacks, and the length of prefix the
 * header says is needed to show the first image. It also checks exact refusal messages and that
 * header damage yields one-line errors.
 */
#include "imageio/mrc_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mrc_writer.hpp"

namespace quarlo {
namespace {

// An MRC mode, the SampleType it is kept as, and 4 x 3 values row by row holding the extremes of
// each range.
struct ModeCase {
    int mode;
    SampleType kept;
    std::vector<double> values;
};

const ModeCase kModes[] = {
    {0, SampleType::Int16, {-128, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 127}},
    {1, SampleType::Int16, {-32768, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 32767}},
    {2, SampleType::Float32, {-1.5, 0, 0.25, 3e7, 1, 2, 3, 4, 5, 6, 7, 8}},
    {6, SampleType::UInt16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 40000, 65535}},
};

// decodeMrc takes the bytes at hand and the whole file's size separately; passing the full size
// here means every byte is present.
DecodedRecording decode(const std::string& file) {
    return decodeMrc(file, file.size());
}

TEST(MrcFile, EveryModeInBothByteOrders) {
    for (const bool big : {false, true})
        for (const ModeCase& c : kModes) {
            SCOPED_TRACE("mode " + std::to_string(c.mode) + (big ? " big-endian" : ""));
            MrcRecipe r;
            r.mode = c.mode;
            r.bigEndian = big;
            r.values = c.values;
            r.extended = 16;
            const std::string file = mrcFile(r);
            ASSERT_TRUE(looksLikeMrc(file, "a.bin"));
            // The length needed comes from the first 1024 header bytes alone. For this one-image
            // file with 16 extended bytes, it is the whole file.
            EXPECT_EQ(mrcPrefixLength(file.substr(0, 1024)), file.size());
            const DecodedRecording d = decode(file);
            ASSERT_EQ(d.error, "");
            ASSERT_EQ(d.values.width(), 4);
            ASSERT_EQ(d.values.height(), 3);
            EXPECT_EQ(d.values.type(), c.kept);
            for (int i = 0; i < 12; ++i)
                EXPECT_EQ(d.values.view().at(i % 4, i / 4), c.values[i]) << i;
            EXPECT_FALSE(d.calibration.scale);
        }
}

TEST(MrcFile, PixelSizeAndStacks) {
    MrcRecipe r;
    r.nz = 5;
    r.cellX = 6.0f;  // 1.5 A a pixel
    for (int i = 0; i < 60; ++i) r.values.push_back(i);
    const std::string file = mrcFile(r);
    const DecodedRecording d = decode(file);
    ASSERT_EQ(d.error, "");
    // Index 11 is the last of the first image's 12 values.
    EXPECT_EQ(d.values.view().at(3, 2), 11);
    EXPECT_DOUBLE_EQ(*d.calibration.scale, 1.5);
    EXPECT_EQ(d.calibration.scaleUnit, "A");
    EXPECT_EQ(d.note, "the first of 5 images is shown");
    // Only the header and the first image are needed to show it; the whole
    // stack must be in the file all the same.
    EXPECT_EQ(mrcPrefixLength(file), 1024u + 48);
    EXPECT_EQ(decodeMrc(std::string_view(file).substr(0, 1024 + 48), file.size()).error, "");
    // Claiming one byte less than the header implies is refused, naming both counts.
    EXPECT_EQ(decodeMrc(file, file.size() - 1).error,
              "truncated: " + std::to_string(file.size() - 1) + " of " +
                  std::to_string(file.size()) + " bytes");
}

TEST(MrcFile, RefusesWhatItCannotRead) {
    MrcRecipe r;
    r.values.assign(12, 1);
    const auto refusal = [](const MrcRecipe& recipe) { return decode(mrcFile(recipe)).error; };
    r.mode = 4;
    EXPECT_EQ(refusal(r), "mode 4 cannot be read; modes 0, 1, 2 and 6 can");
    r.mode = 2;
    r.axes[0] = 2;
    r.axes[1] = 1;
    EXPECT_EQ(refusal(r), "axes in the order 2,1,3 cannot be read; only 1,2,3 can");
    r.axes[0] = 1;
    r.axes[1] = 2;
    r.nx = 40000;
    // A width of 40000 is refused with the dimensions named.
    EXPECT_NE(refusal(r).find("40000 x 3 pixels"), std::string::npos) << refusal(r);
    r.nx = 4;
    r.extended = -4;
    // A negative extended size must give some refusal; only its presence is checked.
    EXPECT_FALSE(refusal(r).empty());
    EXPECT_EQ(decode("short").error, "truncated: 5 of at least 1024 bytes");
    // 1024 zero bytes pass the length check but lack the "MAP " mark.
    EXPECT_EQ(decode(std::string(1024, '\0')).error,
              "not an MRC file: no \"MAP \" mark at byte 208");
}

TEST(MrcFile, DamagedHeadersNeverReadBeyondTheBytes) {
    MrcRecipe r;
    r.values.assign(12, 3);
    const std::string file = mrcFile(r);
    // Each header byte in turn takes three values, and any error must stay on one line.
    for (std::size_t at = 0; at < 1024; at += 1)
        for (const unsigned char value : {0x00, 0x80, 0xFF}) {
            std::string damaged = file;
            damaged[at] = static_cast<char>(value);
            const DecodedRecording d = decode(damaged);
            EXPECT_EQ(d.error.find('\n'), std::string::npos);
        }
}

}  // namespace
}  // namespace quarlo
