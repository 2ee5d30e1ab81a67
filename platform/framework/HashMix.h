// A cheap, well-spread 32-bit integer hash: the noise that must come out the
// same at every render or every run is made from it. Header-only, so tools
// built outside the program can use it too.
#pragma once

#include <cstdint>

inline uint32_t HashMix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}
