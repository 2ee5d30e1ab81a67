#include "plugins/imageops/zevevadozevaru18/OilPaintFilter.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/framework/ParallelRows.h"
#include "plugins/imageops/common/PictureOperation.h"
#include "plugins/imageops/common/PixelRules.h"

namespace {
constexpr int kProgressRows = 40;
} // namespace

PDObject OilPaintFilter(PDObject p, int32_t brushSize, int32_t smoothness, PDObject mask,
                        PDObject progress) {
  if (!p || brushSize < 1 || brushSize > 5 || smoothness < 10 || smoothness > 255)
    return nullptr;
  PictureOperation op(progress);
  if (!op.Begin(p))
    return nullptr;
  const int width = op.Width(), height = op.Height(), r = brushSize;
  if (width < 2 || height < 2)
    return nullptr;
  PictureOperation::MaskState maskState = op.LockMask(mask);
  if (maskState == PictureOperation::MaskState::Unfit ||
      maskState == PictureOperation::MaskState::Unlockable)
    return nullptr;
  const bool masked = maskState == PictureOperation::MaskState::Fits;

  // The brightness level of every source pixel, worked out once.
  std::vector<uint8_t> levels(static_cast<size_t>(width) * static_cast<size_t>(height));
  const double perLevel = smoothness / 255.0;
  ParallelRows(height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const Pixel32* s = op.source.Row(y);
      uint8_t* l = &levels[static_cast<size_t>(y) * static_cast<size_t>(width)];
      for (int x = 0; x < width; ++x) {
        int brightness = static_cast<int>(blue(s[x]) * 0.11 + red(s[x]) * 0.3 + green(s[x]) * 0.59);
        l[x] = static_cast<uint8_t>(static_cast<int>(brightness * perLevel));
      }
    }
  });

  RunRows(height, kProgressRows, op.progress, 0, height, [&](int begin, int end) {
    // The level table: a count and red, green and blue sums per level.
    uint8_t count[256] = {};
    uint32_t sumR[256], sumG[256], sumB[256];
    for (int y = begin; y < end; ++y) {
      const int y0 = std::max(0, y - r), y1 = std::min(height - 1, y + r);
      const Pixel32* s = op.source.Row(y);
      const Pixel32* m = masked ? op.mask.Row(y) : nullptr;
      Pixel32* d = op.result.Row(y);
      for (int x = 0; x < width; ++x) {
        const int x0 = std::max(0, x - r), x1 = std::min(width - 1, x + r);
        int best = 0, bestCount = 0;
        for (int wy = y0; wy <= y1; ++wy) {
          const uint8_t* l = &levels[static_cast<size_t>(wy) * static_cast<size_t>(width)];
          const Pixel32* w = op.source.Row(wy);
          for (int wx = x0; wx <= x1; ++wx) {
            const int level = l[wx];
            const Pixel32 q = w[wx];
            if (count[level]++ == 0) {
              sumR[level] = static_cast<uint32_t>(red(q));
              sumG[level] = static_cast<uint32_t>(green(q));
              sumB[level] = static_cast<uint32_t>(blue(q));
            } else {
              sumR[level] += static_cast<uint32_t>(red(q));
              sumG[level] += static_cast<uint32_t>(green(q));
              sumB[level] += static_cast<uint32_t>(blue(q));
            }
            // The most frequent level; of equally frequent ones the lowest.
            const int c = count[level];
            if (c > bestCount || (c == bestCount && level < best)) {
              best = level;
              bestCount = c;
            }
          }
        }
        for (int wy = y0; wy <= y1; ++wy) {
          const uint8_t* l = &levels[static_cast<size_t>(wy) * static_cast<size_t>(width)];
          for (int wx = x0; wx <= x1; ++wx)
            count[l[wx]] = 0;
        }
        const uint32_t n = static_cast<uint32_t>(bestCount);
        const Pixel32 effect =
            RGBBits(static_cast<int>(sumR[best] / n), static_cast<int>(sumG[best] / n),
                    static_cast<int>(sumB[best] / n));
        StoreRGB(d[x], m ? MaskBlend(effect, s[x], m[x]) : effect);
      }
    }
  });
  return op.Finish(height);
}
