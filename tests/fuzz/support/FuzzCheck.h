#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the run with the target's name and what went wrong, so libFuzzer keeps the input.
inline void FuzzCheck(bool condition, const char* target, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "%s: %s\n", target, what);
        std::abort();
    }
}
