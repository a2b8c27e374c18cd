#include "crystal/parameter_file.hpp"

#include <fstream>
#include <limits>
#include <string>
#include <string_view>

#include "common/atomic_file.hpp"
#include "common/number_parse.hpp"
#include "common/number_text.hpp"

namespace quarlo {
namespace {

// The magnification a number stands for: finite, above 0 and within the
// range of a 32-bit real both before and after the conversion (a value
// below the smallest one would become 0).
std::optional<float> magnification(std::optional<double> number) {
    if (!number || !(*number > 0 && *number <= std::numeric_limits<float>::max()))
        return std::nullopt;
    const auto value = static_cast<float>(*number);
    if (value == 0) return std::nullopt;
    return value;
}

// The magnification the first value of `text` gives; nothing also when the
// value does not end within `text` and `text` is only the file's start.
std::optional<float> firstValue(std::string_view text, bool wholeFile) {
    const std::size_t end = text.find_first_of(",\r\n");
    if (end == std::string_view::npos && !wholeFile) return std::nullopt;
    return magnification(parseLeadingNumber(text.substr(0, end)));
}

}  // namespace

std::optional<float> readParameterFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string start(kParameterFileReadLimit, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    if (in.bad()) return std::nullopt;
    start.resize(static_cast<std::size_t>(in.gcount()));
    const bool wholeFile = in.eof() || in.peek() == std::char_traits<char>::eof();
    return firstValue(start, wholeFile);
}

std::string writeParameterFile(const std::filesystem::path& path, float imageMag) {
    const std::string text = plainText(imageMag) + "\r\n";
    if (!firstValue(text, true))
        return path.string() + ": not stored: the magnification " + plainText(imageMag) +
               " is not a positive number within the range of a 32-bit real";
    return writeFileAtomically(path, text);
}

}  // namespace quarlo
