// The colour-adjustment modules at full size (6000 x 4000) and preview size
// (1024 x 683); where ImageMagick has the same effect, against it on the same
// pixels with the same settings. A module whose reset leaves the picture alone
// runs with settings that change it. The copy of the input each run starts
// from is not timed, neither ours nor the peer's.
#include <benchmark/benchmark.h>

#include "bench/ColorMagickPeers.h"
#include "bench/RatioReport.h"
#include "effects/color/RegisterColorEffects.h"
#include "engine/EffectCatalogue.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/framework/Dictionary.h"

#include <utility>
#include <vector>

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

using Setting = std::pair<const char*, Variant>;

void runModule(benchmark::State& state, const char* name, const std::vector<Setting>& settings,
               const PictureRef& source) {
  effectModuleRef m = module(name);
  if (!m) {
    state.SkipWithError("no such module");
    return;
  }
  m->ResetSettings();
  DictionaryRef d = m->Settings();
  for (const auto& [key, value] : settings)
    d->Value(key, value);
  m->Settings(d);
  ProcessorContainer c;
  c.scale = 1;
  for (auto _ : state) {
    state.PauseTiming();
    c.picture = source->Clone();
    state.ResumeTiming();
    m->Apply(c);
    benchmark::DoNotOptimize(c.picture);
  }
}

struct Module {
  const char* name;
  const char* peer;              // nullptr: no peer
  std::vector<Setting> settings; // over the reset
};
// The peers' arguments in ColorMagickPeers.cpp match these settings.
const Module kModules[] = {
    {"Bleach", nullptr, {}},
    {"Bit Depth Simulation", nullptr, {}},
    {"Duo Tone", nullptr, {}},
    {"Channel Contrast",
     "brightness-contrast",
     {{"redContrast", 1.5}, {"greenContrast", 1.5}, {"blueContrast", 1.5}}},
    {"Colorize", "colorize", {}},
    {"2-Strip Technicolor Simulation", nullptr, {}},
    {"Gamma", "gamma", {{"1", 1.5}, {"2", 1.2}, {"3", 0.8}}},
    {"Grayscale", "grayscale", {}},
    {"Hue & Saturation", "modulate", {{"Hue", 30}, {"Saturation", 50}, {"Lightness", 0}}},
    {"Interlace", nullptr, {}},
    {"Inverse", "negate", {}},
    {"Over Burn", nullptr, {}},
    {"Overlay", nullptr, {}},
    {"Posterize", "posterize", {}},
    {"Sepia", "sepia-tone", {}},
    {"Vibrance", nullptr, {{"01", 0.5}}},
};

const bool registered = [] {
  for (const Module& m : kModules) {
    const std::string name = m.name;
    benchmark::RegisterBenchmark(
        ("ours/" + name).c_str(),
        [&m](benchmark::State& s) { runModule(s, m.name, m.settings, full()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(
        ("ours/" + name + " preview").c_str(),
        [&m](benchmark::State& s) { runModule(s, m.name, m.settings, preview()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RatioReport::AddOwnRatio(name + " full / preview", "ours/" + name + "/real_time",
                             "ours/" + name + " preview/real_time", 40);
    if (m.peer) {
      benchmark::RegisterBenchmark(("magick/" + name).c_str(),
                                   [&m](benchmark::State& s) {
                                     full();
                                     for (auto _ : s) {
                                       s.PauseTiming();
                                       ColorMagickPeers::Copy();
                                       s.ResumeTiming();
                                       ColorMagickPeers::Run(m.peer);
                                     }
                                   })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
      RatioReport::AddOwnRatio(name + " / magick " + m.peer, "ours/" + name + "/real_time",
                               "magick/" + name + "/real_time", 1.0);
    }
  }
  return true;
}();

} // namespace
