#include "platform/imagekit/TwoStripColor.h"

#include "platform/framework/ParallelRows.h"

namespace ImageKit {

void TwoStripColorInPlace(Picture& picture) {
  const int w = picture.Width();
  ParallelRows(picture.Height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      Pixel32* row = picture.scanLine(y);
      for (int x = 0; x < w; ++x) {
        const Pixel32 p = row[x];
        row[x] = makePixel(red(p), green(p), green(p));
      }
    }
  });
}

} // namespace ImageKit
