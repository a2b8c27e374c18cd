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
    std::vector<std::string> loaded;  // every name asked for

    ImageFileRead load(const std::string& path) override {
        loaded.push_back(path);
        const auto found = files.find(path);
        if (found == files.end()) return {std::nullopt, path + ": cannot read the image"};
        return {found->second, {}};
    }
};

}  // namespace quarlo
