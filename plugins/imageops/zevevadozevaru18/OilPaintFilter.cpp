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
  if (!op.LockMask(mask))
    return nullptr;
  const bool masked = op.Masked();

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
    // The level table of the window: a count and red, green and blue sums per
    // level. The window slides along the row, a column in and a column out.
    uint8_t count[256];
    uint32_t sumR[256], sumG[256], sumB[256];
    int best = 0, bestCount = 0;
    bool rescan = false;
    int y0 = 0, y1 = 0;
    auto level = [&](int x, int y) {
      return levels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    };
    auto addColumn = [&](int x) {
      for (int wy = y0; wy <= y1; ++wy) {
        const int l = level(x, wy);
        const Pixel32 q = op.source.Row(wy)[x];
        if (count[l]++ == 0) {
          sumR[l] = static_cast<uint32_t>(red(q));
          sumG[l] = static_cast<uint32_t>(green(q));
          sumB[l] = static_cast<uint32_t>(blue(q));
        } else {
          sumR[l] += static_cast<uint32_t>(red(q));
          sumG[l] += static_cast<uint32_t>(green(q));
          sumB[l] += static_cast<uint32_t>(blue(q));
        }
        // The most frequent level; of equally frequent ones the lowest.
        if (count[l] > bestCount || (count[l] == bestCount && l < best)) {
          best = l;
          bestCount = count[l];
        }
      }
    };
    auto removeColumn = [&](int x) {
      for (int wy = y0; wy <= y1; ++wy) {
        const int l = level(x, wy);
        const Pixel32 q = op.source.Row(wy)[x];
        --count[l];
        sumR[l] -= static_cast<uint32_t>(red(q));
        sumG[l] -= static_cast<uint32_t>(green(q));
        sumB[l] -= static_cast<uint32_t>(blue(q));
        rescan |= l == best;
      }
    };
    for (int y = begin; y < end; ++y) {
      y0 = std::max(0, y - r);
      y1 = std::min(height - 1, y + r);
      std::fill(count, count + smoothness + 1, uint8_t{0});
      best = bestCount = 0;
      for (int x = 0; x <= std::min(width - 1, r); ++x)
        addColumn(x);
      const Pixel32* s = op.source.Row(y);
      const Pixel32* m = masked ? op.mask.Row(y) : nullptr;
      Pixel32* d = op.result.Row(y);
      for (int x = 0; x < width; ++x) {
        if (x > 0) {
          rescan = false;
          if (x - r - 1 >= 0)
            removeColumn(x - r - 1);
          if (x + r < width)
            addColumn(x + r);
          if (rescan) {
            bestCount = 0;
            for (int l = 0; l <= smoothness; ++l)
              if (count[l] > bestCount) {
                best = l;
                bestCount = count[l];
              }
          }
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
