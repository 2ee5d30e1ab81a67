// The finishing-touch modules with their reset settings at full size
// (6000 x 4000) and preview size (1024 x 683), Vignette also against
// ImageMagick's vignette on the same pixels; then the whole catalogue, every
// module of the foreground stack enabled with its reset settings, through
// the processor at both sizes, with its peak memory. Only the modules' work
// is timed: each run's input copy is made outside the clock.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/ColorMagickPeers.h"
#include "bench/RatioReport.h"
#include "engine/EffectCatalogue.h"
#include "engine/plumoraProcessorLite.h"

#ifdef PD_EFFECTS_FIXING
#include "effects/fixing/RegisterFixingEffects.h"
#endif
#ifdef PD_EFFECTS_COLOR
#include "effects/color/RegisterColorEffects.h"
#endif
#include "effects/finishing/RegisterFinishingEffects.h"

namespace {

void registerEffects() {
#ifdef PD_EFFECTS_FIXING
  RegisterFixingEffects();
#endif
#ifdef PD_EFFECTS_COLOR
  RegisterColorEffects();
#endif
  RegisterFinishingEffects();
}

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

plumoraProcessorLite& processor() {
  static plumoraProcessorLite* proc = [] {
    registerEffects();
    auto* p = new plumoraProcessorLite;
    p->Startup();
    return p;
  }();
  return *proc;
}

effectModuleRef module(const char* name) {
  for (const effectModuleRef& m : processor().ForegroundStack())
    if (m->Name == name)
      return m;
  return nullptr;
}

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Renders as a stack does, at the processor's scale for the picture's size.
void runModule(benchmark::State& state, const char* name, const PictureRef& source) {
  effectModuleRef m = module(name);
  if (!m) {
    state.SkipWithError("no such module");
    return;
  }
  m->ResetSettings();
  const double scale = plumoraProcessorLite::ConsistencyScaleFor(source->Width(), source->Height());
  for (auto _ : state) {
    ProcessorContainer c;
    c.picture = source->Clone();
    c.scale = scale;
    const auto start = std::chrono::steady_clock::now();
    m->Apply(c);
    state.SetIterationTime(seconds(start));
    benchmark::DoNotOptimize(c.picture);
  }
}

// Every module of the foreground stack enabled, reset; the background stack
// stays empty, so each module runs once.
void runCatalogue(benchmark::State& state, const PictureRef& source) {
  plumoraProcessorLite& proc = processor();
  int enabled = 0;
  for (const effectModuleRef& m : proc.ForegroundStack()) {
    m->ResetSettings();
    const EffectCatalogue::Entry* e = EffectCatalogue::Find(m->ID);
    const bool isModule = e && e->kind == EffectCatalogue::Kind::Module;
    m->Enabled(isModule);
    enabled += isModule && EffectCatalogue::IsRegistered(m->ID);
  }
  long peak = 0;
  for (auto _ : state) {
    PictureRef input = source->Clone();
    RatioReport::ResetPeakMemory();
    const long before = RatioReport::StatusKilobytes("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    PictureRef out = proc.Process(input, false);
    state.SetIterationTime(seconds(start));
    peak = std::max(peak, RatioReport::StatusKilobytes("VmHWM:") - before);
    benchmark::DoNotOptimize(out);
  }
  for (const effectModuleRef& m : proc.ForegroundStack())
    m->Enabled(false);
  state.counters["modules"] = enabled;
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

const char* const kModules[] = {"Date Stamp", "Matte",      "Vignette",
                                "Gloss",      "Reflection", "Water Damage"};

const bool registered = [] {
  for (const char* name : kModules) {
    const std::string n = name;
    benchmark::RegisterBenchmark(("ours/" + n).c_str(),
                                 [name](benchmark::State& s) { runModule(s, name, full()); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark(("ours/" + n + " preview").c_str(),
                                 [name](benchmark::State& s) { runModule(s, name, preview()); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    RatioReport::AddOwnRatio(n + " full / preview", "ours/" + n, "ours/" + n + " preview", 40);
  }
  benchmark::RegisterBenchmark("magick/Vignette",
                               [](benchmark::State& s) {
                                 full();
                                 for (auto _ : s)
                                   ColorMagickPeers::Run("vignette");
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  RatioReport::AddOwnRatio("Vignette / magick vignette", "ours/Vignette", "magick/Vignette", 1.0);
  benchmark::RegisterBenchmark("ours/catalogue",
                               [](benchmark::State& s) { runCatalogue(s, full()); })
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(2);
  benchmark::RegisterBenchmark("ours/catalogue preview",
                               [](benchmark::State& s) { runCatalogue(s, preview()); })
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime();
  RatioReport::AddOwnRatio("catalogue full / preview", "ours/catalogue", "ours/catalogue preview",
                           40);
  return true;
}();

} // namespace
