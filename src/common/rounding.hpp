#pragma once

#include <cstdint>
#include <optional>

namespace quarlo {

// Nearest integer, a half to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double x);

// Conversions of a real to a 16- or 32-bit integer: rounded half to even.
// A value that does not fit (or NaN) gives no result.
std::optional<int16_t> toInt16(double x);
std::optional<int32_t> toInt32(double x);

// Largest integer not above x, when it fits a 32-bit integer.
std::optional<int32_t> floorToInt32(double x);

// Integer division and remainder truncating toward zero; the remainder takes
// the sign of the dividend. The divisor must not be 0.
constexpr int32_t truncDiv(int32_t a, int32_t b) { return a / b; }
constexpr int32_t truncMod(int32_t a, int32_t b) { return a % b; }

}  // namespace quarlo
