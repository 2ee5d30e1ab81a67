#include "plugins/imageops/zevevadozevaru22/Wave.h"

#include <cmath>
#include <vector>

#include "plugins/imageops/common/PictureOperation.h"
#include "plugins/imageops/common/PixelRules.h"

namespace {

constexpr int kProgressRows = 40;
constexpr double kStep = 2 * M_PI / 128;

// The row or column a shifted position falls on (toward zero), or -1 outside 0..count-1.
inline int sampleAt(double position, int count) {
  return position > -1 && position < count ? static_cast<int>(position) : -1;
}

} // namespace

PDObject Wave(PDObject src, double waves, PDColor backColor, PDObject mask, PDObject progress) {
  const Pixel32 back = backColor & kRGBBits;
  PictureOperation op(progress);
  if (!src || !op.Begin(src, true, 32))
    return nullptr;
  if (!op.LockMask(mask))
    return nullptr;
  const bool masked = op.Masked();
  const int width = op.Width(), height = op.Height();
  std::vector<double> columnShift(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x)
    columnShift[static_cast<size_t>(x)] = waves * std::cos(x * kStep);

  RunRows(height, kProgressRows, op.progress, 0, height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const double rowShift = waves * std::sin(y * kStep);
      const Pixel32* s = op.source.Row(y);
      const Pixel32* m = masked ? op.mask.Row(y) : nullptr;
      Pixel32* d = op.result.Row(y);
      for (int x = 0; x < width; ++x) {
        const int sy = sampleAt(y + columnShift[static_cast<size_t>(x)], height);
        const int sx = sampleAt(x + rowShift, width);
        const Pixel32 e = sy >= 0 && sx >= 0 ? op.source.Row(sy)[sx] : back;
        StoreRGB(d[x], m ? MaskBlend(e, s[x], m[x]) : e);
      }
    }
  });
  return op.Finish(height);
}
