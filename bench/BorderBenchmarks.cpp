// The frame renderer: a 6000 x 4000 photo framed in the single-picture kind
// against ImageMagick doing the same on the same pixels (the photo resized to
// cover its window, cropped, laid on the background, and the frame resized
// to the whole picture composited over it); and each pieced kind at full and
// at preview size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/BenchPhoto.h"
#include "bench/BenchReport.h"
#include "bench/MagickBorderPeer.h"
#include "bench/MagickPeers.h"
#include "borders/BorderModuleItem.h"
#include "platform/imagekit/KitPictures.h"

namespace {

constexpr int kW = 6000, kH = 4000;
constexpr int kPreviewW = 1024, kPreviewH = 683;
const Color kWhite(255, 255, 255);

// A frame picture: a wooden band with the window (0.1, 0.1, 0.8, 0.8) transparent.
PictureRef framePicture(int w, int h) {
  // The picture holds the wood in every pixel, window included. Only the mask cuts the window out:
  // white inside it, black on the band.
  PictureRef p = Picture::Create(w, h, 32);
  PictureRef mask = p->Mask();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Integer bounds, the upper ones exclusive: at 1500 x 1000 the window covers x 150 to 1349
      // and y 100 to 899.
      const bool window = x >= w / 10 && x < w * 9 / 10 && y >= h / 10 && y < h * 9 / 10;
      // Red climbs from 96 at the left edge to at most 145 at the right, since x * 50 / w stays
      // below 50.
      p->scanLine(y)[x] = 0xFF000000u | uint32_t(96 + (x * 50 / w)) << 16 | uint32_t(62) << 8 | 36;
      mask->scanLine(y)[x] = window ? 0xFFFFFFFFu : 0xFF000000u;
    }
  return p;
}

// Built on the first call and shared, so both sides of the single-picture row use the same frame.
// Both ask for it before their timed loops.
const PictureRef& singleFrame() {
  static const PictureRef f = framePicture(1500, 1000);
  return f;
}

// The image rectangle is in fractions of the picture: with top 0.1, a 6000 x 4000 photo gets the
// window (600, 400, 4800, 3200) that magickSingle spells out in pixels.
BorderModuleItemRef border(int kind, const PictureRef& frame, float top) {
  auto b = std::make_shared<BorderModuleItem>();
  b->Image(frame);
  b->Type = kind;
  b->ImageLeft = 0.1f;
  b->ImageTop = top;
  b->ImageWidth = 0.8f;
  b->ImageHeight = 0.8f;
  return b;
}

void oursSingle(benchmark::State& state) {
  const PictureRef source = BenchPhoto::Make(kW, kH);
  BorderModuleItemRef b = border(0, singleFrame(), 0.1f);
  PictureRef work = ImageKit::CopyPixels(*source);
  b->Apply(work, kWhite, 0, 1.0); // the warm-up every row gets
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh copy for each pass, taken with the clock stopped: otherwise the copy would count in
    // the time and later passes would frame a picture already framed.
    work = ImageKit::CopyPixels(*source);
    state.ResumeTiming();
    b->Apply(work, kWhite, 0, 1.0);
  }
  benchmark::DoNotOptimize(work);
}

void magickSingle(benchmark::State& state) {
  MagickPeers::Start(BenchReport::Threads());
  const std::vector<uint8_t>& photo = BenchPhoto::Pixels(kW, kH);
  const QImage frame = singleFrame()->ToARGB32();
  MagickBorderPeer::Load(photo.data(), kW, kH, frame.constBits(), frame.width(), frame.height());
  // The same window and cover as the renderer's: (600, 400, 4800, 3200), cover 4800 x 3200.
  const int x = 600, y = 400, w = 4800, h = 3200;
  // The larger of the two scales covers the window. Here 4800 / 6000 = 0.8 already gives a height
  // of 3200, so the second scale is not taken and the crop offsets below come out 0.
  double k = double(w) / kW;
  if (k * kH < h)
    k = double(h) / kH;
  const int cw = int(kW * k), ch = int(k * kH);
  const auto run = [&] { MagickBorderPeer::Frame(x, y, w, h, cw, ch, (cw - w) / 2, (ch - h) / 2); };
  BenchReport::WarmThenTime(state, run);
}

void pieced(benchmark::State& state, int kind, int width, int height) {
  static const PictureRef strip = framePicture(1920, 256);
  const PictureRef source = BenchPhoto::Make(width, height);
  // The scale follows the longer side: 6000 / 640 = 9.375 at full size, 1024 / 640 = 1.6 for the
  // preview.
  const double scale = std::max(width, height) / 640.0;
  BorderModuleItemRef b = border(kind, strip, 0.5f);
  PictureRef work = ImageKit::CopyPixels(*source);
  b->Apply(work, kWhite, 0, scale);
  for (auto _ : state) {
    state.PauseTiming();
    work = ImageKit::CopyPixels(*source);
    state.ResumeTiming();
    b->Apply(work, kWhite, 0, scale);
  }
  benchmark::DoNotOptimize(work);
}

// Initialising this constant registers the rows before main runs. The names given to the report
// must equal the registered ones exactly.
const bool registered = [] {
  BenchReport::Fixed(benchmark::RegisterBenchmark("ours/border single image", oursSingle), 5);
  BenchReport::Fixed(benchmark::RegisterBenchmark("magick/border single image", magickSingle), 5);
  BenchReport::AddPeerRow("border, single image, 6000x4000", "ours/border single image",
                          "magick/border single image", "ImageMagick resize, crop, composite", 1.0,
                          "both resize with a triangle (bilinear) filter; ImageMagick's widens "
                          "it when it shrinks and works in 16 bits a channel");
  for (int kind : {1, 5, 6, 7}) {
    const std::string full = "ours/border kind " + std::to_string(kind);
    const std::string preview = full + " preview";
    // kind is captured by value because the benchmark runs long after this loop has ended.
    BenchReport::Fixed(benchmark::RegisterBenchmark(
                           full.c_str(), [kind](benchmark::State& s) { pieced(s, kind, kW, kH); }),
                       5);
    BenchReport::Fixed(benchmark::RegisterBenchmark(
                           preview.c_str(),
                           [kind](benchmark::State& s) { pieced(s, kind, kPreviewW, kPreviewH); }),
                       20);
    // Full size has about 34.3 times the preview's pixels (24,000,000 over 699,392), so a limit of
    // 40 leaves roughly a sixth above linear growth.
    BenchReport::AddOwnRatio("border, pieced kind " + std::to_string(kind) +
                                 ": 6000x4000 over 1024x683",
                             full, preview, 40);
  }
  return true;
}();

} // namespace
