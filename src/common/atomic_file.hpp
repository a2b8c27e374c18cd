#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quarlo {

// Writes `contents` to a temporary file beside `path` and then renames it over
// `path`, so that a failure half way never destroys the previous file.
// Returns an empty text on success, else a message saying what failed.
std::string writeFileAtomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace quarlo
