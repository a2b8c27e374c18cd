#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quarlo::fuzz {

// Takes decisions and texts off the front of a fuzz input. An exhausted input
// gives zeros and empty texts, so every input, however short, is a whole run.
class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, std::size_t size)
        : text_(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return text_.empty(); }

    uint8_t byte() {
        if (text_.empty()) return 0;
        const auto b = static_cast<uint8_t>(text_.front());
        text_.remove_prefix(1);
        return b;
    }

    bool flag() { return (byte() & 1) != 0; }

    // A number from 0 to count - 1 (0 when count is 0).
    std::size_t pick(std::size_t count) {
        if (count == 0) return 0;
        const std::size_t wide = std::size_t{byte()} << 8 | byte();
        return wide % count;
    }

    // A text of at most `longest` characters, up to the next newline, which
    // is taken too: texts read as lines, as dictionaries and corpora show them.
    std::string line(std::size_t longest) {
        const std::size_t end = text_.find('\n');
        const std::size_t length = std::min(end == std::string_view::npos ? text_.size() : end, longest);
        std::string taken(text_.substr(0, length));
        text_.remove_prefix(length);
        if (!text_.empty() && text_.front() == '\n') text_.remove_prefix(1);
        return taken;
    }

    // The raw bits of a float or double.
    template <typename Real>
    Real bits() {
        unsigned char raw[sizeof(Real)] = {};
        for (unsigned char& b : raw) b = byte();
        Real value;
        std::memcpy(&value, raw, sizeof value);
        return value;
    }

  private:
    std::string_view text_;
};

}  // namespace quarlo::fuzz
