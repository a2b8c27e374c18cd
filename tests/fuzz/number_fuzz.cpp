// The lenient number parser and every number-text form. The input is read as
// a number the way a box reads it; its first bytes are also taken as the bits
// of a double and a float, so that every value (subnormals, the largest,
// infinities, NaN) meets the text forms. A text form must read back within
// its 7 (float) or 15 (double) significant digits, and a masked value within
// half a unit of its last decimal. A float's text reads back as the float
// nearest its decimal, which need not be the float written.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "common/number_parse.hpp"
#include "common/number_text.hpp"
#include "fuzz_check.hpp"
#include "fuzz_input.hpp"

namespace quarlo::fuzz {
namespace {

// The masks the windows show numbers through.
constexpr std::string_view kMasks[] = {"##0.####", "####.###", "######.##", "###.##",  "##0.##",
                                       "##0.###",  "##0.#####", "#0.###",   "#0.####", "0.###",
                                       "0",        "#",         "000.000"};

// The largest double whose 15-digit text still reads back as a finite number.
constexpr double kLargestSavable = 1.797693134862315e308;

int significantDigits(std::string_view text) {
    int digits = 0;
    bool leading = true;
    for (const char c : text.substr(0, text.find('E'))) {
        if (c < '0' || c > '9') continue;
        if (c != '0') leading = false;
        if (!leading) ++digits;
    }
    return digits;
}

std::string show(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

void checkNonFinite(double value, const std::string& text) {
    FUZZ_CHECK(text == (std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf"), text);
}

// Plain and spaced text of a double read back within 15 significant digits.
void checkDouble(double value) {
    const std::string plain = plainText(value);
    const std::string spaced = spacedText(value);
    if (!std::isfinite(value)) {
        checkNonFinite(value, plain);
        return;
    }
    FUZZ_CHECK(significantDigits(plain) <= 15, plain);
    const std::optional<double> back = parseWholeNumber(plain);
    FUZZ_CHECK(back.has_value(), plain);
    if (std::isinf(*back)) {
        // Rounded to 15 digits, the largest values pass the largest double.
        FUZZ_CHECK(std::fabs(value) > kLargestSavable, show(value) + " -> " + plain);
    } else {
        FUZZ_CHECK(plainText(*back) == plain, show(value) + " -> " + plain);
        // Half a unit of the 15th digit, and the rounding of the read.
        FUZZ_CHECK(std::fabs(*back - value) <=
                       (5e-15 + std::numeric_limits<double>::epsilon()) * std::fabs(value) +
                           std::numeric_limits<double>::denorm_min(),
                   show(value) + " -> " + plain);
    }
    const std::optional<double> spacedBack = parseWholeNumber(spaced);
    FUZZ_CHECK(spacedBack.has_value() && (*spacedBack == *back), plain + " / " + spaced);
    FUZZ_CHECK(spaced.starts_with(' ') || spaced.starts_with('-'), spaced);
}

// The same for a float within 7 digits.
void checkFloat(float value) {
    const std::string plain = plainText(value);
    if (!std::isfinite(value)) {
        checkNonFinite(value, plain);
        return;
    }
    FUZZ_CHECK(significantDigits(plain) <= 7, plain);
    const std::optional<double> back = parseWholeNumber(plain);
    FUZZ_CHECK(back && std::fabs(*back) <= std::numeric_limits<float>::max(), plain);
    const auto backFloat = static_cast<float>(*back);
    const std::string fault = floatRoundTripFault(plain, backFloat);
    FUZZ_CHECK(fault.empty(), show(value) + ": " + fault);
    FUZZ_CHECK(std::fabs(backFloat - value) <=
                   (5e-7 + std::numeric_limits<float>::epsilon()) * std::fabs(value) +
                       std::numeric_limits<float>::denorm_min(),
               show(value) + " -> " + plain);
    const std::optional<double> spacedBack = parseWholeNumber(spacedText(value));
    FUZZ_CHECK(spacedBack && *spacedBack == *back, plain);
}

// A masked value reads back within half a unit of the mask's last decimal
// (and the rounding error of reading a long text); no "-0".
void checkMasks(double value) {
    for (const std::string_view mask : kMasks) {
        const std::string text = formatMask(value, mask);
        if (!std::isfinite(value)) {
            checkNonFinite(value, text);
            continue;
        }
        // A mask of '#' alone shows a zero as its point alone (or nothing).
        const bool noDigits = text.find_first_of("0123456789") == std::string::npos;
        FUZZ_CHECK(!noDigits || text == "." || text.empty(), std::string(mask) + ": " + text);
        const std::optional<double> back = noDigits ? 0.0 : parseWholeNumber(text);
        FUZZ_CHECK(back.has_value(), std::string(mask) + ": " + text);
        const std::size_t point = mask.find('.');
        const int decimals =
            point == std::string_view::npos ? 0 : static_cast<int>(mask.size() - point - 1);
        const double tolerance = 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) +
                                 4 * std::numeric_limits<double>::epsilon() * std::fabs(value);
        FUZZ_CHECK(std::fabs(*back - value) <= tolerance || std::isinf(*back),
                   show(value) + " " + std::string(mask) + ": " + text);
        FUZZ_CHECK(!(text.starts_with('-') && *back == 0), text);
    }
}

}  // namespace
}  // namespace quarlo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quarlo;
    using namespace quarlo::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The three readings agree; no NaN and no negative zero come out.
    const std::optional<double> leading = parseLeadingNumber(text);
    const std::optional<double> whole = parseWholeNumber(text);
    const double number = parseNumber(text);
    FUZZ_CHECK(number == leading.value_or(0.0), show(number));
    FUZZ_CHECK(!whole || (leading && *whole == *leading), show(number));
    FUZZ_CHECK(!std::isnan(number), "NaN read");
    FUZZ_CHECK(!(number == 0 && std::signbit(number)), "-0 read");

    FuzzInput input(data, size);
    const auto bitsDouble = input.bits<double>();
    FuzzInput again(data, size);
    const auto bitsFloat = again.bits<float>();
    for (const double value : {number, bitsDouble, static_cast<double>(bitsFloat)}) {
        checkDouble(value);
        checkMasks(value);
        if (std::fabs(value) <= std::numeric_limits<float>::max() || !std::isfinite(value))
            checkFloat(static_cast<float>(value));
    }

    // Any text as a mask, and any field: no fault, and the field's length.
    (void)formatMask(number, text);
    (void)formatMask(bitsDouble, text.substr(std::min<std::size_t>(size, 8)));
    const int spaces = static_cast<int8_t>(size > 0 ? data[0] : 0);
    const int width = static_cast<int8_t>(size > 1 ? data[1] : 0);
    const std::string field = rightAligned(text, spaces, width);
    const std::size_t full = static_cast<std::size_t>(std::max(spaces, 0)) + text.size();
    FUZZ_CHECK(field.size() == std::min(full, static_cast<std::size_t>(std::max(width, 0))),
               field);
    return 0;
}
