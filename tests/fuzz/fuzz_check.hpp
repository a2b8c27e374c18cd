#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A property every input must keep; a broken one ends the run as a crash, so
// the fuzzer keeps the input and the corpus replay fails.
#define FUZZ_CHECK(condition, detail)                                                     \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "%s:%d: broken: %s\n  %s\n", __FILE__, __LINE__,          \
                         #condition, std::string(detail).c_str());                        \
            std::abort();                                                                 \
        }                                                                                 \
    } while (false)

#include <cmath>
#include <optional>

#include "common/number_parse.hpp"
#include "common/number_text.hpp"

namespace quarlo::fuzz {

// What holds when a float's 7-digit text is read back: not the same float
// (a 7-digit text cannot tell apart the floats near 1E+28 or 1E-38), but the
// float nearest the decimal the text shows, and that float's text reads back
// as itself (a second round trip is stable). `back` is what the program read;
// returns "" or what broke.
inline std::string floatRoundTripFault(const std::string& text, float back) {
    const float nearest = std::strtof(text.c_str(), nullptr);
    if (back != nearest && !(std::isnan(back) && std::isnan(nearest)))
        return text + " read as " + plainText(back) + ", not the nearest float " + plainText(nearest);
    const std::string again = plainText(back);
    const std::optional<double> reread = parseWholeNumber(again);
    if (!reread || plainText(static_cast<float>(*reread)) != again)
        return text + " -> " + again + " does not read back as itself";
    return {};
}

}  // namespace quarlo::fuzz
