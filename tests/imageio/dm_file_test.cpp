/*
 * Tests the DigitalMicrograph reader by building files with DmWriter from a DmRecipe and decoding
 * them with decodeDm. It covers every accepted data type code in versions 3 and 4 and both byte
 * orders, with the SampleType each is kept as. It also covers calibration and microscope tags,
 * stacks that show their first image with a note, and refusals that name the offending code or
 * label on one printable line. Truncated and byte-damaged files must never be read past their end.
 */
#include "imageio/dm_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "dm_writer.hpp"

namespace quarlo {
namespace {

// One accepted data type code, the SampleType the decoder keeps it as, and twelve values filling a
// 4 x 3 image row by row.
struct TypeCase {
    int dataType;
    SampleType kept;
    std::vector<double> pixels;  // 4 x 3
};

// Each list holds the extremes of its range, so a wrong width or sign shows. Code 9 spans -128 to
// 127 and is widened to Int16; code 14 holds only 0 and 1 and is kept as UInt8.
const TypeCase kTypes[] = {
    {1, SampleType::Int16, {-32768, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 32767}},
    {2, SampleType::Float32, {-1.5, 0, 0.25, 3e7, 1, 2, 3, 4, 5, 6, 7, -8e-3}},
    {6, SampleType::UInt8, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 200, 255}},
    {7, SampleType::Int32, {-2147483648.0, -7, 0, 1, 2, 3, 4, 5, 6, 7, 8, 2147483647}},
    {9, SampleType::Int16, {-128, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 127}},
    {10, SampleType::UInt16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 40000, 65535}},
    {11, SampleType::UInt32, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 70000, 4294967295.0}},
    {12, SampleType::Float64, {-1e300, 0, 1.0 / 3, 4, 5, 6, 7, 8, 9, 10, 11, 1e-300}},
    {14, SampleType::UInt8, {0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 1, 0}},
};

// Every readable data type, in both versions and both byte orders, keeps
// its values.
TEST(DmFile, ReadsEveryDataTypeInBothVersionsAndByteOrders) {
    for (const int version : {3, 4})
        for (const bool little : {true, false})
            for (const TypeCase& t : kTypes) {
                SCOPED_TRACE("version " + std::to_string(version) + (little ? " little" : " big") +
                             ", type " + std::to_string(t.dataType));
                DmRecipe r;
                r.version = version;
                r.littleEndian = little;
                r.dataType = t.dataType;
                r.pixels = t.pixels;
                const std::string file = DmWriter(r).file();
                ASSERT_TRUE(looksLikeDm(file));
                const DecodedRecording d = decodeDm(file);
                ASSERT_EQ(d.error, "");
                ASSERT_EQ(d.values.width(), 4);
                ASSERT_EQ(d.values.height(), 3);
                EXPECT_EQ(d.values.type(), t.kept);
                for (int i = 0; i < 12; ++i) {
                    // Float32 cases compare against the expected double rounded to float, since
                    // values such as -8e-3 have no exact float.
                    const double expected = t.kept == SampleType::Float32
                                                ? static_cast<float>(t.pixels[i])
                                                : t.pixels[i];
                    // Pixel i sits at column i % 4 of row i / 4.
                    EXPECT_EQ(d.values.view().at(i % 4, i / 4), expected) << "pixel " << i;
                }
                // The recipe writes no scale or microscope tags and a single frame, so calibration
                // and note stay empty.
                EXPECT_TRUE(d.calibration.empty());
                EXPECT_EQ(d.note, "");
            }
}

TEST(DmFile, CarriesTheCalibrationAndTheMicroscope) {
    for (const int version : {3, 4}) {
        DmRecipe r;
        r.version = version;
        r.pixels.assign(12, 5);
        r.scale = 0.0125f;
        r.voltage = 200000;
        r.cameraLength = 80;
        const DecodedRecording d = decodeDm(DmWriter(r).file());
        ASSERT_EQ(d.error, "");
        ASSERT_TRUE(d.calibration.scale);
        EXPECT_FLOAT_EQ(*d.calibration.scale, 0.0125f);
        // With no units given the scale comes back in 1/nm and counts as reciprocal. The voltage
        // of 200000 is read as 200 kV.
        EXPECT_EQ(d.calibration.scaleUnit, "1/nm");
        EXPECT_TRUE(d.calibration.reciprocal());
        EXPECT_DOUBLE_EQ(*d.calibration.voltageKv, 200);
        EXPECT_DOUBLE_EQ(*d.calibration.cameraLengthMm, 80);

        r.units = u"\u00b5m";
        r.voltage.reset();
        const DecodedRecording micro = decodeDm(DmWriter(r).file());
        // The micro sign comes back as a plain u, and with the voltage tag gone voltageKv stays
        // unset.
        EXPECT_EQ(micro.calibration.scaleUnit, "um");
        EXPECT_FALSE(micro.calibration.reciprocal());
        EXPECT_FALSE(micro.calibration.voltageKv);
    }
}

TEST(DmFile, AStackShowsItsFirstImage) {
    DmRecipe r;
    r.frames = 3;
    for (int i = 0; i < 36; ++i) r.pixels.push_back(i);
    const DecodedRecording d = decodeDm(DmWriter(r).file());
    ASSERT_EQ(d.error, "");
    // Pixel (3, 2) is value 11, the last of the first 12, so the first frame alone fills the
    // image.
    EXPECT_EQ(d.values.view().at(3, 2), 11);
    EXPECT_EQ(d.note, "the first of 3 images is shown");
}

TEST(DmFile, RefusesWhatItCannotRead) {
    DmRecipe r;
    r.pixels.assign(12, 1);
    const auto refusal = [](const DmRecipe& recipe) {
        return decodeDm(DmWriter(recipe).file()).error;
    };
    for (const int type : {3, 8, 13, 23}) {
        r.dataType = type;
        const std::string why = refusal(r);
        // The refusal names the rejected code and lists the accepted ones.
        EXPECT_NE(why.find("data type " + std::to_string(type)), std::string::npos) << why;
        EXPECT_NE(why.find("types 1, 2, 6, 7, 9, 10, 11, 12 and 14 can"), std::string::npos) << why;
    }
    r.dataType = 10;
    // A code far beyond any whole number is named as the file gives it.
    for (const auto& [code, named] : {std::pair{-1.6e265, "data type -1.6e+265 cannot"},
                                      std::pair{2.5, "data type 2.5 cannot"}}) {
        // dataTypeTag replaces the written code with this double.
        r.dataTypeTag = code;
        EXPECT_NE(refusal(r).find(named), std::string::npos) << refusal(r);
    }
    r.dataTypeTag.reset();
    r.width = 5;  // 15 pixels announced, 12 present
    // Code 10 takes 2 bytes a pixel, so 5 x 3 pixels need 30 bytes where only 24 are written.
    EXPECT_NE(refusal(r).find("pixels need 30"), std::string::npos) << refusal(r);

    // nested(100) wraps the tags 100 groups deep, which the decoder refuses to follow.
    EXPECT_NE(decodeDm(DmWriter(r).nested(100)).error.find("nest deeper"), std::string::npos);
    EXPECT_NE(decodeDm("not a DM file at all").error.find("not a DigitalMicrograph file"),
              std::string::npos);
}

// A label of the file's own bytes (a line break in it) named in a refusal
// keeps the refusal one printable line.
TEST(DmFile, ARefusalNamingALabelIsOnePrintableLine) {
    DmRecipe r;
    r.pixels.assign(12, 1);
    r.scale = 0.5;
    std::string file = DmWriter(r).file();
    const std::size_t label = file.find("Scale");
    ASSERT_NE(label, std::string::npos);
    // Turning the label's third byte into a line break should appear as '?' in the message.
    file[label + 2] = '\n';
    // After the label: the tag's size (8 bytes), "%%%%", the count of type
    // words (8), then the value's type (8): made one no file has.
    const std::size_t type = label + 5 + 8 + 4 + 8;
    // The value sits in the last of those 8 type bytes. Checking for 6 first makes sure the change
    // lands on that byte.
    ASSERT_EQ(file[type + 7], 6);
    file[type + 7] = 99;
    const std::string why = decodeDm(file).error;
    EXPECT_NE(why.find("unknown type 99 in "), std::string::npos) << why;
    EXPECT_NE(why.find("Sc?le"), std::string::npos) << why;
    // Every character of the message must be printable ASCII.
    for (const char c : why) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << why;
}

// Every prefix of a file, and every file with one byte changed in its first
// part, is refused or read without reading beyond the bytes (the sanitizers
// watch).
TEST(DmFile, DamagedFilesNeverReadBeyondTheirBytes) {
    for (const int version : {3, 4}) {
        DmRecipe r;
        r.version = version;
        r.pixels.assign(12, 9);
        r.scale = 0.5;
        r.voltage = 3e5;
        const std::string file = DmWriter(r).file();
        // Every prefix more than 8 bytes short of the whole file must be refused, hold no values
        // and give a one-line error.
        for (std::size_t n = 0; n + 8 < file.size(); ++n) {
            const DecodedRecording d = decodeDm(std::string_view(file).substr(0, n));
            EXPECT_FALSE(d.error.empty()) << n;
            EXPECT_TRUE(d.values.empty());
            EXPECT_EQ(d.error.find('\n'), std::string::npos);
        }
        for (std::size_t at = 0; at < file.size(); ++at)
            for (const unsigned char value : {0x00, 0x7F, 0xFF}) {
                std::string damaged = file;
                damaged[at] = static_cast<char>(value);
                // The result is discarded; only reading beyond the damaged bytes would fail here.
                decodeDm(damaged);
            }
    }
}

}  // namespace
}  // namespace quarlo
