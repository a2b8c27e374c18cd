#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quarlo {

// The one-number file that keeps the image magnification between runs: a
// decimal number with a period, then CR LF.

// The first number of the file (the text up to the first comma or line end).
// Nothing when the file is missing, unreadable or empty, when it does not
// begin with a number, or when that number is no usable magnification: not
// finite, not above 0, or beyond the range of a 32-bit real. Only the start
// of the file is read: a first value that does not end within its first
// kParameterFileReadLimit bytes gives nothing, so that a large file of
// another kind never slows the start-up.
std::optional<float> readParameterFile(const std::filesystem::path& path);
inline constexpr std::size_t kParameterFileReadLimit = 4096;

// Rewrites the file with `imageMag`. The number goes to a temporary file that
// then replaces the old one, so a failure never damages the previous file. A
// value the reader would not take back is not written. Returns an empty text
// on success, else what failed.
std::string writeParameterFile(const std::filesystem::path& path, float imageMag);

}  // namespace quarlo
