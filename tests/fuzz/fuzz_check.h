#pragma once

#include <cstdio>
#include <cstdlib>

// A property the reader promises, checked on every input: a broken one aborts, which libFuzzer
// reports as a crash and keeps the input that broke it.
#define FUZZ_CHECK(condition)                                                                 \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (false)
