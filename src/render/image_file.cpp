#include "render/image_file.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <mutex>

#include "common/input_file.hpp"
#include "image/display_mapping.hpp"
#include "image/image_truncation.hpp"
#include "imageio/recording_file.hpp"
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

// A 16-bit grey image keeps its values and is shown with the automatic range.
ImageFileRead sixteenBitGrey(const QImage& image) {
    ImageFileRead read;
    read.values = SampleRaster(image.width(), image.height(), SampleType::UInt16);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(read.values.row(y), image.constScanLine(y), read.values.rowBytes());
    read.image = mapToDisplay(read.values.view(), defaultMapping(SampleType::UInt16));
    return read;
}

// What a camera recording's reader made of the file.
ImageFileRead fromRecording(const std::string& name, DecodedRecording recording) {
    if (!recording.error.empty()) return ImageFileRead::failure(name + ": " + recording.error);
    ImageFileRead read;
    read.image = mapToDisplay(recording.values.view(), defaultMapping(recording.values.type()));
    read.values = std::move(recording.values);
    read.calibration = recording.calibration;
    read.note = std::move(recording.note);
    return read;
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

bool isGrey(const SampleRaster& colours) {
    for (int y = 0; y < colours.height(); ++y) {
        const auto* p = reinterpret_cast<const uint8_t*>(colours.row(y));
        for (int x = 0; x < colours.width(); ++x)
            if (p[3 * x] != p[3 * x + 1] || p[3 * x] != p[3 * x + 2]) return false;
    }
    return true;
}

SampleRaster greyLevels(const Raster& picture) {
    SampleRaster levels(picture.width(), picture.height(), SampleType::UInt8);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<uint8_t*>(levels.row(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = static_cast<uint8_t>(picture.at(x, y) & 0xFF);
    }
    return levels;
}

}  // namespace

ImageFileRead readImageFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::string bytes;
    {
        InputFile file = InputFile::open(path);
        const std::string error = file.readAll(bytes, kMaxImageFileBytes);
        if (!error.empty()) return ImageFileRead::failure(error);
    }
    // Camera recordings (TIFF, MRC, DigitalMicrograph) have readers of their
    // own; every other picture is Qt's.
    if (std::optional<DecodedRecording> recording = decodeRecording(bytes, path))
        return fromRecording(name, std::move(*recording));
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
            return ImageFileRead::failure(name + ": " +
                                          imageSizeRefusal(announced.width(), announced.height()));
        const std::string truncation = imageTruncation(bytes);
        if (!truncation.empty()) return ImageFileRead::failure(name + ": " + truncation);
        image = reader.read();
        if (image.isNull()) return ImageFileRead::failure(failure(name, reader, messages));
    }
    bytes = std::string();
    if (!allowed(image.size()))
        return ImageFileRead::failure(name + ": " + imageSizeRefusal(image.width(), image.height()));
    if (image.format() == QImage::Format_Grayscale16) return sixteenBitGrey(image);
    // Any other picture shows its 8-bit colours; its values are its grey
    // levels when every pixel is grey, else its colours.
    ImageFileRead read;
    read.image = toRaster(image);
    image = QImage();
    read.values = colourValues(*read.image);
    if (isGrey(read.values)) read.values = greyLevels(*read.image);
    return read;
}

}  // namespace quarlo
