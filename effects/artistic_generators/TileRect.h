// A rectangle of whole pixels, top-left coordinates: the plain geometry the
// generator modules lay out before they draw it.
#pragma once

#include <cstdint>

struct TileRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;

  bool Empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const TileRect&, const TileRect&) = default;
};
