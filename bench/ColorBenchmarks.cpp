// The colour-adjustment modules with their reset settings at full size
// (6000 x 4000) and preview size (1024 x 683); where ImageMagick has the
// same effect, against it on the same pixels.
#include <benchmark/benchmark.h>

#include "bench/ColorMagickPeers.h"
#include "bench/ModuleBenchInputs.h"
#include "bench/RatioReport.h"
#include "effects/color/RegisterColorEffects.h"
#include "engine/EffectCatalogue.h"

namespace {

const PictureRef& full() {
  return ModuleBenchInputs::Full();
}
const PictureRef& preview() {
  return ModuleBenchInputs::Preview();
}
effectModuleRef module(const char* name) {
  return ModuleBenchInputs::Module(name, &RegisterColorEffects);
}

void runModule(benchmark::State& state, const char* name, const PictureRef& source) {
  effectModuleRef m = module(name);
  if (!m) {
    state.SkipWithError("no such module");
    return;
  }
  for (auto _ : state) {
    ProcessorContainer c;
    c.picture = source->Clone(); // the peer copies its input too
    c.scale = 1;
    m->Apply(c);
    benchmark::DoNotOptimize(c.picture);
  }
}

struct Module {
  const char* name;
  const char* peer; // nullptr: no peer
};
const Module kModules[] = {
    {"Bleach", nullptr},
    {"Bit Depth Simulation", nullptr},
    {"Duo Tone", nullptr},
    {"Channel Contrast", "evaluate"},
    {"Colorize", "colorize"},
    {"2-Strip Technicolor Simulation", nullptr},
    {"Gamma", "gamma"},
    {"Grayscale", "grayscale"},
    {"Hue & Saturation", "modulate"},
    {"Interlace", nullptr},
    {"Inverse", "negate"},
    {"Over Burn", nullptr},
    {"Overlay", nullptr},
    {"Posterize", "posterize"},
    {"Sepia", "sepia"},
    {"Vibrance", nullptr},
};

const bool registered = [] {
  for (const Module& m : kModules) {
    const std::string name = m.name;
    benchmark::RegisterBenchmark(("ours/" + name).c_str(),
                                 [m](benchmark::State& s) { runModule(s, m.name, full()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("ours/" + name + " preview").c_str(),
                                 [m](benchmark::State& s) { runModule(s, m.name, preview()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RatioReport::AddOwnRatio(name + " full / preview", "ours/" + name, "ours/" + name + " preview",
                             40);
    if (m.peer) {
      benchmark::RegisterBenchmark(("magick/" + name).c_str(),
                                   [m](benchmark::State& s) {
                                     full();
                                     for (auto _ : s)
                                       ColorMagickPeers::Run(m.peer);
                                   })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
      RatioReport::AddOwnRatio(name + " / magick " + m.peer, "ours/" + name, "magick/" + name, 1.0);
    }
  }
  return true;
}();

} // namespace
