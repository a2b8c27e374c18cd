/*
 * Renders a display list to a BMP, PNG or SVG file and writes it atomically. writePicture checks
 * the size, then has the raster or SVG encoder paint into an in-memory buffer through the shared
 * paint helper, on white at 96 dpi. An empty byte array from either encoder means failure and
 * becomes a message naming the file and the format.
 */
#include "render/picture_file.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <string_view>

#include "common/atomic_file.hpp"
#include "render/paint_display_list.hpp"

namespace quarlo {
namespace {

// Screen resolution at which pixel sizes and point sizes of text agree with
// the windows, also in SVG files.
constexpr int kDotsPerInch = 96;

// The painter ends when this returns, and QSvgGenerator writes its output when painting ends, so
// the SVG bytes are complete before svgFile reads them.
void paint(QPaintDevice& device, const DisplayList& picture, QSize size, const QFont& font) {
    QPainter painter(&device);
    const QRectF target(0, 0, size.width(), size.height());
    // A new QImage's pixels are not initialised, so the background is filled before the picture
    // draws only its own marks.
    painter.fillRect(target, Qt::white);
    paintDisplayList(painter, picture, target, font);
}

// The encoded file, or nothing when the encoder or the image failed.
QByteArray rasterFile(const DisplayList& picture, QSize size, const char* format,
                      const QFont& font) {
    QImage image(size, QImage::Format_RGB32);
    // A null image means the pixel buffer could not be allocated; the caller reports this as a
    // picture it cannot make.
    if (image.isNull()) return {};
    // 96 / 0.0254 is about 3779.5, which rounds to 3780 dots per metre in both directions.
    image.setDotsPerMeterX(qRound(kDotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(kDotsPerInch / 0.0254));
    paint(image, picture, size, font);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // On a failed save the buffer may hold partial output, so nothing is returned instead.
    if (!image.save(&buffer, format)) return {};
    return bytes;
}

QByteArray svgFile(const DisplayList& picture, QSize size, const QFont& font) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // With the view box equal to the size, one SVG user unit is one pixel of `target`.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(kDotsPerInch);
    paint(generator, picture, size, font);
    return bytes;
}

std::string_view formatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::Bmp:
            return "BMP";
        case PictureFormat::Png:
            return "PNG";
        case PictureFormat::Svg:
            return "SVG";
    }
    // Only reached for a value outside the enum's three cases.
    return "picture";
}

}  // namespace

std::string writePicture(const std::filesystem::path& path, const DisplayList& picture, QSize size,
                         PictureFormat format, const QFont& font) {
    const std::string name = path.string();
    // For example, a 0 x 100 size is refused here before any painting happens.
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxPictureSide ||
        size.height() > kMaxPictureSide)
        return name + ": a picture of " + std::to_string(size.width()) + " x " +
               std::to_string(size.height()) + " pixels cannot be written (1 to " +
               std::to_string(kMaxPictureSide) + " pixels a side)";
    QByteArray bytes;
    switch (format) {
        case PictureFormat::Bmp:
            bytes = rasterFile(picture, size, "BMP", font);
            break;
        case PictureFormat::Png:
            bytes = rasterFile(picture, size, "PNG", font);
            break;
        case PictureFormat::Svg:
            bytes = svgFile(picture, size, font);
            break;
    }
    if (bytes.isEmpty())
        return name + ": cannot make the " + std::string(formatName(format)) + " picture";
    // The atomic writer's result is passed on: empty on success, otherwise its own message.
    return writeFileAtomically(path, std::string_view(bytes.constData(), bytes.size()));
}

}  // namespace quarlo
