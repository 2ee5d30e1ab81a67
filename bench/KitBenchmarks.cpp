// The kit operations on a 6000 x 4000 photograph: the memory limit (a copy
// into a touched buffer), the blend modes against an 8-bit OpenCV blender
// doing the same arithmetic and as multiples of the memory limit, blends
// and draws through a mask against the memory limit, the Gaussian blur
// against OpenCV (exact kernel) and libvips (box passes, its approximate
// mode), and the bilinear fit against OpenCV's bilinear resize.
#include <benchmark/benchmark.h>
#include <cstring>
#include <map>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bench/BenchPhoto.h"
#include "bench/BenchReport.h"
#include "bench/ExactReference.h"
#include "bench/OpenCvBlendPeer.h"
#include "bench/VipsPeers.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/GaussianBlur.h"
#include "platform/imagekit/KitPictures.h"
#include "platform/imagekit/MaskedDraw.h"

namespace {

constexpr int kW = 6000, kH = 4000;
constexpr int kRuns = 10;

// The last argument of Make picks the photograph, so the two blended pictures and the mask all
// differ.
struct Inputs {
  PictureRef back = BenchPhoto::Make(kW, kH, 0);
  PictureRef fore = BenchPhoto::Make(kW, kH, 1);
  // A soft grey mask: the third photograph's grey levels.
  PictureRef mask = [] {
    PictureRef m = BenchPhoto::Make(kW, kH, 2);
    for (int y = 0; y < kH; ++y) {
      Pixel32* row = m->scanLine(y);
      for (int x = 0; x < kW; ++x) {
        // The weights add up to 10, so the grey stays within 0 to 255. Red 200, green 100 and blue
        // 50 give 600 + 600 + 50 = 1250, and so 125.
        const int g = (red(row[x]) * 3 + green(row[x]) * 6 + blue(row[x])) / 10;
        // The same level goes into all three channels, so it does not matter which of them a
        // reader takes as the mask.
        row[x] = makePixel(g, g, g);
      }
    }
    return m;
  }();
  // Blends and blurs are judged on these rows alone. The same list must go to the reference and to
  // the measurement, or rows would be compared with the wrong values.
  std::vector<int> rows = ExactReference::SampleRows(kH);
};

// Built by the first benchmark that asks, not at registration, so merely listing the benchmarks
// makes no pictures.
Inputs& in() {
  static Inputs i;
  return i;
}

const uint8_t* bits(const PictureRef& p) {
  return p->image().constBits();
}
size_t strideOf(const PictureRef& p) {
  return static_cast<size_t>(p->image().bytesPerLine());
}
// The matrix only points at the picture's pixels and copies nothing, so the picture must outlive
// it. The cast is there because the constructor takes a mutable pointer; callers use the result as
// a source only. OpenCV takes the height before the width.
cv::Mat mat(const PictureRef& p) {
  return cv::Mat(p->Height(), p->Width(), CV_8UC4, const_cast<uint8_t*>(bits(p)), strideOf(p));
}

void startPeers() {
  static const bool started = [] {
    // A count of 0 leaves OpenCV at its default. Passing the 0 on would make it run on a single
    // thread.
    if (const int t = BenchReport::Threads())
      cv::setNumThreads(t);
    return VipsPeers::Start(BenchReport::Threads());
  }();
  (void)started;
}

// ---- the memory limit ----

void MemoryLimit(benchmark::State& state) {
  const Picture& source = *in().back;
  PictureRef target = ImageKit::NewKitPicture(kW, kH);
  // Writing every pixel once makes the system hand over the pages now; otherwise the first copy
  // would also pay for page faults.
  ImageKit::FillPixels(*target, 0);
  uchar* to = target->image().bits();
  const uchar* from = source.image().constBits();
  const size_t toStride = strideOf(target), fromStride = strideOf(in().back);
  BenchReport::WarmThenTime(state, [&] {
    // Each call handles the rows from begin up to but not including end. No two calls write the
    // same row, so no locking is needed.
    ParallelRows(kH, [&](int begin, int end) {
      for (int y = begin; y < end; ++y)
        std::memcpy(to + y * toStride, from + y * fromStride, kW * 4);
    });
  });
}

// ---- blends ----

const char* const kModeNames[] = {"Normal",     "Multiply",   "Screen",      "Overlay",
                                  "Darken",     "Lighten",    "Color Dodge", "Color Burn",
                                  "Soft Light", "Hard Light", "Difference",  "Exclusion",
                                  "Hue",        "Saturation", "Color",       "Luminosity"};

// Ours and the OpenCV peer share one reference for each combination. The opacity can be part of
// the key because callers pass the same literals, 0.5 or 1.0, and never a computed value. The
// returned reference stays valid as the cache grows, since a map does not move its entries. The
// back picture's stride serves for all three inputs, which therefore have to be laid out alike.
const std::vector<double>& blendReference(int mode, double opacity, bool masked) {
  static std::map<std::tuple<int, double, bool>, std::vector<double>> cache;
  auto key = std::make_tuple(mode, opacity, masked);
  auto it = cache.find(key);
  if (it == cache.end()) {
    const Inputs& i = in();
    it = cache
             .emplace(key, ExactReference::BlendRows(bits(i.back), bits(i.fore),
                                                     masked ? bits(i.mask) : nullptr,
                                                     strideOf(i.back), kW, mode, opacity, i.rows))
             .first;
  }
  return it->second;
}

void reportBlend(benchmark::State& state, const uint8_t* out, size_t stride, int mode,
                 double opacity, bool masked) {
  ExactReference::Measure(out, stride, kW, kH, blendReference(mode, opacity, masked), in().rows)
      .Report(state);
}

// Runs both the plain and the masked blends; without a mask a null pointer is passed.
void OursBlend(benchmark::State& state, int mode, double opacity, bool masked) {
  const Inputs& i = in();
  PictureRef out;
  BenchReport::WarmThenTime(state, [&] {
    out = nullptr; // the last result goes before the next is made, as in a render
    out = ImageKit::BlendPicture(*i.back, *i.fore, mode, opacity, masked ? i.mask.get() : nullptr);
  });
  reportBlend(state, bits(out), strideOf(out), mode, opacity, masked);
}

void OpenCvBlend(benchmark::State& state, int mode, double opacity) {
  startPeers();
  const Inputs& i = in();
  const cv::Mat back = mat(i.back), fore = mat(i.fore);
  cv::Mat out;
  BenchReport::WarmThenTime(state, [&] {
    // Gives up the last result before the next is made, as on our side, so both pay for a new
    // picture in every round.
    out.release();
    out = OpenCvBlendPeer::Blend(back, fore, mode, opacity);
  });
  reportBlend(state, out.data, out.step, mode, opacity, false);
}

// Each drawn layer lays the second photograph through the grey mask over a
// fresh copy of the first, made outside the clock.
void OursMaskedDraw(benchmark::State& state) {
  const Inputs& i = in();
  // A copy, because SetMask changes the picture it is called on and the shared inputs must stay as
  // they are for the other benchmarks.
  PictureRef layer = ImageKit::CopyPixels(*i.fore);
  layer->SetMask(i.mask);
  PictureRef target = ImageKit::NewKitPicture(kW, kH);
  auto fresh = [&] {
    ParallelRows(kH, [&](int begin, int end) {
      for (int y = begin; y < end; ++y)
        std::memcpy(target->scanLine(y), i.back->constScanLine(y), kW * 4);
    });
  };
  fresh();
  // One draw off the clock to warm up. The loop is written out here because the target must be
  // restored before each draw with the clock stopped.
  ImageKit::DrawThroughMask(*target, *layer);
  for (auto _ : state) {
    state.PauseTiming();
    // The draw changes its target, so without a fresh copy each round would draw over the one
    // before. After the last round the target holds exactly one draw, which is what the reference
    // describes.
    fresh();
    state.ResumeTiming();
    ImageKit::DrawThroughMask(*target, *layer);
  }
  // Mode 0 is Normal, at full opacity and through the mask.
  reportBlend(state, bits(target), strideOf(target), 0, 1.0, true);
}

// ---- Gaussian blur ----

const std::vector<double>& gaussReference(double sigma) {
  // Computed once for each sigma, on the sampled rows only, and used for our blur and its peer
  // alike. The approximate box passes are therefore measured against the exact Gaussian too.
  static std::map<double, std::vector<double>> cache;
  auto it = cache.find(sigma);
  if (it == cache.end())
    it = cache
             .emplace(sigma, ExactReference::GaussianRows(bits(in().back), strideOf(in().back), kW,
                                                          kH, sigma, in().rows))
             .first;
  return it->second;
}

void OursBlur(benchmark::State& state, double sigma) {
  PictureRef out;
  BenchReport::WarmThenTime(state, [&] {
    out = nullptr;
    out = ImageKit::GaussianBlurPicture(*in().back, sigma);
  });
  ExactReference::Measure(bits(out), strideOf(out), kW, kH, gaussReference(sigma), in().rows)
      .Report(state);
}

void VipsBlur(benchmark::State& state, double sigma) {
  startPeers();
  uint8_t* out = nullptr;
  BenchReport::WarmThenTime(state, [&] {
    VipsPeers::Free(out);
    out = VipsPeers::GaussBlur(bits(in().back), kW, kH, sigma, true);
  });
  // Checked before measuring, which would otherwise read from a null pointer.
  if (!out)
    return state.SkipWithError("vips_gaussblur failed");
  ExactReference::Measure(out, kW * 4, kW, kH, gaussReference(sigma), in().rows).Report(state);
  // The loop frees each result only when the next round begins, so the last one is still held here
  // and has to be freed after it is measured.
  VipsPeers::Free(out);
}

void OpenCvBlur(benchmark::State& state, double sigma) {
  startPeers();
  const cv::Mat source = mat(in().back);
  cv::Mat out;
  BenchReport::WarmThenTime(state, [&] {
    out.release();
    // A size of 0 x 0 makes OpenCV work out the kernel's size from sigma. BORDER_REPLICATE repeats
    // the edge pixels, so that the borders agree with the other side's.
    cv::GaussianBlur(source, out, cv::Size(0, 0), sigma, sigma, cv::BORDER_REPLICATE);
  });
  ExactReference::Measure(out.data, out.step, kW, kH, gaussReference(sigma), in().rows)
      .Report(state);
}

// ---- fitting into 1024 x 1024 ----

constexpr int kFit = 1024;

// Keyed by the size of the result, as the sides may round the height differently. Unlike the
// blends and blurs, the fit is judged on all of its rows.
const std::vector<double>& areaReference(int w, int h) {
  static std::map<std::pair<int, int>, std::vector<double>> cache;
  auto key = std::make_pair(w, h);
  auto it = cache.find(key);
  if (it == cache.end())
    it = cache
             .emplace(key, ExactReference::AreaAverage(bits(in().back), strideOf(in().back), kW, kH,
                                                       w, h))
             .first;
  return it->second;
}

void reportFit(benchmark::State& state, const uint8_t* out, size_t stride, int w, int h) {
  ExactReference::Measure(out, stride, w, h, areaReference(w, h)).Report(state);
}

void OursFit(benchmark::State& state) {
  PictureRef out;
  BenchReport::WarmThenTime(state, [&] {
    out = nullptr;
    out = SharedZevevadOzevaru::Scale(in().back, kFit, kFit, SharedZevevadOzevaru::kScaleFit);
  });
  reportFit(state, bits(out), strideOf(out), out->Width(), out->Height());
}

void OpenCvFit(benchmark::State& state, int interpolation) {
  startPeers();
  const cv::Mat source = mat(in().back);
  // Multiplying before dividing matters in integers: 1024 * 4000 / 6000 is 682, whereas 4000 /
  // 6000 first would give 0.
  const cv::Size size(kFit, kFit * kH / kW);
  cv::Mat out;
  BenchReport::WarmThenTime(state, [&] {
    out.release();
    // The two zeros are the scale factors, which OpenCV then derives from the size.
    cv::resize(source, out, size, 0, 0, interpolation);
  });
  reportFit(state, out.data, out.step, out.cols, out.rows);
}

void VipsFit(benchmark::State& state) {
  startPeers();
  uint8_t* out = nullptr;
  int w = 0, h = 0;
  BenchReport::WarmThenTime(state, [&] {
    VipsPeers::Free(out);
    // The cast keeps the scale a fraction, 1024 / 6000 or about 0.171; integer division would give
    // 0. The peer fills in w and h, and the reference is chosen by them.
    out = VipsPeers::Resize(bits(in().back), kW, kH, static_cast<double>(kFit) / kW, w, h);
  });
  if (!out)
    return state.SkipWithError("vips_resize failed");
  reportFit(state, out, static_cast<size_t>(w) * 4, w, h);
  VipsPeers::Free(out);
}

// Every side is repeated and keeps its fastest repetition (the memory-limit
// rows divide by a figure as noisy as their own).
template <typename F> void bench(const std::string& name, F f) {
  BenchReport::Fixed(benchmark::RegisterBenchmark(name.c_str(), f), kRuns)->Repetitions(3);
}

const bool registered = [] {
  using namespace BenchReport;
  bench(kMemoryLimitBenchmark, MemoryLimit);
  AddRecord(kMemoryLimitBenchmark, kMemoryLimitBenchmark,
            "every thread copies its rows with memcpy: what any kernel that reads one picture "
            "and writes one can reach");
  // m is both the mode's number and the index of its name, so kModeNames needs an entry for every
  // mode, in the same order as the modes.
  for (int m = 0; m < ImageKit::kBlendModeCount; ++m) {
    const std::string mode = kModeNames[m];
    const std::string name = "blend " + mode + " at opacity 0.5, 6000x4000, into a new picture";
    // m is captured by value because the benchmarks run long after this loop has ended.
    bench("ours/" + name, [m](benchmark::State& s) { OursBlend(s, m, 0.5, false); });
    bench("opencv/" + name, [m](benchmark::State& s) { OpenCvBlend(s, m, 0.5); });
    // Color Dodge, Color Burn and Soft Light are 6 to 8, and Hue to Luminosity are 12 to 15. This
    // only chooses the note of the row; the work done is the same either way.
    const bool floats = m == 6 || m == 7 || m == 8 || m >= 12;
    AddPeerRow(name, "ours/" + name, "opencv/" + name, "OpenCV per-element blender", 1.0,
               floats ? "the peer works in single-precision planes here (OpenCV's 8-bit "
                        "operations have no guarded division, square root or colour clip)"
                      : "");
    // Reads the time already taken for the row above, so no further benchmark is registered for
    // it.
    AddMemoryLimitRow(name + ", as a multiple of the memory limit", "ours/" + name, 0,
                      "reads two pictures and writes one");
    const std::string masked = "blend " + mode + " through a grey mask, 6000x4000";
    // Full opacity here, so that the mask alone decides how much of the upper picture shows. There
    // is no OpenCV side for the masked blends.
    bench("ours/" + masked, [m](benchmark::State& s) { OursBlend(s, m, 1.0, true); });
    AddMemoryLimitRow(masked, "ours/" + masked, 3.0, "reads three pictures and writes one");
  }
  const std::string draw = "draw a picture through its grey mask onto another, 6000x4000";
  bench("ours/" + draw, OursMaskedDraw);
  AddMemoryLimitRow(draw, "ours/" + draw, 3.0, "reads three pictures and writes one, in place");

  const std::string exact = "Gaussian blur sigma 2 (exact kernel), edges repeated, 6000x4000";
  bench("ours/" + exact, [](benchmark::State& s) { OursBlur(s, 2); });
  bench("opencv/" + exact, [](benchmark::State& s) { OpenCvBlur(s, 2); });
  AddPeerRow(exact, "ours/" + exact, "opencv/" + exact, "cv::GaussianBlur", 1.0,
             "our kernel reaches 3 sigma, OpenCV's 4");
  // These widths go to libvips instead of OpenCV, since its approximate mode is the one that works
  // with box passes as well.
  for (int sigma : {10, 40}) {
    const std::string name =
        "Gaussian blur sigma " + std::to_string(sigma) + " (box passes), edges repeated, 6000x4000";
    bench("ours/" + name, [sigma](benchmark::State& s) { OursBlur(s, sigma); });
    bench("vips/" + name, [sigma](benchmark::State& s) { VipsBlur(s, sigma); });
    AddPeerRow(name, "ours/" + name, "vips/" + name, "vips_gaussblur approximate", 1.0,
               "the peer's mask to amplitude 0.01 (3 sigma)");
  }

  const std::string fit = "fit 6000x4000 into 1024x1024, bilinear";
  bench("ours/" + fit, OursFit);
  bench("opencv/" + fit, [](benchmark::State& s) { OpenCvFit(s, cv::INTER_LINEAR); });
  AddPeerRow(fit, "ours/" + fit, "opencv/" + fit, "cv::resize INTER_LINEAR", 1.0);
  const std::string area = fit + ", against an area average";
  bench("opencv/" + area, [](benchmark::State& s) { OpenCvFit(s, cv::INTER_AREA); });
  // The left side is the bilinear time from above, used again. Only the peer changes from row to
  // row, which is why area and lanczos have no benchmark of ours under their own names.
  AddPeerRow(area, "ours/" + fit, "opencv/" + area, "cv::resize INTER_AREA", 0,
             "not the same work: the peer averages every pixel it covers");
  const std::string lanczos = fit + ", against lanczos3";
  bench("vips/" + lanczos, VipsFit);
  AddPeerRow(lanczos, "ours/" + fit, "vips/" + lanczos, "vips_resize", 0,
             "not the same work: the peer shrinks by whole factors, then resamples with "
             "lanczos3");
  return true;
}();

} // namespace
