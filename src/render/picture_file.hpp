#pragma once

#include <QFont>
#include <QSize>
#include <filesystem>
#include <string>

#include "common/display_list.hpp"

namespace quarlo {

enum class PictureFormat { Bmp, Png, Svg };

// Paints `picture` onto an image of `size` pixels (white where nothing is
// drawn) and writes it to `path` as BMP, PNG or SVG, atomically: the file is
// wholly the new picture or left as it was. `font` is the picture's font for
// its text lines. Returns an empty text on success, else a message naming
// the file. Needs a QGuiApplication.
std::string writePicture(const std::filesystem::path& path, const DisplayList& picture, QSize size,
                         PictureFormat format, const QFont& font = QFont());

}  // namespace quarlo
