#include "plugins/imageops/zevevadozevaru7/Diffuse.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/framework/ParallelRows.h"
#include "platform/framework/RandomSource.h"
#include "plugins/imageops/common/PictureOperation.h"
#include "plugins/imageops/common/PixelRules.h"

namespace {

constexpr int kProgressRows = 20;

// The i-th number in [0, 1) of the sequence a key names: a counter hashed,
// so that every pixel has its own draws however the work is split.
inline double unitAt(uint64_t key, uint64_t i) {
  uint64_t z = key + (i + 1) * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

inline int clampTo(int64_t v, int last) {
  return v < 0 ? 0 : (v > last ? last : static_cast<int>(v));
}

inline Pixel32 average(Pixel32 a, Pixel32 b) {
  return RGBBits((red(a) + red(b)) >> 1, (green(a) + green(b)) >> 1, (blue(a) + blue(b)) >> 1);
}

} // namespace

PDObject Diffuse(PDObject src, int32_t radius, PDBoolean blur, PDObject mask, PDObject progress) {
  if (radius <= 0 || !src)
    return nullptr;
  PictureOperation op(progress);
  if (!op.Begin(src))
    return nullptr;
  const int width = op.Width(), height = op.Height();
  ParallelRows(height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const Pixel32* s = op.source.Row(y);
      Pixel32* d = op.result.Row(y);
      for (int x = 0; x < width; ++x)
        StoreRGB(d[x], s[x]);
    }
  });
  if (!op.LockMask(mask))
    return op.Finish(height); // the plain copy
  const bool masked = op.Masked();

  SeedRandomFromClock();
  const uint64_t key = (static_cast<uint64_t>(SharedRandom().Rand()) << 31) ^
                       static_cast<uint64_t>(SharedRandom().Rand());
  const int64_t span = 2 * static_cast<int64_t>(radius) + 1;
  // The partners of a band of rows are drawn first, in parallel (each draw is
  // its pixel's own), so that the swaps can fetch the partners' memory ahead
  // of use.
  constexpr int kAhead = 16, kBand = 32;
  std::vector<Pixel32*> partners(static_cast<size_t>(width) * kBand);
  // In row order, in place: a pixel moved earlier may be picked again.
  for (int band = 0; band < height; band += kBand) {
    const int bandEnd = std::min(height, band + kBand);
    ParallelRows(bandEnd - band, [&](int begin, int end) {
      for (int y = band + begin; y < band + end; ++y) {
        Pixel32** to = partners.data() + static_cast<size_t>(y - band) * width;
        for (int x = 0; x < width; ++x) {
          const uint64_t draw = 2 * (static_cast<uint64_t>(y) * static_cast<uint64_t>(width) +
                                     static_cast<uint64_t>(x));
          const int ty = clampTo(
              int64_t{y} + radius - static_cast<int64_t>(unitAt(key, draw) * span), height - 1);
          const int tx = clampTo(
              int64_t{x} + radius - static_cast<int64_t>(unitAt(key, draw + 1) * span), width - 1);
          to[x] = op.result.Row(ty) + tx;
        }
      }
    });
    for (int y = band; y < bandEnd; ++y) {
      const Pixel32* m = masked ? op.mask.Row(y) : nullptr;
      Pixel32* row = op.result.Row(y);
      Pixel32* const* drawn = partners.data() + static_cast<size_t>(y - band) * width;
      for (int x = 0; x < width; ++x) {
        if (x + kAhead < width)
          __builtin_prefetch(drawn[x + kAhead], 1);
        if (m && !MaskAllBlack(m[x]))
          continue;
        Pixel32& here = row[x];
        Pixel32& there = *drawn[x];
        if (&there == &here)
          continue;
        if (blur) {
          const Pixel32 mean = average(here, there);
          StoreRGB(here, mean);
          StoreRGB(there, mean);
        } else {
          const Pixel32 a = here;
          StoreRGB(here, there);
          StoreRGB(there, a);
        }
      }
      if (y % kProgressRows == 0)
        op.progress(y, height);
    }
  }
  return op.Finish(height);
}
