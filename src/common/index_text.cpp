/*
 * Builds index triple labels by appending each index's sign character, digits and trailing blank.
 */
#include "common/index_text.hpp"

#include <cstdlib>

namespace quarlo {
namespace {

void appendIndex(std::string& text, int value) {
    text += value < 0 ? '-' : ' ';
    // Widened first: the magnitude of INT_MIN fits a long long.
    text += std::to_string(std::abs(static_cast<long long>(value)));
    text += ' ';
}

}  // namespace

std::string indexTripleText(int a, int b, int c) {
    std::string text;
    appendIndex(text, a);
    appendIndex(text, b);
    appendIndex(text, c);
    return text;
}

}  // namespace quarlo
