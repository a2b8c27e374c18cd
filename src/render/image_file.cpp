#include "render/image_file.hpp"

#include <QFile>
#include <QImage>
#include <QImageReader>

namespace quarlo {
namespace {

std::string sizeText(QSize size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height()) + " pixels";
}

std::string tooLarge(const std::string& name, QSize size) {
    return name + ": the image is " + sizeText(size) + "; at most " +
           std::to_string(kMaxRasterSide) + " pixels a side and " +
           std::to_string(kMaxRasterPixels) + " pixels in all can be loaded";
}

bool allowed(QSize size) {
    return size.width() > 0 && size.height() > 0 && rasterSizeAllowed(size.width(), size.height());
}

}  // namespace

ImageFileRead readImageFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    QImageReader reader(QFile::decodeName(QByteArray::fromStdString(name)));
    // The size from the header, when the format tells it, refuses a huge
    // image before any memory is taken for it.
    const QSize announced = reader.size();
    if (announced.isValid() && !allowed(announced))
        return {std::nullopt, tooLarge(name, announced)};
    QImage image = reader.read();
    if (image.isNull())
        return {std::nullopt,
                name + ": cannot read the image (" + reader.errorString().toStdString() + ")"};
    if (!allowed(image.size())) return {std::nullopt, tooLarge(name, image.size())};
    // 16-bit grey becomes 8-bit grey; alpha is dropped.
    image = image.convertToFormat(QImage::Format_RGB32);
    Raster raster(image.width(), image.height(), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            raster.set(x, y,
                       pixelValue({static_cast<uint8_t>(qRed(line[x])),
                                   static_cast<uint8_t>(qGreen(line[x])),
                                   static_cast<uint8_t>(qBlue(line[x]))}));
    }
    return {std::move(raster), {}};
}

}  // namespace quarlo
