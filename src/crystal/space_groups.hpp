#pragma once

#include <cstdint>
#include <string_view>

namespace quarlo {

struct MainState;

inline constexpr int kSpaceGroupCount = 230;

// Short Hermann-Mauguin symbol of space group n (1 to 230), "" outside.
std::string_view spaceGroupSymbol(int n);

// Crystal-system name of space group n: "TRIC", "MONO", "ORTHO", "TETRA",
// "TRIGO", "HEXA" or "CUBIC"; "" outside 1 to 230.
std::string_view crystalSystem(int n);

// Fills SGSymbol and SGSystem of the state for every number 1 to 230.
void SGTableInit(MainState& state);

inline bool isSpaceGroupNumber(int n) { return n >= 1 && n <= kSpaceGroupCount; }

}  // namespace quarlo
