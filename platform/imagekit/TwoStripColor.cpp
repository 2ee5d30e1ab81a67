#include "platform/imagekit/TwoStripColor.h"

#include "platform/framework/ParallelRows.h"

namespace ImageKit {

void TwoStripColorInPlace(Picture& picture) {
  const int w = picture.Width();
  uchar* const bits = picture.image().bits(); // detached here, before the workers
  const size_t stride = static_cast<size_t>(picture.image().bytesPerLine());
  ParallelRows(picture.Height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      Pixel32* row = reinterpret_cast<Pixel32*>(bits + static_cast<size_t>(y) * stride);
      for (int x = 0; x < w; ++x) {
        const Pixel32 p = row[x];
        row[x] = makePixel(red(p), green(p), green(p));
      }
    }
  });
}

} // namespace ImageKit
