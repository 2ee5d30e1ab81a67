// The orientation tag's turns on a 3 by 2 fixture whose every pixel tells
// where it came from, for the tests of the code that turns images upright.
#pragma once

#include <utility>

#include "platform/framework/Picture.h"

namespace OrientationCases {

constexpr int kWidth = 3, kHeight = 2;

// The colour of source pixel (x, y): red x * 80 + 10, green y * 100 + 20, blue 200.
inline Pixel32 colourOf(int x, int y) {
  return makePixel(x * 80 + 10, y * 100 + 20, 200);
}

// The source pixel a colour came from.
inline std::pair<int, int> sourceOf(const Picture& p, int x, int y) {
  const Pixel32 px = p.constScanLine(y)[x];
  return {(red(px) - 10 + 40) / 80, (green(px) - 20 + 50) / 100};
}

struct Turn {
  int orientation;
  bool swapped; // the sides swap
  // Where source (x, y) lands in the upright picture.
  std::pair<int, int> (*land)(int x, int y);
};

inline constexpr Turn kTurns[] = {
    {2, false,
     [](int x, int y) {
       return std::pair{2 - x, y};
     }},
    {3, false,
     [](int x, int y) {
       return std::pair{2 - x, 1 - y};
     }},
    {4, false,
     [](int x, int y) {
       return std::pair{x, 1 - y};
     }},
    {5, true,
     [](int x, int y) {
       return std::pair{y, x};
     }},
    {6, true,
     [](int x, int y) {
       return std::pair{1 - y, x};
     }},
    {7, true,
     [](int x, int y) {
       return std::pair{1 - y, 2 - x};
     }},
    {8, true,
     [](int x, int y) {
       return std::pair{y, 2 - x};
     }},
};

// Every source pixel of the fixture where the turn puts it.
inline bool landsRight(const Picture& upright, const Turn& t) {
  if (upright.Width() != (t.swapped ? kHeight : kWidth) ||
      upright.Height() != (t.swapped ? kWidth : kHeight))
    return false;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      auto [lx, ly] = t.land(x, y);
      if (sourceOf(upright, lx, ly) != std::pair(x, y))
        return false;
    }
  return true;
}

} // namespace OrientationCases
