#pragma once

#include <array>
#include <string_view>

namespace quarlo {

// The lattice letters of the lattice-type list, in its order.
inline constexpr std::array<char, 7> kLatticeLetters = {'P', 'A', 'B', 'C', 'I', 'F', 'R'};

// The axis settings of the axis-setting list, in its order: how the typed
// axes relate to the standard setting of the space group.
inline constexpr std::array<std::string_view, 6> kAxisSettings = {"abc",  "ac-b", "bca",
                                                                  "ba-c", "cab",  "c-ba"};

inline constexpr bool isLatticeLetter(char letter) {
    for (const char known : kLatticeLetters)
        if (known == letter) return true;
    return false;
}

inline constexpr bool isAxisSetting(std::string_view code) {
    for (const std::string_view known : kAxisSettings)
        if (known == code) return true;
    return false;
}

}  // namespace quarlo
