#pragma once

#include "forms/picture_files.hpp"

namespace quarlo::ui {

// Writes pictures through the same painting as the screen, so that a file
// shows exactly what its window shows: one pixel for every 15 twips of the
// picture's side, its text in the picture's font.
class QtPictureFiles : public PictureFiles {
  public:
    std::string saveBmp(const std::string& path, const Picture& picture) override;
};

}  // namespace quarlo::ui
