#include "plugins/imageops/zevevadozevaru18/RedEyeReduction.h"

#include <algorithm>

#include "plugins/imageops/common/PictureOperation.h"
#include "plugins/imageops/common/PixelRules.h"

namespace {
constexpr int kProgressRows = 20;
} // namespace

PDObject RedEyeReduction(PDObject p, int32_t threshold, PDObject mask, PDObject progress) {
  if (threshold < -255 || threshold > 255 || !p || !mask)
    return nullptr;
  PictureOperation op(progress);
  if (!op.Begin(p))
    return nullptr;
  // The mask is read at the picture's own columns and rows, so it must cover them.
  if (!op.LockMask(mask))
    return nullptr;
  const int width = op.Width(), height = op.Height(), t = threshold;
  RunRows(height, kProgressRows, op.progress, 0, height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const Pixel32* s = op.source.Row(y);
      const Pixel32* m = op.mask.Row(y);
      Pixel32* d = op.result.Row(y);
      for (int x = 0; x < width; ++x) {
        int r = red(s[x]), g = green(s[x]), b = blue(s[x]);
        if (MaskRedBlack(m[x])) {
          int v = static_cast<int>(r * 0.5133333);
          int bb = static_cast<int>(b * 0.1933333);
          if (v >= g - t && v >= bb - t)
            r = std::min(255, static_cast<int>((g + bb) / 1.0266666));
        }
        StoreRGB(d[x], RGBBits(r, g, b));
      }
    }
  });
  return op.Finish(height);
}
