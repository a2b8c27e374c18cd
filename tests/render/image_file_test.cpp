// Image files decode without a QGuiApplication: this program has none.
#include "render/image_file.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include "synthetic_recording.hpp"

namespace quarlo {
namespace {

class ImageFileTest : public ::testing::Test {
  protected:
    std::filesystem::path file(const char* name) const {
        return std::filesystem::path(dir.path().toStdString()) / name;
    }
    std::filesystem::path save(const QImage& image, const char* name, const char* format) const {
        const std::filesystem::path path = file(name);
        QImageWriter writer(QString::fromStdString(path.string()), format);
        EXPECT_TRUE(writer.write(image)) << name << ": " << writer.errorString().toStdString();
        return path;
    }
    std::filesystem::path write(const char* name, const std::string& bytes) const {
        const std::filesystem::path path = file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static Raster read(const std::filesystem::path& path) {
        ImageFileRead result = readImageFile(path);
        EXPECT_EQ(result.error, "") << path;
        return result.image.value_or(Raster());
    }

    QTemporaryDir dir;
};

// Red, green and blue pixels and a grey one.
QImage colours() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(2, 0, qRgb(0, 0, 255));
    image.setPixel(0, 1, qRgb(1, 2, 3));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    image.setPixel(2, 1, qRgb(0, 0, 0));
    return image;
}

void expectColours(const Raster& raster) {
    ASSERT_EQ(raster.width(), 3);
    ASSERT_EQ(raster.height(), 2);
    EXPECT_EQ(raster.at(0, 0), 255);
    EXPECT_EQ(raster.at(1, 0), 255 * 256);
    EXPECT_EQ(raster.at(2, 0), 255 * 65536);
    EXPECT_EQ(raster.at(0, 1), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(raster.at(1, 1), kWhitePixel);
    EXPECT_EQ(raster.at(2, 1), 0);
}

TEST_F(ImageFileTest, LosslessFormatsGiveThePixelValues) {
    for (const char* format : {"bmp", "png", "tiff"}) {
        const std::string name = std::string("colours.") + format;
        SCOPED_TRACE(name);
        expectColours(read(save(colours(), name.c_str(), format)));
    }
}

TEST_F(ImageFileTest, BmpKinds) {
    // 24-bit bottom-up, written byte by byte.
    Raster grey(5, 3, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) grey.set(x, y, (10 * y + x) * 65793);
    EXPECT_EQ(read(write("grey24.bmp", bmpFile(grey))), grey);
    // 8-bit with a palette and 1-bit.
    QImage indexed(4, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(10, 20, 30)});
    indexed.fill(0);
    indexed.setPixel(3, 1, 1);
    const Raster palette = read(save(indexed, "indexed.bmp", "bmp"));
    EXPECT_EQ(palette.at(3, 1), 10 + 20 * 256 + 30 * 65536);
    EXPECT_EQ(palette.at(0, 0), 0);
    QImage mono(9, 2, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(0);
    mono.setPixel(8, 0, 1);
    const Raster bits = read(save(mono, "mono.bmp", "bmp"));
    EXPECT_EQ(bits.at(8, 0), kWhitePixel);
    EXPECT_EQ(bits.at(7, 0), 0);
}

// A 16-bit grey image keeps its values; the view shows them with the
// automatic range (the darkest value black, the brightest white) through
// the log curve, which lifts the middle: log(501) / log(1001) of white.
TEST_F(ImageFileTest, SixteenBitGreyKeepsItsValues) {
    QImage image(3, 1, QImage::Format_Grayscale16);
    auto* line = reinterpret_cast<quint16*>(image.scanLine(0));
    line[0] = 1000;
    line[1] = 1500;
    line[2] = 2000;
    for (const char* format : {"png", "tiff"}) {
        SCOPED_TRACE(format);
        const std::string name = std::string("grey16.") + format;
        const ImageFileRead read = readImageFile(save(image, name.c_str(), format));
        ASSERT_EQ(read.error, "");
        ASSERT_EQ(read.values.type(), SampleType::UInt16);
        EXPECT_EQ(read.values.view().at(0, 0), 1000);
        EXPECT_EQ(read.values.view().at(1, 0), 1500);
        EXPECT_EQ(read.values.view().at(2, 0), 2000);
        ASSERT_EQ(read.image->width(), 3);
        EXPECT_EQ(read.image->at(0, 0), 0);
        EXPECT_EQ(read.image->at(1, 0), 229 * 65793);
        EXPECT_EQ(read.image->at(2, 0), kWhitePixel);
    }
}

// Eight-bit pictures keep their colours as values, grey ones as grey levels.
TEST_F(ImageFileTest, EightBitValues) {
    const ImageFileRead colour = readImageFile(save(colours(), "colours.png", "png"));
    ASSERT_EQ(colour.values.type(), SampleType::Rgb8);
    EXPECT_EQ(colour.values.view().at(0, 1), 1 + 2 + 3);
    Raster grey(2, 1, 0);
    grey.set(1, 0, 77 * 65793);
    const ImageFileRead levels = readImageFile(write("grey.bmp", bmpFile(grey)));
    ASSERT_EQ(levels.values.type(), SampleType::UInt8);
    EXPECT_EQ(levels.values.view().at(1, 0), 77);
    EXPECT_EQ(*levels.image, grey);
}

TEST_F(ImageFileTest, JpegIsReadApproximately) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    const Raster raster = read(save(image, "grey.jpg", "jpeg"));
    ASSERT_EQ(raster.width(), 16);
    EXPECT_NEAR(raster.at(8, 8) & 0xFF, 128, 2);
}

TEST_F(ImageFileTest, FailuresNameTheFile) {
    const std::filesystem::path missing = file("missing.bmp");
    const ImageFileRead none = readImageFile(missing);
    EXPECT_FALSE(none.image);
    EXPECT_EQ(none.error, missing.string() + ": cannot be opened (No such file or directory)");

    const std::filesystem::path text = write("text.bmp", "not an image at all\n");
    EXPECT_EQ(readImageFile(text).error.rfind(text.string() + ": cannot read the image", 0), 0u);
    EXPECT_EQ(readImageFile("").error, "no file name given");
}

// Only regular files are read: a named pipe would block the reader for ever,
// a folder is said to be one.
TEST_F(ImageFileTest, WhatIsNotAFileIsNamed) {
    const std::filesystem::path fifo = file("fifo.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(readImageFile(fifo).error, fifo.string() + ": is a named pipe (FIFO), not a file");
    const std::filesystem::path folder = file("folder.bmp");
    std::filesystem::create_directory(folder);
    EXPECT_EQ(readImageFile(folder).error, folder.string() + ": is a folder, not a file");
    EXPECT_EQ(readImageFile("/dev/zero").error, "/dev/zero: is a character device, not a file");
}

// A file cut anywhere is refused with how much of it there is, for every
// kind; the decoders themselves fill the missing rows and report success.
TEST_F(ImageFileTest, TruncatedFilesOfEveryKindAreRefused) {
    const Raster recording = syntheticRecording(64, 48, {{20, 20, 3, 200}, {40, 30, 3, 150}}, 20);
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) image.setPixel(x, y, static_cast<QRgb>(recording.at(x, y)));
    struct Kind {
        const char* format;
        bool exactLength;  // the headers tell the whole length
    };
    for (const Kind kind : {Kind{"bmp", true}, Kind{"png", true}, Kind{"jpeg", false},
                            Kind{"tiff", true}}) {
        SCOPED_TRACE(kind.format);
        const std::string name = std::string("whole.") + kind.format;
        const std::filesystem::path whole = save(image, name.c_str(), kind.format);
        std::ifstream in(whole, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_TRUE(readImageFile(whole).image);
        for (const double kept : {0.02, 0.5, 0.9}) {
            const std::size_t size = static_cast<std::size_t>(bytes.size() * kept);
            SCOPED_TRACE(size);
            const std::filesystem::path cut = write("cut", bytes.substr(0, size));
            const ImageFileRead read = readImageFile(cut);
            EXPECT_FALSE(read.image);
            const std::string prefix =
                cut.string() + ": truncated: " + std::to_string(size) + " of ";
            EXPECT_EQ(read.error.rfind(prefix, 0), 0u) << read.error;
        }
        // One byte short: the last byte of the data, or of the end marker.
        const std::filesystem::path cut = write("cut", bytes.substr(0, bytes.size() - 1));
        const std::string expected =
            kind.exactLength ? std::to_string(bytes.size()) : "at least " + std::to_string(bytes.size());
        if (std::string(kind.format) != "tiff")  // a TIFF's directory comes last
            EXPECT_EQ(readImageFile(cut).error,
                      cut.string() + ": truncated: " + std::to_string(bytes.size() - 1) + " of " +
                          expected + " bytes");
        else
            EXPECT_FALSE(readImageFile(cut).image);
    }
}

// Whatever the pixel limit lets through is read: a colour PNG that Qt
// decodes at 4 bytes a pixel into more than its default 128 MB.
TEST_F(ImageFileTest, ImagesWithinThePixelLimitAreRead) {
    constexpr int kSide = 6000;
    std::filesystem::path path;
    {
        QImage image(kSide, kSide, QImage::Format_RGB32);
        image.fill(qRgb(10, 20, 30));
        image.setPixel(kSide - 1, kSide - 1, qRgb(200, 100, 50));
        path = file("large.png");
        QImageWriter writer(QString::fromStdString(path.string()), "png");
        writer.setQuality(80);  // the quickest compression: this test is about reading
        ASSERT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    }
    const ImageFileRead read = readImageFile(path);
    ASSERT_TRUE(read.image) << read.error;
    EXPECT_EQ(read.image->width(), kSide);
    EXPECT_EQ(read.image->at(0, 0), 10 + 20 * 256 + 30 * 65536);
    EXPECT_EQ(read.image->at(kSide - 1, kSide - 1), 200 + 100 * 256 + 50 * 65536);
}

TEST_F(ImageFileTest, HugeImagesAreRefusedFromTheirHeader) {
    // BMP headers announcing more pixels than a raster may hold, without the
    // pixels: a side beyond the pan range, and too many in all.
    const auto header = [](uint32_t width, uint32_t height) {
        std::string bytes = bmpFile(Raster(1, 1, 0));
        for (const auto& [at, value] : {std::pair{18, width}, std::pair{22, height}})
            for (int i = 0; i < 4; ++i)
                bytes[static_cast<std::size_t>(at + i)] =
                    static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    const std::filesystem::path wide = write("wide.bmp", header(40000, 10));
    const ImageFileRead refused = readImageFile(wide);
    EXPECT_FALSE(refused.image);
    EXPECT_EQ(refused.error, wide.string() +
                                 ": the image is 40000 x 10 pixels; at most 32767 pixels a side "
                                 "and 67108864 pixels in all can be loaded");
    const std::filesystem::path huge = write("huge.bmp", header(30000, 30000));
    const ImageFileRead tooMany = readImageFile(huge);
    EXPECT_FALSE(tooMany.image);
    EXPECT_EQ(tooMany.error.rfind(huge.string() + ": ", 0), 0u);
}

}  // namespace
}  // namespace quarlo
