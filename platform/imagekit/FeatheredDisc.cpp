#include "platform/imagekit/FeatheredDisc.h"

#include <cmath>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {

PictureRef FeatheredDisc(int width, int height, int left, int top, int diameter) {
  PictureRef out = NewKitPicture(width, height);
  if (diameter <= 0) {
    out->image().fill(makePixel(0, 0, 0));
    return out;
  }
  const double radius = diameter / 2.0, cx = left + radius, cy = top + radius;
  const double step = 255.0 / diameter;
  ParallelRows(height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      Pixel32* o = out->scanLine(y);
      const double dy = y + 0.5 - cy;
      for (int x = 0; x < width; ++x) {
        const double dx = x + 0.5 - cx;
        // Each ring is a one-pixel outline: the nearest ring to the pixel colours it.
        const double ring = std::round(std::sqrt(dx * dx + dy * dy) - radius);
        int g = 255;
        if (ring > diameter)
          g = 0;
        else if (ring >= 1)
          g = static_cast<int>(255 - step * ring);
        o[x] = makePixel(g, g, g);
      }
    }
  });
  return out;
}

} // namespace ImageKit
