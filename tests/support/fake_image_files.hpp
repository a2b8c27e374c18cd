#pragma once

#include <map>
#include <string>
#include <vector>

#include "forms/image_files.hpp"

namespace quarlo {

// Image files a test lays out by name; any other name cannot be read.
class FakeImageFiles : public ImageFiles {
  public:
    std::map<std::string, Raster> files;
    // Recordings with values of their own, read as the file readers give them.
    std::map<std::string, ImageFileRead> recordings;
    std::vector<std::string> loaded;  // every name asked for

    ImageFileRead load(const std::string& path) override {
        loaded.push_back(path);
        if (const auto recording = recordings.find(path); recording != recordings.end())
            return recording->second;
        const auto found = files.find(path);
        if (found == files.end()) return ImageFileRead::failure(path + ": cannot read the image");
        return ImageFileRead::picture(found->second);
    }
};

}  // namespace quarlo
