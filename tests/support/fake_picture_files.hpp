#pragma once

#include <string>
#include <vector>

#include "common/display_list.hpp"
#include "forms/picture.hpp"
#include "forms/picture_files.hpp"

namespace quarlo {

// Records what the windows ask to save instead of painting it; `error`, when
// set, is the message every save returns.
class FakePictureFiles : public PictureFiles {
  public:
    struct Saved {
        std::string path;
        DisplayList drawing;
        int sizeTwips = 0;
    };
    std::vector<Saved> saved;
    std::string error;

    std::string saveBmp(const std::string& path, const Picture& picture) override {
        if (!error.empty()) return error;
        saved.push_back({path, picture.drawing(), picture.sizeTwips()});
        return {};
    }
};

}  // namespace quarlo
