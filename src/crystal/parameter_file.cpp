#include "crystal/parameter_file.hpp"

#include <fstream>
#include <iterator>

#include "common/atomic_file.hpp"
#include "common/number_parse.hpp"
#include "common/number_text.hpp"

namespace quarlo {

std::optional<float> readParameterFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string firstField;
    for (char c; in.get(c) && c != ',' && c != '\r' && c != '\n';) firstField += c;
    const std::optional<double> value = parseLeadingNumber(firstField);
    if (!value) return std::nullopt;
    return static_cast<float>(*value);
}

std::string writeParameterFile(const std::filesystem::path& path, float imageMag) {
    return writeFileAtomically(path, plainText(imageMag) + "\r\n");
}

}  // namespace quarlo
