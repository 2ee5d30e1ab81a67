// A photo-like test picture: gradients with grain, the same pixels for the
// same seed.
#pragma once

#include <cstdint>

#include "platform/framework/Picture.h"

inline PictureRef GrainyPicture(int w, int h, uint32_t seed = 5) {
  auto p = Picture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int n = static_cast<int>(seed >> 27) - 16;
      p->scanLine(y)[x] =
          makePixel(clamp255(x * 2 + n), clamp255(y * 3 + n), clamp255(255 - x - y + n));
    }
  return p;
}
