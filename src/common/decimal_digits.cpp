#include "common/decimal_digits.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>

namespace quarlo {

namespace {

__extension__ using Uint128 = unsigned __int128;

template <std::uint64_t Base, std::size_t Count>
constexpr std::array<std::uint64_t, Count> powersOf() {
    std::array<std::uint64_t, Count> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < Count; ++i) powers[i] = powers[i - 1] * Base;
    return powers;
}

// 10^0 to 10^19, the largest that fits 64 bits.
constexpr auto kPowersOf10 = powersOf<10, 20>();
// 5^0 to 5^22: 5^23 exceeds every 53-bit mantissa.
constexpr auto kPowersOf5 = powersOf<5, 23>();

// A finite non-negative double as mantissa x 2^exponent, the mantissa below 2^53.
struct Binary {
    std::uint64_t mantissa;
    int exponent;
};

Binary binaryOf(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) return {fraction, -1074};  // zero and the denormals
    return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// Whether magnitude = (n + 1/2) x 10^power for a whole n, so that rounding
// to a unit of 10^power meets an exact tie. With magnitude = m x 2^e, m odd,
// 2 magnitude / 10^power = m x 2^(e + 1 - power) / 5^power must be odd.
bool isHalfway(double magnitude, int power) {
    if (magnitude == 0) return false;
    Binary b = binaryOf(magnitude);
    const int zeros = std::countr_zero(b.mantissa);
    b.mantissa >>= zeros;
    b.exponent += zeros;
    if (b.exponent != power - 1) return false;
    if (power <= 0) return true;
    return power < static_cast<int>(kPowersOf5.size()) &&
           b.mantissa % kPowersOf5[static_cast<std::size_t>(power)] == 0;
}

// Adds one unit in the last digit of a decimal text, passing over the point.
void roundUpLastDigit(std::string& text) {
    for (std::size_t i = text.size(); i-- > 0;) {
        char& c = text[i];
        if (c == '.') continue;
        if (c != '9') {
            ++c;
            return;
        }
        c = '0';
    }
    text.insert(text.begin(), '1');
}

// Writes the first precision + 1 significant digits of `magnitude`
// (positive), correctly rounded with a tie to even, to `digits`; returns
// the decimal exponent of the first.
int scientificDigits(double magnitude, int precision, char* digits) {
    std::array<char, 32> text;  // "d.", 17 digits, "e-308"
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                      std::chars_format::scientific, precision);
    const char* p = text.data();
    for (; *p != 'e'; ++p) {
        if (*p != '.') *digits++ = *p;
    }
    ++p;
    const bool negative = *p++ == '-';
    int exponent = 0;
    std::from_chars(p, result.ptr, exponent);
    return negative ? -exponent : exponent;
}

}  // namespace

FixedDigits::FixedDigits(double magnitude, int decimals) {
    decimals = std::max(decimals, 0);
    if (!fromBinary(magnitude, decimals)) fromText(magnitude, decimals);
}

bool FixedDigits::isZero() const {
    return integer_.empty() &&
           std::all_of(fraction_.begin(), fraction_.end(), [](char c) { return c == '0'; });
}

// Below 2^64 and with at most 19 decimals the rounding is done on the binary
// value in integers: the whole part by a shift, the decimals as the
// fractional bits times 10^decimals, its remainder against half a unit.
bool FixedDigits::fromBinary(double magnitude, int decimals) {
    if (decimals > 19 || !(magnitude < 0x1p64)) return false;
    const Binary b = binaryOf(magnitude);
    const auto unit = kPowersOf10[static_cast<std::size_t>(decimals)];
    std::uint64_t whole = 0;
    std::uint64_t fraction = 0;
    if (b.exponent >= 0) {
        whole = b.mantissa << b.exponent;
    } else {
        const int shift = -b.exponent;  // fractional bits
        whole = shift < 64 ? b.mantissa >> shift : 0;
        const std::uint64_t rest =
            shift < 64 ? b.mantissa & ((std::uint64_t{1} << shift) - 1) : b.mantissa;
        // rest x 10^19 stays below 2^117: beyond 117 fractional bits the
        // decimals are less than half a unit and round to zero.
        if (shift <= 117) {
            const Uint128 scaled = Uint128{rest} * unit;
            fraction = static_cast<std::uint64_t>(scaled >> shift);
            const Uint128 remainder = scaled - (Uint128{fraction} << shift);
            if (remainder >= (Uint128{1} << (shift - 1))) ++fraction;
            if (fraction == unit) {
                fraction = 0;
                ++whole;
            }
        }
    }

    char* const first = small_.data();
    char* point = first;
    if (whole != 0) point = std::to_chars(first, first + 20, whole).ptr;
    if (decimals > 0) {
        // The decimals with their leading zeros: `fraction` is below 10^decimals.
        std::array<char, 20> text;
        char* const end = std::to_chars(text.data(), text.data() + text.size(), fraction).ptr;
        const auto zeros = decimals - static_cast<int>(end - text.data());
        std::copy(text.data(), end, std::fill_n(point, zeros, '0'));
    }
    integer_ = {first, static_cast<std::size_t>(point - first)};
    fraction_ = {point, static_cast<std::size_t>(decimals)};
    return true;
}

// Fixed notation is correctly rounded but sends a tie to even: a tie is
// written one place longer, where it is exact and ends in 5, and rounded up.
void FixedDigits::fromText(double magnitude, int decimals) {
    const bool halfway = isHalfway(magnitude, -decimals);
    const int precision = decimals + (halfway ? 1 : 0);
    large_ = std::make_unique<std::string>(static_cast<std::size_t>(precision) + 320, '\0');
    std::string& text = *large_;  // room for 309 integer digits and the point
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                      std::chars_format::fixed, precision);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    if (halfway) {
        text.pop_back();
        roundUpLastDigit(text);
    }
    const std::string_view digits = text;
    const std::size_t point = std::min(digits.find('.'), digits.size());
    integer_ = digits.substr(0, point);
    if (integer_ == "0") integer_ = {};
    fraction_ = point < digits.size() ? digits.substr(point + 1) : std::string_view{};
}

SignificantDigits::SignificantDigits(double magnitude, int count) {
    count = std::clamp(count, 1, 17);
    if (magnitude == 0) return;
    char* const first = buffer_.data();

    // A whole number of at most `count` digits is its integer conversion.
    if (magnitude < static_cast<double>(kPowersOf10[static_cast<std::size_t>(count)])) {
        const auto whole = static_cast<std::uint64_t>(magnitude);
        if (static_cast<double>(whole) == magnitude) {
            size_ = static_cast<std::size_t>(std::to_chars(first, first + 20, whole).ptr - first);
            exponent_ = static_cast<int>(size_) - 1;
            while (buffer_[size_ - 1] == '0') --size_;
            return;
        }
    }

    // One digit more than kept, correctly rounded: any digit but 5 shows
    // which way the kept digits round. A 5 is either the exact tie (up) or
    // a value on one side of it, which the conversion to `count` digits
    // rounds correctly.
    exponent_ = scientificDigits(magnitude, count, first);
    const char extra = buffer_[static_cast<std::size_t>(count)];
    bool up = extra > '5';
    if (extra == '5') {
        up = isHalfway(magnitude, exponent_ - count + 1);
        if (!up) exponent_ = scientificDigits(magnitude, count - 1, first);
    }
    size_ = static_cast<std::size_t>(count);
    if (up) {
        std::size_t i = size_;
        while (i > 0 && buffer_[i - 1] == '9') buffer_[--i] = '0';
        if (i == 0) {
            buffer_[0] = '1';
            ++exponent_;
        } else {
            ++buffer_[i - 1];
        }
    }
    while (buffer_[size_ - 1] == '0') --size_;
}

}  // namespace quarlo
