#pragma once

#include <cstdio>
#include <cstdlib>

// Aborts, so that the fuzzer keeps the input, when a reader breaks one of its promises.
inline void require(bool condition, const char* promise) {
    if (condition) return;
    std::fprintf(stderr, "promise broken: %s\n", promise);
    std::abort();
}
