// The kit operations on a 6000 x 4000 picture against libvips and OpenCV on
// the same pixels in memory.
#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bench/RatioReport.h"
#include "bench/VipsPeers.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/RandomSource.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/GaussianBlur.h"

namespace {

constexpr int kW = 6000, kH = 4000;

PictureRef noise(uint32_t seed) {
  auto p = Picture::Create(kW, kH);
  uint32_t s = seed;
  for (int y = 0; y < kH; ++y) {
    Pixel32* row = p->scanLine(y);
    for (int x = 0; x < kW; ++x) {
      s = s * 1664525u + 1013904223u;
      row[x] = 0xFF000000u | (s >> 8);
    }
  }
  return p;
}

struct Pictures {
  PictureRef back = noise(1), fore = noise(2);
  // The fill with alpha 128: opacity 0.5 for the peer, whose composite takes it from alpha.
  std::vector<uint8_t> foreHalf;
  std::vector<uint8_t> out = std::vector<uint8_t>(static_cast<size_t>(kW) * kH * 4);
  Pictures() {
    const uint8_t* f = fore->image().constBits();
    foreHalf.assign(f, f + static_cast<size_t>(kW) * kH * 4);
    Pixel32* px = reinterpret_cast<Pixel32*>(foreHalf.data());
    for (size_t i = 0; i < static_cast<size_t>(kW) * kH; ++i)
      px[i] = (px[i] & 0xFFFFFFu) | 0x80000000u;
  }
  const uint8_t* bits(const PictureRef& p) const { return p->image().constBits(); }
  cv::Mat mat(const PictureRef& p) const {
    return cv::Mat(kH, kW, CV_8UC4, const_cast<uint8_t*>(bits(p)),
                   static_cast<size_t>(p->image().bytesPerLine()));
  }
};

Pictures& pics() {
  static Pictures p;
  return p;
}

void OursBlend(benchmark::State& state) {
  for (auto _ : state) {
    auto out =
        ImageKit::BlendPicture(*pics().back, *pics().fore, static_cast<int>(state.range(0)), 0.5);
    benchmark::DoNotOptimize(out);
  }
}

void VipsBlend(benchmark::State& state) {
  for (auto _ : state)
    VipsPeers::Composite(pics().bits(pics().back), pics().foreHalf.data(), kW, kH, kW * 4,
                         static_cast<int>(state.range(0)), pics().out.data());
}

void OursBlur(benchmark::State& state) {
  for (auto _ : state) {
    auto out = ImageKit::GaussianBlurPicture(*pics().back, static_cast<double>(state.range(0)));
    benchmark::DoNotOptimize(out);
  }
}

void VipsBlur(benchmark::State& state) {
  for (auto _ : state)
    VipsPeers::GaussBlur(pics().bits(pics().back), kW, kH, kW * 4,
                         static_cast<double>(state.range(0)), pics().out.data());
}

void OpenCVBlur(benchmark::State& state) {
  cv::Mat in = pics().mat(pics().back), out;
  for (auto _ : state) {
    const double s = static_cast<double>(state.range(0));
    cv::GaussianBlur(in, out, cv::Size(0, 0), s, s, cv::BORDER_REPLICATE);
  }
}

// Fit into 1024 x 1024: 6000 x 4000 becomes 1024 x 682.
constexpr int kFitW = 1024, kFitH = 682;

void OursFit(benchmark::State& state) {
  for (auto _ : state) {
    auto out =
        SharedZevevadOzevaru::Scale(pics().back, 1024, 1024, SharedZevevadOzevaru::kScaleFit);
    benchmark::DoNotOptimize(out);
  }
}

void VipsFit(benchmark::State& state) {
  std::vector<uint8_t> out(static_cast<size_t>(kFitW + 1) * (kFitH + 1) * 4);
  for (auto _ : state)
    VipsPeers::Resize(pics().bits(pics().back), kW, kH, kW * 4, 1024.0 / kW, out.data(),
                      out.size());
}

void OpenCVFit(benchmark::State& state) {
  cv::Mat in = pics().mat(pics().back), out;
  for (auto _ : state)
    cv::resize(in, out, cv::Size(kFitW, kFitH), 0, 0, cv::INTER_AREA);
}

const char* kModeNames[] = {"normal",    "multiply",   "screen",     "overlay",
                            "darken",    "lighten",    "dodge",      "burn",
                            "softlight", "hardlight",  "difference", "exclusion",
                            "hue",       "saturation", "color",      "luminosity"};

void registerAll() {
  for (int m = 0; m < 16; ++m) {
    const std::string op =
        std::string("blend_") + (m < 10 ? "0" : "") + std::to_string(m) + "_" + kModeNames[m];
    benchmark::RegisterBenchmark(("ours/" + op).c_str(), OursBlend)
        ->Arg(m)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    if (VipsPeers::HasBlendMode(m))
      benchmark::RegisterBenchmark(("vips/" + op).c_str(), VipsBlend)
          ->Arg(m)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
  }
  for (int s : {2, 10, 40}) {
    const std::string op = "gaussblur_sigma" + std::string(s < 10 ? "0" : "") + std::to_string(s);
    benchmark::RegisterBenchmark(("ours/" + op).c_str(), OursBlur)
        ->Arg(s)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("vips/" + op).c_str(), VipsBlur)
        ->Arg(s)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("opencv/" + op).c_str(), OpenCVBlur)
        ->Arg(s)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  benchmark::RegisterBenchmark("ours/fit_1024", OursFit)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("vips/fit_1024", VipsFit)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("opencv/fit_1024", OpenCVFit)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

const bool registered = [] {
  VipsPeers::Start();
  pics(); // made before any timing starts
  registerAll();
  return true;
}();

} // namespace
