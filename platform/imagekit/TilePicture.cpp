#include "platform/imagekit/TilePicture.h"

#include <algorithm>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {

PictureRef TilePicture(const Picture& tile, int width, int height) {
  PictureRef out = NewKitPicture(width, height);
  const int tw = tile.Width(), th = tile.Height();
  ParallelRows(height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const Pixel32* in = tile.constScanLine(y % th);
      Pixel32* o = out->scanLine(y);
      for (int x = 0; x < width; x += tw)
        std::copy(in, in + std::min(tw, width - x), o + x);
    }
  });
  return out;
}

} // namespace ImageKit
