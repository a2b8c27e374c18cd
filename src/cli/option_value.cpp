/*
 * Parses an option's or a positional's text into numbers shaped by a declared form. The form and
 * the text are both split at ',' and '/', and their separators must match exactly. Each field must
 * be one finite number in C form, whole for the Whole kind, and must lie in the declared range
 * narrowed to what the kind can hold. Every error names the option and quotes the given text. Text
 * and Flag kinds keep only the text.
 */
#include "cli/option_value.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace quarlo {
namespace {

// A text cut at every ',' and '/', with the separators in their order.
struct Fields {
    std::vector<std::string_view> parts;
    std::string separators;
};

Fields splitFields(std::string_view text) {
    Fields fields;
    std::size_t start = 0;
    // The loop runs to size() inclusive so the last field is pushed: "1,2/3" gives parts
    // {"1","2","3"} and separators ",/", and an empty text gives one empty part.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',' && text[i] != '/') continue;
        fields.parts.push_back(text.substr(start, i - start));
        if (i < text.size()) fields.separators += text[i];
        start = i + 1;
    }
    return fields;
}

// The whole text as one finite number in C form (a leading '+' allowed).
std::optional<double> strictNumber(std::string_view text) {
    // from_chars rejects a '+', so it is stripped; "+-1" keeps its '+' and fails instead of
    // turning into -1, and a lone "+" fails too.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole field must be consumed, so "1x" and "" fail; out-of-range input fails through ec,
    // and inf or nan are refused by isfinite.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The declared range narrowed to what the kind can hold.
ValueRange kindRange(ValueKind kind, ValueRange range) {
    double low = std::numeric_limits<double>::lowest(), high = std::numeric_limits<double>::max();
    if (kind == ValueKind::Single) {
        low = std::numeric_limits<float>::lowest();
        high = std::numeric_limits<float>::max();
    } else if (kind == ValueKind::Whole) {
        low = std::numeric_limits<int32_t>::min();
        high = std::numeric_limits<int32_t>::max();
    }
    // For Whole with the range {1, 32767} the range stays as declared; with an unbounded range it
    // becomes the int32_t limits.
    return {std::max(range.min, low), std::min(range.max, high)};
}

std::string boundText(double bound, ValueKind kind) {
    char buffer[64];
    std::to_chars_result result{};
    // A bound prints in its kind's form, so it reads like the values that kind accepts.
    if (kind == ValueKind::Whole)
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(bound));
    else if (kind == ValueKind::Single)
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(bound));
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, bound);
    return std::string(buffer, result.ptr);
}

std::string expectation(ValueKind kind, std::string_view form, std::size_t fieldCount) {
    const bool whole = kind == ValueKind::Whole;
    // One field yields "a whole number"; several yield the form, such as "N1,N2 (whole numbers)".
    if (fieldCount == 1) return whole ? "a whole number" : "a number";
    return std::string(form) + (whole ? " (whole numbers)" : " (numbers)");
}

}  // namespace

Hkl ParsedValue::hkl(std::size_t first) const {
    // Three consecutive whole fields from `first`, each cast to int16_t.
    return {static_cast<int16_t>(whole(first)), static_cast<int16_t>(whole(first + 1)),
            static_cast<int16_t>(whole(first + 2))};
}

std::array<float, 3> ParsedValue::singles3(std::size_t first) const {
    return {single(first), single(first + 1), single(first + 2)};
}

ParsedValue parseValue(std::string_view text, ValueKind kind, std::string_view form,
                       ValueRange range, std::string_view name) {
    // The text is kept for every kind; for Text and Flag the number list stays empty.
    ParsedValue value{std::string(text), {}};
    if (kind == ValueKind::Text || kind == ValueKind::Flag) return value;

    const Fields expected = splitFields(form);
    const Fields given = splitFields(text);
    const std::string got = ", got '" + std::string(text) + "'";
    const std::string wrong =
        std::string(name) + ": expected " + expectation(kind, form, expected.parts.size()) + got;
    // A wrong count or a wrong separator both show up here: form "N1,N2" with text "3" compares ""
    // against ",".
    if (given.separators != expected.separators) throw CommandError(wrong);

    const ValueRange bounds = kindRange(kind, range);
    for (std::size_t i = 0; i < given.parts.size(); ++i) {
        const std::optional<double> number = strictNumber(given.parts[i]);
        // A Whole field must equal its floor, so "2.5" fails while "2.0" and "1e3" pass as 2 and
        // 1000.
        if (!number || (kind == ValueKind::Whole && *number != std::floor(*number)))
            throw CommandError(wrong);
        // The range is checked on the real, before it becomes a float or an integer.
        const bool low = *number < bounds.min, high = *number > bounds.max;
        if (low || high) {
            // The field's name is named only for forms of several fields, as in "--interval: N2
            // must be at least 1, got '1,0'".
            const std::string field =
                expected.parts.size() == 1 ? "" : std::string(expected.parts[i]) + " ";
            throw CommandError(std::string(name) + ": " + field + "must be at " +
                               (high ? "most " + boundText(bounds.max, kind)
                                     : "least " + boundText(bounds.min, kind)) +
                               got);
        }
        // Each field is stored as the double that was checked.
        value.numbers.push_back(*number);
    }
    return value;
}

}  // namespace quarlo
