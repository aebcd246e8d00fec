#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

// What a fuzz target holds true for every input: a broken promise stops the run with the reason, so
// libFuzzer keeps the input and the replay test fails.
#define FUZZ_CHECK(condition, what)                                                                          \
    do                                                                                                       \
    {                                                                                                        \
        if (!(condition))                                                                                    \
        {                                                                                                    \
            std::fprintf(stderr, "%s:%d: %s: %s\n", __FILE__, __LINE__, #condition,                          \
                         std::string(what).c_str());                                                         \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
