/*
 * Loads image files by handing the path to readImageFile as a filesystem path.
 */
#include "ui/qt_image_files.hpp"

#include <filesystem>

#include "render/image_file.hpp"

namespace quarlo::ui {

ImageFileRead QtImageFiles::load(const std::string& path) {
    return readImageFile(std::filesystem::path(path));
}

}  // namespace quarlo::ui
