/*
 * Saves a picture as a BMP through writePicture, in the same font the screen view uses.
 */
#include "ui/qt_picture_files.hpp"

#include <QSize>
#include <filesystem>

#include "forms/picture.hpp"
#include "render/picture_file.hpp"
#include "ui/form_builder.hpp"
#include "ui/picture_view.hpp"

namespace quarlo::ui {

std::string QtPictureFiles::saveBmp(const std::string& path, const Picture& picture) {
    // The file is a square whose side is the picture's laid-out side in pixels, the same size the
    // views start from.
    const int side = fromTwips(picture.sizeTwips());
    return writePicture(std::filesystem::path(path), picture.drawing(), QSize(side, side),
                        PictureFormat::Bmp, pictureFont(picture));
}

}  // namespace quarlo::ui
