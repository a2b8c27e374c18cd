#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace quarlo {

// The decimal digits of a non-negative finite value, rounded half away from
// zero on its exact binary value (a value exactly halfway goes up). These
// are the digits behind the masks and the plain number texts.

// |value| rounded to `decimals` places after the point.
class FixedDigits {
  public:
    FixedDigits(double magnitude, int decimals);
    FixedDigits(const FixedDigits&) = delete;
    FixedDigits& operator=(const FixedDigits&) = delete;

    // The integer digits without leading zeros: empty for a value below 1.
    std::string_view integer() const { return integer_; }
    // Exactly `decimals` digits.
    std::string_view fraction() const { return fraction_; }
    // Whether every digit is 0 (the value rounds to zero).
    bool isZero() const;

  private:
    bool fromBinary(double magnitude, int decimals);
    void fromText(double magnitude, int decimals);

    // 20 integer digits and 19 decimals at most on the direct path; longer
    // texts (beyond 2^64, more than 19 decimals) live in large_.
    std::array<char, 40> small_;
    std::unique_ptr<std::string> large_;
    std::string_view integer_;
    std::string_view fraction_;
};

// |value| rounded to `count` significant digits (1 to 17), as
// d1.d2d3... x 10^exponent with trailing zeros dropped; zero has no digits.
class SignificantDigits {
  public:
    SignificantDigits(double magnitude, int count);
    SignificantDigits(const SignificantDigits&) = delete;
    SignificantDigits& operator=(const SignificantDigits&) = delete;

    std::string_view digits() const { return {buffer_.data(), size_}; }
    int exponent() const { return exponent_; }

  private:
    std::array<char, 32> buffer_;
    std::size_t size_ = 0;
    int exponent_ = 0;
};

}  // namespace quarlo
