// The photo-like input of the benchmarks: smooth gradients with some grain,
// the same pixels at every run.
#pragma once

#include "platform/framework/Picture.h"

inline PictureRef BenchPhoto(int w, int h) {
  auto p = Picture::Create(w, h);
  uint32_t s = 7;
  for (int y = 0; y < h; ++y) {
    Pixel32* row = p->scanLine(y);
    for (int x = 0; x < w; ++x) {
      s = s * 1664525u + 1013904223u;
      const int grain = static_cast<int>(s >> 28) - 8;
      row[x] = makePixel(clamp255(x * 255 / w + grain), clamp255(y * 255 / h + grain),
                         clamp255(((x + y) / 40) % 256 + grain));
    }
  }
  return p;
}
