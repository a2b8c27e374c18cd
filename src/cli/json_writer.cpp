/*
 * Builds compact JSON into one string as calls arrive. firstInScope_ holds one entry per open
 * object or array; the entry turns false once its scope has a member, so separate writes a comma
 * before every value but the first. afterKey_ lets the value after a key follow its colon with no
 * comma. Callers must balance each begin with its end and follow each key with one value; the end
 * calls pop without checking.
 */
#include "cli/json_writer.hpp"

#include <charconv>
#include <cmath>

namespace quarlo {
namespace {

template <typename T>
std::string shortest(T number) {
    if (!std::isfinite(number)) return "null";  // JSON has no infinity or NaN
    // Sixty-four characters hold the shortest form of any float or double.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

}  // namespace

void JsonWriter::separate() {
    // After a key the flag is cleared and no comma is written; at the top level the stack is empty
    // and no comma is ever written.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!firstInScope_.empty()) {
        // In [1,2] the first value finds true, writes no comma and sets false; the second finds
        // false and writes ','.
        if (!firstInScope_.back()) text_ += ',';
        firstInScope_.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    text_ += '{';
    firstInScope_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    // No separator comes before a closing bracket; popping also drops the scope's first-member
    // state so the enclosing scope carries on.
    text_ += '}';
    firstInScope_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    text_ += '[';
    firstInScope_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    text_ += ']';
    firstInScope_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    // Written through value(string_view), the key is escaped and comma-separated like any string;
    // afterKey_ then keeps the following value from adding another comma.
    value(name);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    separate();
    text_ += shortest(number);
    return *this;
}

JsonWriter& JsonWriter::value(float number) {
    separate();
    text_ += shortest(number);
    return *this;
}

JsonWriter& JsonWriter::value(int number) {
    separate();
    // Integers are written exactly, with no float rounding.
    text_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    separate();
    text_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    text_ += '"';
    // Quote, backslash and control characters below 0x20 are escaped; every other byte, UTF-8
    // included, is copied unchanged.
    for (char c : text) {
        switch (c) {
            case '"': text_ += "\\\""; break;
            case '\\': text_ += "\\\\"; break;
            case '\n': text_ += "\\n"; break;
            case '\r': text_ += "\\r"; break;
            case '\t': text_ += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    text_ += "\\u00";
                    text_ += hex[(c >> 4) & 0xf];
                    text_ += hex[c & 0xf];
                } else {
                    text_ += c;
                }
        }
    }
    text_ += '"';
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    text_ += "null";
    return *this;
}

JsonWriter& JsonWriter::value(const std::optional<float>& number) {
    // An empty optional writes null; a held value that is not finite also becomes null through
    // shortest.
    return number ? value(*number) : null();
}

JsonWriter& JsonWriter::numbers(std::initializer_list<int> list) {
    // After a key, beginArray's separate consumes afterKey_, so the array is the key's value.
    beginArray();
    for (const int number : list) value(number);
    return endArray();
}

JsonWriter& JsonWriter::numbers(std::initializer_list<float> list) {
    beginArray();
    for (const float number : list) value(number);
    return endArray();
}

}  // namespace quarlo
