#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo {

// A small writer of compact JSON: values at full precision, keys as given.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(double number);
    JsonWriter& value(float number);
    JsonWriter& value(int number);
    JsonWriter& value(bool flag);
    JsonWriter& value(std::string_view text);
    JsonWriter& null();
    // A value, or null when there is none.
    JsonWriter& value(const std::optional<float>& number);
    // An array of numbers, such as indices [h,k,l].
    JsonWriter& numbers(std::initializer_list<int> list);
    JsonWriter& numbers(std::initializer_list<float> list);
    const std::string& text() const { return text_; }

private:
    void separate();
    std::string text_;
    std::vector<bool> firstInScope_;
    bool afterKey_ = false;
};

}  // namespace quarlo
