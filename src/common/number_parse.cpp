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

// The leading number of `text`; `end` receives the position after it.
std::optional<double> scanNumber(std::string_view text, std::size_t& end) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // The mantissa, copied without its sign: std::from_chars takes no '+'.
    std::string number;
    bool sawPoint = false;
    bool sawDigit = false;
    // Order of magnitude of the mantissa (digits before the point from the
    // first nonzero one, or minus the zeros right after the point): tells
    // overflow from underflow when from_chars reports a range error.
    long magnitude = 0;
    bool sawNonzero = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            sawDigit = true;
            if (c != '0') sawNonzero = true;
            if (!sawPoint && sawNonzero) ++magnitude;
            if (sawPoint && !sawNonzero) --magnitude;
            number += c;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
            number += c;
        } else {
            break;
        }
    }
    if (!sawDigit) return std::nullopt;

    // An exponent belongs to the number only when digits follow the E.
    long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            expNegative = text[j] == '-';
            ++j;
        }
        if (j < n && isDigit(text[j])) {
            number += 'e';
            if (expNegative) number += '-';
            for (; j < n && isDigit(text[j]); ++j) {
                number += text[j];
                // Clamped: anything this large is out of range either way.
                if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
            }
            if (expNegative) exponent = -exponent;
            i = j;
        }
    }
    end = i;

    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on a range error.
        const bool overflow = sawNonzero && magnitude + exponent > 0;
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
