#include "common/number_parse.hpp"

#include <charconv>
#include <cstddef>
#include <limits>
#include <string>

#include "common/single_precision.hpp"

namespace quarlo {

float parseSingle(std::string_view text) {
    return toSingle(parseNumber(text));
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits and point of a number, without its sign (std::from_chars takes
// no '+'), with what tells an overflow from an underflow when from_chars
// reports a range error.
struct Mantissa {
    std::string text;
    bool sawDigit = false;
    bool sawNonzero = false;
    // Order of magnitude: digits before the point from the first nonzero
    // one, or minus the zeros right after the point.
    long magnitude = 0;
};

Mantissa scanMantissa(std::string_view text, std::size_t& i) {
    Mantissa m;
    bool sawPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            m.sawDigit = true;
            if (c != '0') m.sawNonzero = true;
            if (!sawPoint && m.sawNonzero) ++m.magnitude;
            if (sawPoint && !m.sawNonzero) --m.magnitude;
            m.text += c;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
            m.text += c;
        } else {
            break;
        }
    }
    return m;
}

// An exponent at `i` ("E-5"), appended to `number`; it belongs to the number
// only when digits follow the E, and `i` then moves past it. Returns its
// value, clamped: anything this large is out of range either way.
long scanExponent(std::string_view text, std::size_t& i, std::string& number) {
    const std::size_t n = text.size();
    if (i >= n || (text[i] != 'E' && text[i] != 'e')) return 0;
    std::size_t j = i + 1;
    bool negative = false;
    if (j < n && (text[j] == '+' || text[j] == '-')) {
        negative = text[j] == '-';
        ++j;
    }
    if (j >= n || !isDigit(text[j])) return 0;
    number += 'e';
    if (negative) number += '-';
    long exponent = 0;
    for (; j < n && isDigit(text[j]); ++j) {
        number += text[j];
        if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
    }
    i = j;
    return negative ? -exponent : exponent;
}

// The leading number of `text`; `end` receives the position after it.
std::optional<double> scanNumber(std::string_view text, std::size_t& end) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    Mantissa m = scanMantissa(text, i);
    if (!m.sawDigit) return std::nullopt;
    const long exponent = scanExponent(text, i, m.text);
    end = i;

    double value = 0.0;
    const auto result = std::from_chars(m.text.data(), m.text.data() + m.text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on a range error.
        const bool overflow = m.sawNonzero && m.magnitude + exponent > 0;
        value = overflow ? std::numeric_limits<double>::infinity() : 0.0;
    }
    // No negative zero: "-0" must not come back as "-0" text elsewhere.
    if (value == 0.0) return 0.0;
    return negative ? -value : value;
}

}  // namespace

std::optional<double> parseLeadingNumber(std::string_view text) {
    std::size_t end = 0;
    return scanNumber(text, end);
}

std::optional<double> parseWholeNumber(std::string_view text) {
    std::size_t end = 0;
    const std::optional<double> value = scanNumber(text, end);
    if (!value) return std::nullopt;
    for (; end < text.size(); ++end)
        if (text[end] != ' ' && text[end] != '\t') return std::nullopt;
    return value;
}

double parseNumber(std::string_view text) { return parseLeadingNumber(text).value_or(0.0); }

}  // namespace quarlo
