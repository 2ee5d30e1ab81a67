#include "platform/imagekit/FadingRings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitKernels.h"

namespace ImageKit {

namespace {

// floor(sqrt(q) / 2): q is four times a squared distance, so this is the
// whole part of the distance, corrected for the square root's rounding.
inline int64_t halfRoot(int64_t q) {
  auto f = static_cast<int64_t>(std::sqrt(static_cast<double>(q)) / 2.0);
  while (f > 0 && 4 * f * f > q)
    --f;
  while (4 * (f + 1) * (f + 1) <= q)
    ++f;
  return f;
}

} // namespace

GreyMask FadingRingsMask(int width, int height, int cx, int cy, int inner, int outer) {
  // The rings are the same on both sides of the centre, which the mask keeps once.
  GreyMask mask(width, height, cx, cy);
  const int w = mask.Width(), h = mask.Height();
  // Distances in half pixels: a pixel centre lies (2x + 1 - 2cx) / 2 from cx.
  auto twice = [](int p, int c) {
    return 2 * static_cast<int64_t>(p) + 1 - 2 * static_cast<int64_t>(c);
  };
  int64_t far = 0;
  for (int64_t dx : {twice(0, cx), twice(w - 1, cx)})
    for (int64_t dy : {twice(0, cy), twice(h - 1, cy)})
      far = std::max(far, dx * dx + dy * dy);
  // Rings that can hold a pixel: 1 to last. Greys per ring, from the given radii.
  const int64_t last = halfRoot(far) + 1;
  const double lo = inner, hi = outer;
  const double step = hi > lo ? 255.0 / (hi - lo) : 0.0;
  std::vector<uint8_t> greys(static_cast<size_t>(last + 1), 0);
  for (int64_t i = 1; i <= last; ++i) {
    const double ring = static_cast<double>(i);
    if (ring < lo)
      greys[static_cast<size_t>(i)] = 255;
    else if (ring <= hi)
      greys[static_cast<size_t>(i)] =
          static_cast<uint8_t>(ring == lo ? 255 : static_cast<int>(255 - step * (ring - lo)));
  }
  // Inside the disc: 4 d^2 below 4 inner^2, with inner limited to what can matter.
  const int64_t disc = std::clamp<int64_t>(inner, 0, last + 1);
  const int64_t discQ = 4 * disc * disc;
  ParallelRows(mask.StoredHeight(), [&](int begin, int end) {
    for (int r = begin; r < end; ++r) {
      uint8_t* row = mask.Stored(r);
      const int64_t dy = twice(mask.StoredY(r), cy);
      for (int i = 0; i < mask.StoredWidth(); ++i) {
        const int64_t dx = twice(mask.StoredX(i), cx);
        const int64_t q = dx * dx + dy * dy;
        row[i] = q < discQ ? 255 : greys[static_cast<size_t>(halfRoot(q) + 1)];
      }
    }
  });
  return mask;
}

} // namespace ImageKit
