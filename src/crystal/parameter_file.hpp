#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quarlo {

// The one-number file that keeps the image magnification between runs: a
// decimal number with a period, then CR LF.

// The first number of the file (the text up to the first comma or line end);
// nothing when the file is missing, unreadable, empty or does not begin with
// a number.
std::optional<float> readParameterFile(const std::filesystem::path& path);

// Rewrites the file with `imageMag`. The number goes to a temporary file that
// then replaces the old one, so a failure never damages the previous file.
// Returns an empty text on success, else what failed.
std::string writeParameterFile(const std::filesystem::path& path, float imageMag);

}  // namespace quarlo
