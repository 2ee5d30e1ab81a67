#include "plugins/imageops/zevevadozevaru7/Diffuse.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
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

// Until another thread has raised count to at least needed.
inline void waitUntil(const std::atomic<int>& count, int64_t needed) {
  for (int spins = 0; count.load(std::memory_order_acquire) < needed;)
    if (++spins % 1024 == 0)
      std::this_thread::yield();
#if defined(__x86_64__) || defined(__i386__)
    else
      __builtin_ia32_pause();
#endif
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
  // A swap touches its pixel and a partner at most radius away on each axis,
  // so two swaps meet only within 2 radius of each other. Rows run side by
  // side, each a block of columns and 2 radius behind the row above it (and
  // so behind every row above), which keeps every meeting in row order: the
  // result is the one a single thread gets. A pixel moved earlier may be
  // picked again, as in that order.
  constexpr int kAhead = 16, kBlock = 64;
  std::vector<std::atomic<int>> done(static_cast<size_t>(height)); // columns ended per row
  auto scatter = [&](int first, int last) {
    std::atomic<int> next{first};
    auto lane = [&](int, int) {
      std::vector<Pixel32*> drawn(static_cast<size_t>(width));
      for (int y; (y = next.fetch_add(1, std::memory_order_relaxed)) < last;) {
        for (int x = 0; x < width; ++x) {
          const uint64_t draw = 2 * (static_cast<uint64_t>(y) * static_cast<uint64_t>(width) +
                                     static_cast<uint64_t>(x));
          const int ty = clampTo(
              int64_t{y} + radius - static_cast<int64_t>(unitAt(key, draw) * span), height - 1);
          const int tx = clampTo(
              int64_t{x} + radius - static_cast<int64_t>(unitAt(key, draw + 1) * span), width - 1);
          drawn[static_cast<size_t>(x)] = op.result.Row(ty) + tx;
        }
        const Pixel32* m = masked ? op.mask.Row(y) : nullptr;
        Pixel32* row = op.result.Row(y);
        for (int x0 = 0; x0 < width; x0 += kBlock) {
          const int x1 = std::min(width, x0 + kBlock);
          if (y > first) {
            const int64_t needed = std::min<int64_t>(width, x1 + span - 1);
            waitUntil(done[static_cast<size_t>(y - 1)], needed);
          }
          for (int x = x0; x < x1; ++x) {
            if (x + kAhead < width)
              __builtin_prefetch(drawn[static_cast<size_t>(x + kAhead)], 1);
            if (m && !MaskAllBlack(m[x]))
              continue;
            Pixel32& here = row[x];
            Pixel32& there = *drawn[static_cast<size_t>(x)];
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
          done[static_cast<size_t>(y)].store(x1, std::memory_order_release);
        }
      }
    };
    // One chunk per lane: a lane takes rows in order until none is left, so
    // a row it waits on is always held by a lane that runs.
    const int lanes = std::max(1, ParallelThreadCount());
    ParallelRows(lanes, lane, 1);
  };
  if (!op.progress) {
    scatter(0, height);
  } else {
    // Bands of a few reporting steps per core, each reported from here.
    const int band = kProgressRows * std::max(1, ParallelThreadCount());
    for (int begin = 0; begin < height; begin += band) {
      const int end = std::min(height, begin + band);
      scatter(begin, end);
      for (int y = (begin + kProgressRows - 1) / kProgressRows * kProgressRows; y < end;
           y += kProgressRows)
        op.progress(y, height);
    }
  }
  return op.Finish(height);
}
