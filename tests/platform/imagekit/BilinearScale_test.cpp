#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/ScaleEffect.h"

namespace {

// The scaling as first written, one row after another: the pixels every
// faster form must give, byte for byte.
namespace reference {

PictureRef boxReduce(const Picture& src, int kx, int ky) {
  const int sw = src.Width(), sh = src.Height();
  const int w = (sw + kx - 1) / kx, h = (sh + ky - 1) / ky;
  PictureRef out = Picture::Create(w, h);
  std::vector<uint32_t> r(static_cast<size_t>(sw)), g(r), b(r);
  for (int y = 0; y < h; ++y) {
    std::fill(r.begin(), r.end(), 0);
    std::fill(g.begin(), g.end(), 0);
    std::fill(b.begin(), b.end(), 0);
    const int sy0 = y * ky, sy1 = std::min(sh, sy0 + ky);
    for (int sy = sy0; sy < sy1; ++sy) {
      const Pixel32* row = src.constScanLine(sy);
      for (int x = 0; x < sw; ++x) {
        r[x] += red(row[x]);
        g[x] += green(row[x]);
        b[x] += blue(row[x]);
      }
    }
    Pixel32* row = out->scanLine(y);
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
  return out;
}

struct Tap {
  int i0, i1, w;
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

void bilinearInto(const Picture& src, int width, int height, Picture& out, int left, int top) {
  const int x0 = std::max(0, -left), x1 = std::min(width, out.Width() - left);
  const int y0 = std::max(0, -top), y1 = std::min(height, out.Height() - top);
  if (x0 >= x1 || y0 >= y1)
    return;
  const auto tx = taps(src.Width(), width), ty = taps(src.Height(), height);
  for (int y = y0; y < y1; ++y) {
    const Pixel32* r0 = src.constScanLine(ty[y].i0);
    const Pixel32* r1 = src.constScanLine(ty[y].i1);
    const int wy = ty[y].w;
    Pixel32* row = out.scanLine(top + y) + left;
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
}

PictureRef reducedFor(const Picture& source, int width, int height) {
  const int kx = std::max(1, source.Width() / width), ky = std::max(1, source.Height() / height);
  return kx == 1 && ky == 1 ? nullptr : boxReduce(source, kx, ky);
}

PictureRef BilinearScale(const Picture& source, int width, int height) {
  PictureRef reduced = reducedFor(source, width, height);
  if (reduced && reduced->Width() == width && reduced->Height() == height)
    return reduced;
  PictureRef out = Picture::Create(width, height);
  bilinearInto(reduced ? *reduced : source, width, height, *out, 0, 0);
  return out;
}

void BilinearScaleInto(const Picture& source, Picture& target, int left, int top, int width,
                       int height) {
  PictureRef reduced = reducedFor(source, width, height);
  bilinearInto(reduced ? *reduced : source, width, height, target, left, top);
}

} // namespace reference

// A picture over rows of width + pad pixels, every byte random (the pad
// byte of each pixel and the pixels past the width too).
struct Strided {
  std::shared_ptr<std::vector<uint32_t>> bits;
  PictureRef picture;
};

Strided stridedPicture(int w, int h, int pad, std::mt19937& random) {
  const int stride = w + pad;
  auto bits = std::make_shared<std::vector<uint32_t>>(static_cast<size_t>(stride) * h);
  for (uint32_t& v : *bits)
    v = static_cast<uint32_t>(random());
  QImage image(reinterpret_cast<uchar*>(bits->data()), w, h, stride * 4, QImage::Format_RGB32);
  return {bits, Picture::Adopt(image)};
}

// A picture whose pixels are smooth or noisy: noise alone rarely lands on
// the sums where rounding is decided.
Strided photoLike(int w, int h, int pad, std::mt19937& random) {
  Strided s = stridedPicture(w, h, pad, random);
  if (random() % 2) {
    const int stride = w + pad;
    const int amp = static_cast<int>(random() % 40);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t& v = (*s.bits)[static_cast<size_t>(y) * stride + x];
        const int c = (x * 7 + y * 3) % 256;
        auto jitter = [&] {
          return std::clamp(c + static_cast<int>(random() % (amp + 1)), 0, 255);
        };
        v = (v & 0xFF000000u) |
            static_cast<uint32_t>(makePixel(jitter(), 255 - jitter(), jitter()) & 0x00FFFFFFu);
      }
  }
  return s;
}

// Every byte of the rows of both, pad bytes of pixels included.
::testing::AssertionResult samePixels(const Picture& a, const Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return ::testing::AssertionFailure() << "sizes differ";
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.constScanLine(y)[x] != b.constScanLine(y)[x])
        return ::testing::AssertionFailure()
               << "pixel " << x << "," << y << ": " << std::hex << a.constScanLine(y)[x]
               << " against " << b.constScanLine(y)[x];
  return ::testing::AssertionSuccess();
}

// A side to scale to: a growth, a small or large shrink, a whole factor or
// the same size.
int targetSide(int side, std::mt19937& random) {
  switch (random() % 6) {
  case 0:
    return side * static_cast<int>(1 + random() % 4) + static_cast<int>(random() % 3);
  case 1:
    return std::max(1, side / static_cast<int>(1 + random() % 40));
  case 2:
    return side;
  case 3:
    return 1 + static_cast<int>(random() % 3);
  default:
    return 1 + static_cast<int>(random() % (2 * side + 2));
  }
}

// Each case on 1, 3 and 64 threads, on the widest kernels the processor has
// and on the narrower ones.
class ScalingMatchesTheReference : public ::testing::TestWithParam<std::tuple<int, bool>> {
protected:
  void SetUp() override {
    threads_ = ParallelThreadCount();
    SetParallelThreadCount(std::get<0>(GetParam()));
    ImageKit::UseWidestScaleKernels(std::get<1>(GetParam()));
  }
  void TearDown() override {
    SetParallelThreadCount(threads_);
    ImageKit::UseWidestScaleKernels(true);
  }
  unsigned seedOffset() const { return static_cast<unsigned>(std::get<0>(GetParam())); }

private:
  int threads_ = 1;
};

TEST_P(ScalingMatchesTheReference, OnRandomSizesAndStrides) {
  std::mt19937 random(1234u + seedOffset());
  for (int i = 0; i < 600; ++i) {
    const bool large = i % 50 == 0;
    const int sw = 1 + static_cast<int>(random() % (large ? 900 : 70));
    const int sh = 1 + static_cast<int>(random() % (large ? 700 : 70));
    const Strided source = photoLike(sw, sh, static_cast<int>(random() % 4), random);
    const int w = targetSide(sw, random), h = targetSide(sh, random);
    SCOPED_TRACE(testing::Message() << sw << "x" << sh << " to " << w << "x" << h);
    PictureRef ours = ImageKit::BilinearScale(*source.picture, w, h);
    ASSERT_TRUE(ours);
    ASSERT_TRUE(samePixels(*ours, *reference::BilinearScale(*source.picture, w, h)));
  }
}

TEST_P(ScalingMatchesTheReference, WhenDrawnIntoAWindow) {
  std::mt19937 random(99u + seedOffset());
  for (int i = 0; i < 400; ++i) {
    const int sw = 1 + static_cast<int>(random() % 90), sh = 1 + static_cast<int>(random() % 90);
    const Strided source = photoLike(sw, sh, static_cast<int>(random() % 3), random);
    const int w = targetSide(sw, random), h = targetSide(sh, random);
    const int tw = 1 + static_cast<int>(random() % 80), th = 1 + static_cast<int>(random() % 80);
    const int left = static_cast<int>(random() % (w + tw + 1)) - w;
    const int top = static_cast<int>(random() % (h + th + 1)) - h;
    SCOPED_TRACE(testing::Message() << sw << "x" << sh << " to " << w << "x" << h << " at " << left
                                    << "," << top << " in " << tw << "x" << th);
    const int pad = static_cast<int>(random() % 3);
    std::mt19937 same(static_cast<unsigned>(random()));
    std::mt19937 again = same;
    const Strided ours = stridedPicture(tw, th, pad, same);
    const Strided theirs = stridedPicture(tw, th, pad, again);
    ImageKit::BilinearScaleInto(*source.picture, *ours.picture, left, top, w, h);
    reference::BilinearScaleInto(*source.picture, *theirs.picture, left, top, w, h);
    ASSERT_TRUE(*ours.bits == *theirs.bits) << "the target's rows, padding included";
  }
}

// Photo-sized shrinks and growths, whose rows are split over the threads.
TEST_P(ScalingMatchesTheReference, OnLargePictures) {
  std::mt19937 random(7u);
  struct Case {
    int sw, sh, w, h;
  } cases[] = {{3001, 2003, 1024, 682}, {2400, 1600, 600, 400}, {1500, 1000, 128, 85},
               {1999, 1333, 320, 213},  {640, 427, 1600, 1067}, {4100, 9, 17, 3000},
               {1200, 800, 1199, 801},  {3007, 2001, 601, 399}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " to " << c.w << "x" << c.h);
    const Strided source = photoLike(c.sw, c.sh, 1, random);
    ASSERT_TRUE(samePixels(*ImageKit::BilinearScale(*source.picture, c.w, c.h),
                           *reference::BilinearScale(*source.picture, c.w, c.h)));
  }
}

// Shrinks by every block width that has a kernel of its own and some that
// do not, each with a narrower last block of a row and of a column; blocks
// of 200 and 186 pixels, whose averages 16-bit lanes cannot divide exactly,
// and of 256, the most that 16-bit sums hold.
TEST_P(ScalingMatchesTheReference, OnEveryBlockWidth) {
  std::mt19937 random(11u);
  struct Case {
    int sw, sh, w, h;
  } cases[] = {{75, 40, 37, 40},     {125, 61, 41, 20},  {135, 31, 33, 15}, {254, 50, 50, 10},
               {131, 66, 21, 9},     {30, 41, 30, 10},   {136, 17, 19, 8},  {125, 81, 13, 9},
               {123, 83, 12, 4},     {248, 30, 8, 5},    {152, 48, 9, 3},   {1203, 9, 240, 3},
               {10001, 10, 2000, 2}, {9000, 12, 1024, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " to " << c.w << "x" << c.h);
    const Strided source = photoLike(c.sw, c.sh, static_cast<int>(random() % 3), random);
    ASSERT_TRUE(samePixels(*ImageKit::BilinearScale(*source.picture, c.w, c.h),
                           *reference::BilinearScale(*source.picture, c.w, c.h)));
  }
}

INSTANTIATE_TEST_SUITE_P(ThreadsAndKernels, ScalingMatchesTheReference,
                         ::testing::Combine(::testing::Values(1, 3, 64), ::testing::Bool()));

} // namespace
