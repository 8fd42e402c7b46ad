#pragma once

#include <cstdio>
#include <cstdlib>

/// A property of the code under fuzzing: a broken one aborts, so libFuzzer keeps the input.
inline void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}
