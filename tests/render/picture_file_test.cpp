/*
 * Tests writePicture using one indexed, gridded pattern drawn by the fixture and saved into a
 * temporary directory. Raster files must match, pixel for pixel, the picture that paintDisplayList
 * puts on a white image of the same size. An SVG must hold its root element, its width and a
 * label. A failing or refused write must name the file in its error and leave an existing file
 * unchanged.
 */
#include "render/picture_file.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../pattern/pattern_inputs.hpp"
#include "pattern/pattern_drawing.hpp"
#include "render/paint_display_list.hpp"

namespace quarlo {
namespace {

class PictureFile : public ::testing::Test {
  protected:
    PictureFile() {
        PatternInput in = cubicPattern(5.4309, 'F', {1, 1, 0}, 227);
        PatternOptions options;
        options.index = true;
        // With index and grid on, the picture carries labels, such as "0 0 0" checked by the SVG
        // test.
        options.grid = true;
        picture = drawPattern(in, options, PatternDisp(in, options));
    }
    std::filesystem::path file(const char* name) const {
        // Every file lives in the fixture's QTemporaryDir, which by default removes itself along
        // with its contents.
        return std::filesystem::path(dir.path().toStdString()) / name;
    }
    static std::string contents(const std::filesystem::path& path) {
        // Binary mode, so the bytes come back unchanged for the format checks.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    QTemporaryDir dir;
    DisplayList picture;
};

// A saved raster file holds exactly what the window paints.
TEST_F(PictureFile, RasterFilesMatchThePaintedPicture) {
    QImage screen(543, 543, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    // The reference is painted with a default QFont on white, and the equality check below
    // requires writePicture to give the same pixels.
    paintDisplayList(painter, picture, QRectF(0, 0, 543, 543), QFont());
    painter.end();
    for (const auto& [name, format] :
         {std::pair{"p.bmp", PictureFormat::Bmp}, std::pair{"p.png", PictureFormat::Png}}) {
        // An empty string means success, and any other string is an error message.
        ASSERT_EQ(writePicture(file(name), picture, {543, 543}, format), "") << name;
        const QImage saved(QString::fromStdString(file(name).string()));
        ASSERT_EQ(saved.size(), QSize(543, 543)) << name;
        // Converted to RGB32 because a loaded PNG or BMP may come back in another pixel format.
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), screen) << name;
    }
    // "BM" is the BMP file signature, so the .bmp was written as a real BMP and not in some other
    // format.
    EXPECT_EQ(contents(file("p.bmp")).substr(0, 2), "BM");
}

TEST_F(PictureFile, SvgHoldsTheDrawing) {
    ASSERT_EQ(writePicture(file("p.svg"), picture, {543, 543}, PictureFormat::Svg), "");
    const std::string svg = contents(file("p.svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("width=\"543"), std::string::npos);
    EXPECT_NE(svg.find("0 0 0"), std::string::npos);  // the label of the direct beam
}

TEST_F(PictureFile, FailuresNameTheFileAndKeepTheOldOne) {
    const auto missing = file("no-such-folder") / "p.png";
    const std::string error = writePicture(missing, picture, {100, 100}, PictureFormat::Png);
    // The error must contain the full path of the file it could not write.
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;

    const auto existing = file("old.bmp");
    std::ofstream(existing) << "old";
    // Zero width, negative height and one pixel over kMaxPictureSide must each be refused with the
    // path named.
    for (const QSize size : {QSize(0, 100), QSize(100, -1), QSize(kMaxPictureSide + 1, 10)}) {
        const std::string refused = writePicture(existing, picture, size, PictureFormat::Bmp);
        EXPECT_NE(refused.find(existing.string()), std::string::npos) << refused;
    }
    // The unchanged contents show that no refused write truncated or replaced the file.
    EXPECT_EQ(contents(existing), "old");
}

}  // namespace
}  // namespace quarlo
