#include "platform/imagekit/ScaleEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {
namespace {

// Adds the channels of a row of n pixels into the sums of each; built for
// AVX2 as well.
__attribute__((target_clones("avx2", "default"))) void
addChannels(const Pixel32* row, int n, uint32_t* r, uint32_t* g, uint32_t* b) {
  for (int i = 0; i < n; ++i) {
    r[i] += red(row[i]);
    g[i] += green(row[i]);
    b[i] += blue(row[i]);
  }
}

// Averages blocks of kx by ky pixels; the last block of a row or column
// averages what is left. The rows of a block are summed column by column
// first, then each block's columns.
PictureRef boxReduce(const Picture& src, int kx, int ky) {
  const int sw = src.Width(), sh = src.Height();
  const int w = (sw + kx - 1) / kx, h = (sh + ky - 1) / ky;
  PictureRef out = NewKitPicture(w, h);
  const ReadableRows in(src);
  const WritableRows o(*out);
  ParallelRows(h, [&](int begin, int end) {
    std::vector<uint32_t> sums(static_cast<size_t>(sw) * 3);
    uint32_t* r = sums.data();
    uint32_t* g = r + sw;
    uint32_t* b = g + sw;
    for (int y = begin; y < end; ++y) {
      std::fill(sums.begin(), sums.end(), 0);
      const int sy0 = y * ky, sy1 = std::min(sh, sy0 + ky);
      for (int sy = sy0; sy < sy1; ++sy)
        addChannels(in[sy], sw, r, g, b);
      Pixel32* row = o[y];
      for (int x = 0; x < w; ++x) {
        const int sx0 = x * kx, sx1 = std::min(sw, sx0 + kx);
        uint32_t sr = 0, sg = 0, sb = 0;
        for (int sx = sx0; sx < sx1; ++sx) {
          sr += r[sx];
          sg += g[sx];
          sb += b[sx];
        }
        const uint32_t n = static_cast<uint32_t>((sx1 - sx0) * (sy1 - sy0));
        row[x] = makePixel(static_cast<int>((sr + n / 2) / n), static_cast<int>((sg + n / 2) / n),
                           static_cast<int>((sb + n / 2) / n));
      }
    }
  });
  return out;
}

struct Tap {
  int i0, i1, w; // w: weight of i1 in 1/256
};

std::vector<Tap> taps(int srcSize, int dstSize) {
  std::vector<Tap> t(static_cast<size_t>(dstSize));
  const double ratio = static_cast<double>(srcSize) / dstSize;
  for (int i = 0; i < dstSize; ++i) {
    double s = std::clamp((i + 0.5) * ratio - 0.5, 0.0, static_cast<double>(srcSize - 1));
    int i0 = static_cast<int>(s);
    int i1 = std::min(i0 + 1, srcSize - 1);
    t[i] = {i0, i1, static_cast<int>(std::lround((s - i0) * 256))};
  }
  return t;
}

// Writes the part of a width x height scaling of src that falls inside out,
// placed at (left, top).
void bilinearInto(const Picture& src, int width, int height, Picture& out, int left, int top) {
  const int x0 = std::max(0, -left), x1 = std::min(width, out.Width() - left);
  const int y0 = std::max(0, -top), y1 = std::min(height, out.Height() - top);
  if (x0 >= x1 || y0 >= y1)
    return;
  const auto tx = taps(src.Width(), width), ty = taps(src.Height(), height);
  const WritableRows o(out);
  const ReadableRows in(src);
  ParallelRows(y1 - y0, [&](int begin, int end) {
    for (int y = y0 + begin; y < y0 + end; ++y) {
      const Pixel32* r0 = in[ty[y].i0];
      const Pixel32* r1 = in[ty[y].i1];
      const int wy = ty[y].w;
      Pixel32* row = o[top + y] + left;
      for (int x = x0; x < x1; ++x) {
        const Tap& t = tx[x];
        const Pixel32 a = r0[t.i0], b = r0[t.i1], c = r1[t.i0], d = r1[t.i1];
        auto mix = [&](int pa, int pb, int pc, int pd) {
          int upper = pa * (256 - t.w) + pb * t.w;
          int lower = pc * (256 - t.w) + pd * t.w;
          return (upper * (256 - wy) + lower * wy + 32768) >> 16;
        };
        row[x] = makePixel(mix(red(a), red(b), red(c), red(d)),
                           mix(green(a), green(b), green(c), green(d)),
                           mix(blue(a), blue(b), blue(c), blue(d)));
      }
    }
  });
}

// A shrink by half or more is first box-reduced, so that it does not alias.
PictureRef reducedFor(const Picture& source, int width, int height) {
  const int kx = std::max(1, source.Width() / width), ky = std::max(1, source.Height() / height);
  return kx == 1 && ky == 1 ? nullptr : boxReduce(source, kx, ky);
}

} // namespace

PictureRef BilinearScale(const Picture& source, int width, int height) {
  if (width < 1 || height < 1)
    return nullptr;
  PictureRef reduced = reducedFor(source, width, height);
  if (reduced && reduced->Width() == width && reduced->Height() == height)
    return reduced;
  PictureRef out = NewKitPicture(width, height);
  bilinearInto(reduced ? *reduced : source, width, height, *out, 0, 0);
  return out;
}

void BilinearScaleInto(const Picture& source, Picture& target, int left, int top, int width,
                       int height) {
  if (width < 1 || height < 1)
    return;
  PictureRef reduced = reducedFor(source, width, height);
  bilinearInto(reduced ? *reduced : source, width, height, target, left, top);
}

} // namespace ImageKit

PictureRef ScaleEffect::BilinearScale(const PictureRef& source, int dstWidth, int dstHeight) const {
  if (!source)
    return nullptr;
  return ImageKit::BilinearScale(*source, dstWidth, dstHeight);
}
