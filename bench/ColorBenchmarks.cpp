// The colour-adjustment modules with their reset settings at full size
// (6000 x 4000) and preview size (1024 x 683); where ImageMagick has the
// same effect, against it on the same pixels.
#include <benchmark/benchmark.h>

#include "bench/ColorMagickPeers.h"
#include "bench/RatioReport.h"
#include "effects/color/RegisterColorEffects.h"
#include "engine/EffectCatalogue.h"
#include "engine/plumoraProcessorLite.h"

namespace {

PictureRef photo(int w, int h) {
  auto p = Picture::Create(w, h);
  uint32_t s = 7;
  for (int y = 0; y < h; ++y) {
    Pixel32* row = p->scanLine(y);
    for (int x = 0; x < w; ++x) {
      s = s * 1664525u + 1013904223u;
      const int grain = static_cast<int>(s >> 28) - 8;
      row[x] = makePixel(clamp255(x * 255 / w + grain), clamp255(y * 255 / h + grain),
                         clamp255(((x + y) / 40) % 256 + grain));
    }
  }
  return p;
}

const PictureRef& full() {
  static PictureRef p = [] {
    PictureRef made = photo(6000, 4000);
    ColorMagickPeers::Load(made->image().constBits(), 6000, 4000);
    return made;
  }();
  return p;
}
const PictureRef& preview() {
  static PictureRef p = photo(1024, 683);
  return p;
}

effectModuleRef module(const char* name) {
  static plumoraProcessorLite* proc = [] {
    RegisterColorEffects();
    auto* p = new plumoraProcessorLite;
    p->Startup();
    return p;
  }();
  for (const effectModuleRef& m : proc->ForegroundStack())
    if (m->Name == name)
      return m;
  return nullptr;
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
