#include "render/image_file.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <mutex>

#include "common/input_file.hpp"
#include "image/image_truncation.hpp"
#include "render/qt_message_capture.hpp"

namespace quarlo {
namespace {

// The most bytes a decoded pixel takes (16-bit RGBA), which sets Qt's own
// allocation limit so that it never refuses what the raster limit accepts.
constexpr int64_t kMaxDecodedPixelBytes = 8;
constexpr int kQtAllocationLimitMiB =
    static_cast<int>(kMaxRasterPixels * kMaxDecodedPixelBytes / (1024 * 1024));
// No image within the limits needs a larger file, headers included.
constexpr std::uint64_t kMaxImageFileBytes =
    static_cast<std::uint64_t>(kMaxRasterPixels * kMaxDecodedPixelBytes) + (1u << 20);
// Rows converted at a time: a whole converted copy would double the memory.
constexpr int kRowsAtOnce = 256;

bool allowed(QSize size) {
    return size.width() > 0 && size.height() > 0 && rasterSizeAllowed(size.width(), size.height());
}

std::string failure(const std::string& name, const QImageReader& reader,
                    QtMessageCapture& messages) {
    std::string why = reader.errorString().toStdString();
    if (!messages.text().empty()) why += ": " + messages.text();
    return name + ": cannot read the image (" + why + ")";
}

Raster toRaster(const QImage& image) {
    Raster raster(image.width(), image.height(), 0);
    for (int top = 0; top < image.height(); top += kRowsAtOnce) {
        const int rows = std::min(kRowsAtOnce, image.height() - top);
        // 16-bit grey becomes 8-bit grey; alpha is dropped.
        const QImage strip =
            image.copy(0, top, image.width(), rows).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rows; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(strip.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                raster.set(x, top + y,
                           pixelValue({static_cast<uint8_t>(qRed(line[x])),
                                       static_cast<uint8_t>(qGreen(line[x])),
                                       static_cast<uint8_t>(qBlue(line[x]))}));
        }
    }
    return raster;
}

}  // namespace

ImageFileRead readImageFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::string bytes;
    {
        InputFile file = InputFile::open(path);
        const std::string error = file.readAll(bytes, kMaxImageFileBytes);
        if (!error.empty()) return {std::nullopt, error};
    }
    QImage image;
    {
        QtMessageCapture messages;
        const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        // Qt's limit is the process's: raised once to ours.
        static std::once_flag limitSet;
        std::call_once(limitSet, [] { QImageReader::setAllocationLimit(kQtAllocationLimitMiB); });
        QImageReader reader(&buffer);
        // The size from the header, when the format tells it, refuses a huge
        // image before any memory is taken for it.
        const QSize announced = reader.size();
        if (announced.isValid() && !allowed(announced))
            return {std::nullopt, name + ": " + imageSizeRefusal(announced.width(), announced.height())};
        const std::string truncation = imageTruncation(bytes);
        if (!truncation.empty()) return {std::nullopt, name + ": " + truncation};
        image = reader.read();
        if (image.isNull()) return {std::nullopt, failure(name, reader, messages)};
    }
    bytes = std::string();
    if (!allowed(image.size()))
        return {std::nullopt, name + ": " + imageSizeRefusal(image.width(), image.height())};
    return {toRaster(image), {}};
}

}  // namespace quarlo
