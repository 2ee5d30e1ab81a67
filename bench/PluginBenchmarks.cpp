// The plug-in operations on a 6000 x 4000 picture against ImageMagick's
// nearest operations on the same pixels; the textures and water drops,
// which have no peer, give their time per megapixel.
#include <benchmark/benchmark.h>

#include "bench/BenchPhoto.h"
#include "bench/MagickPeers.h"
#include "bench/RatioReport.h"
#include "platform/framework/Picture.h"
#include "plugins/imageops/host/BarrelDistortion.h"
#include "plugins/imageops/host/ImageOperations.h"
#include "plugins/imageops/host/PluginHost.h"
#include "plugins/imageops/host/TextureRenderer.h"

namespace {

constexpr int kW = 6000, kH = 4000;
constexpr double kMegapixels = kW * kH / 1e6;

const PictureRef& source() {
  static PictureRef p = [] {
    PictureRef made = BenchPhoto(kW, kH);
    MagickPeers::Load(made->image().constBits(), kW, kH);
    return made;
  }();
  return p;
}

// Wall-clock time per megapixel (the benchmark runs on real time).
void perMegapixel(benchmark::State& state) {
  state.counters["per_MP"] = benchmark::Counter(
      kMegapixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void OursOilPaint(benchmark::State& state) {
  source();
  for (auto _ : state)
    benchmark::DoNotOptimize(OilPaintFilter(source(), 3, 30));
}
void MagickOilPaint(benchmark::State& state) {
  source();
  for (auto _ : state)
    MagickPeers::OilPaint(3);
}
void OursDiffuse(benchmark::State& state) {
  source();
  for (auto _ : state)
    benchmark::DoNotOptimize(Diffuse(source(), 5, false));
}
void MagickSpread(benchmark::State& state) {
  source();
  for (auto _ : state)
    MagickPeers::Spread(5);
}
void OursWave(benchmark::State& state) {
  source();
  for (auto _ : state)
    benchmark::DoNotOptimize(Wave(source(), 15, Color(0, 0, 0)));
}
void MagickWave(benchmark::State& state) {
  source();
  for (auto _ : state)
    MagickPeers::Wave(15, 128);
}
void OursBarrel(benchmark::State& state) {
  source();
  BarrelDistortion b;
  b.Distortion(0.3);
  for (auto _ : state)
    benchmark::DoNotOptimize(b.ApplyEffect(source()));
}
void MagickBarrel(benchmark::State& state) {
  source();
  for (auto _ : state)
    MagickPeers::Barrel(0, 0, 0.3, 0.7);
}

void OursRedEye(benchmark::State& state) {
  source();
  auto mask = Picture::Create(kW, kH, 24);
  for (auto _ : state)
    benchmark::DoNotOptimize(RedEyeReduction(source(), 40, mask));
  perMegapixel(state);
}
void OursWaterDrops(benchmark::State& state) {
  source();
  for (auto _ : state)
    benchmark::DoNotOptimize(WaterDrops(source(), 100, 1000));
  perMegapixel(state);
}

template <PictureRef (TextureRenderer::*Render)(const PictureRef&, const PictureRef&)>
void OursTexture(benchmark::State& state) {
  source();
  TextureRenderer t;
  t.UseTextureColor(true);
  for (auto _ : state)
    benchmark::DoNotOptimize((t.*Render)(source(), nullptr));
  perMegapixel(state);
}

// Ours and the peer, as RatioReport pairs them.
#define PD_VERSUS(ours, peer, name)                                                                \
  BENCHMARK(ours)->Name("ours/" name)->Unit(benchmark::kMillisecond);                              \
  BENCHMARK(peer)->Name("magick/" name)->Unit(benchmark::kMillisecond)
PD_VERSUS(OursOilPaint, MagickOilPaint, "OilPaint");
PD_VERSUS(OursDiffuse, MagickSpread, "Diffuse");
PD_VERSUS(OursWave, MagickWave, "Wave");
PD_VERSUS(OursBarrel, MagickBarrel, "Barrel");

// No peer: time per megapixel.
#define PD_PER_MEGAPIXEL(ours, name)                                                               \
  BENCHMARK(ours)->Name("ours/" name)->Unit(benchmark::kMillisecond)->UseRealTime()
PD_PER_MEGAPIXEL(OursRedEye, "RedEyeReduction");
PD_PER_MEGAPIXEL(OursWaterDrops, "WaterDrops");
PD_PER_MEGAPIXEL(OursTexture<&TextureRenderer::RenderClouds>, "Clouds");
PD_PER_MEGAPIXEL(OursTexture<&TextureRenderer::RenderWood>, "Wood");
PD_PER_MEGAPIXEL(OursTexture<&TextureRenderer::RenderMarble>, "Marble");
PD_PER_MEGAPIXEL(OursTexture<&TextureRenderer::RenderTextile>, "Textile");
PD_PER_MEGAPIXEL(OursTexture<&TextureRenderer::RenderLabyrinth>, "Labyrinth");

const bool kRatios = [] {
  RatioReport::AddOwnRatio("OilPaintFilter / magick paint", "ours/OilPaint", "magick/OilPaint",
                           1.0);
  RatioReport::AddOwnRatio("Diffuse / magick spread", "ours/Diffuse", "magick/Diffuse", 1.0);
  RatioReport::AddOwnRatio("Wave / magick wave", "ours/Wave", "magick/Wave", 1.0);
  RatioReport::AddOwnRatio("BarrelDistortion / magick distort Barrel", "ours/Barrel",
                           "magick/Barrel", 1.0);
  return true;
}();

} // namespace
