// The plug-in operations on a 6000 x 4000 photograph against ImageMagick's
// nearest operations on the same pixels; the textures, water drops and red
// eye, which have no peer, for the record.
#include <benchmark/benchmark.h>

#include "bench/BenchPhoto.h"
#include "bench/BenchReport.h"
#include "bench/MagickPeers.h"
#include "platform/framework/Picture.h"
#include "plugins/imageops/host/BarrelDistortion.h"
#include "plugins/imageops/host/ImageOperations.h"
#include "plugins/imageops/host/PluginHost.h"
#include "plugins/imageops/host/TextureRenderer.h"

namespace {

constexpr int kW = 6000, kH = 4000;
constexpr int kRuns = 5;

const PictureRef& source() {
  static PictureRef p = BenchPhoto::Make(kW, kH);
  return p;
}

void Magick(benchmark::State& state, const char* op) {
  static const bool loaded = [] {
    MagickPeers::Start(BenchReport::Threads());
    MagickPeers::Load(source()->image().constBits(), kW, kH);
    return true;
  }();
  (void)loaded;
  MagickPeers::Time(state, op);
}

template <typename Work> void Ours(benchmark::State& state, Work work) {
  source();
  BenchReport::WarmThenTime(state, [&] { benchmark::DoNotOptimize(work()); });
}

template <PictureRef (TextureRenderer::*Render)(const PictureRef&, const PictureRef&)>
PictureRef texture() {
  TextureRenderer t;
  t.UseTextureColor(true);
  return (t.*Render)(source(), nullptr);
}

struct Versus {
  const char* name;
  PictureRef (*ours)();
  const char* op; // ImageMagick's, or nullptr
};

const bool registered = [] {
  const Versus cases[] = {
      {"oil paint radius 3", [] { return OilPaintFilter(source(), 3, 30); }, "oil paint 3"},
      {"diffuse 5", [] { return Diffuse(source(), 5, false); }, "spread 5"},
      {"wave 15", [] { return Wave(source(), 15, Color(0, 0, 0)); }, "wave 15"},
      {"barrel distortion 0.3",
       [] {
         BarrelDistortion b;
         b.Distortion(0.3);
         return b.ApplyEffect(source());
       },
       "barrel 0.3"},
      {"red eye reduction 40",
       [] {
         static PictureRef mask = Picture::Create(kW, kH, 24);
         return RedEyeReduction(source(), 40, mask);
       },
       nullptr},
      {"water drops 100 x 1000", [] { return WaterDrops(source(), 100, 1000); }, nullptr},
      {"clouds texture", texture<&TextureRenderer::RenderClouds>, nullptr},
      {"wood texture", texture<&TextureRenderer::RenderWood>, nullptr},
      {"marble texture", texture<&TextureRenderer::RenderMarble>, nullptr},
      {"textile texture", texture<&TextureRenderer::RenderTextile>, nullptr},
      {"labyrinth texture", texture<&TextureRenderer::RenderLabyrinth>, nullptr},
  };
  for (const Versus& v : cases) {
    const std::string name = std::string("plug-in ") + v.name + ", 6000x4000";
    BenchReport::Fixed(
        benchmark::RegisterBenchmark(("ours/" + name).c_str(),
                                     [f = v.ours](benchmark::State& s) { Ours(s, f); }),
        kRuns);
    if (!v.op) {
      BenchReport::AddRecord(name, "ours/" + name, "no peer does this; 24 megapixels");
      continue;
    }
    BenchReport::Fixed(
        benchmark::RegisterBenchmark(("magick/" + name).c_str(),
                                     [op = v.op](benchmark::State& s) { Magick(s, op); }),
        kRuns);
    BenchReport::AddPeerRow(name, "ours/" + name, "magick/" + name,
                            std::string("ImageMagick ") + v.op, 1.0,
                            "ImageMagick works in 16 bits a channel; the effects are alike but "
                            "not the same formula, so accuracy is not compared");
  }
  return true;
}();

} // namespace
