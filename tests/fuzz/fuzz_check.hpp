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
