#pragma once

#include "forms/image_files.hpp"

namespace quarlo::ui {

// Reads image files with Qt's image readers: BMP of every kind, PNG, JPEG
// and TIFF.
class QtImageFiles : public ImageFiles {
  public:
    ImageFileRead load(const std::string& path) override;
};

}  // namespace quarlo::ui
