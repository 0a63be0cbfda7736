#pragma once
// A property a fuzz target checks: a failure prints what broke and aborts, which libFuzzer and
// the replay test both report as a finding.

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond, what)                                                           \
    do {                                                                                 \
        if (!(cond)) {                                                                   \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                                \
        }                                                                                \
    } while (0)
