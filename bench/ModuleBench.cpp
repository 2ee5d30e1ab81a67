#include "bench/ModuleBench.h"

#include <benchmark/benchmark.h>

#include "bench/BenchPhoto.h"
#include "bench/ModuleMagickPeers.h"
#include "bench/RatioReport.h"
#include "engine/EffectCatalogue.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/imagekit/KitPictures.h"

namespace ModuleBench {
namespace {

constexpr int kFullRuns = 5, kPreviewRuns = 40;

const PictureRef& full() {
  static PictureRef p = [] {
    PictureRef made = BenchPhoto(6000, 4000);
    ModuleMagickPeers::Load(made->image().constBits(), 6000, 4000);
    return made;
  }();
  return p;
}

const PictureRef& preview() {
  static PictureRef p = BenchPhoto(1024, 683);
  return p;
}

plumoraProcessorLite& processor() {
  static plumoraProcessorLite* p = [] {
    auto* made = new plumoraProcessorLite; // lives as long as the program
    made->Startup();
    return made;
  }();
  return *p;
}

effectModuleRef module(const Case& c) {
  for (const auto* stack : {&processor().ForegroundStack(), &processor().BackgroundStack()})
    for (const effectModuleRef& m : *stack)
      if (m->Name == c.moduleName || m->ID == c.moduleName) {
        m->ResetSettings();
        if (c.settings)
          c.settings(*m);
        return m;
      }
  return nullptr;
}

void run(benchmark::State& state, const Case& c, const PictureRef& source) {
  effectModuleRef m = module(c);
  if (!m) {
    state.SkipWithError("no such module");
    return;
  }
  const double scale = plumoraProcessorLite::ConsistencyScaleFor(source->Width(), source->Height());
  ProcessorContainer container;
  container.scale = scale;
  for (auto _ : state) {
    // Each run gets a fresh copy, made (and the last result let go) outside the
    // timed part: the figure is the module's.
    state.PauseTiming();
    if (c.newSizeEachRun) {
      container.picture = Picture::Create(8, 8);
      m->Apply(container);
    }
    container.picture = ImageKit::CopyPixels(*source);
    state.ResumeTiming();
    m->Apply(container);
    benchmark::DoNotOptimize(container.picture);
  }
  // Time per megapixel, beside the time per run.
  const double megapixels = source->Width() * static_cast<double>(source->Height()) / 1e6;
  state.counters["s_per_MP"] = benchmark::Counter(
      megapixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

void Register(void (*registerEffects)(), const std::vector<Case>& cases) {
  registerEffects();
  for (const Case& c : cases) {
    // Fixed counts: with the copies outside the timed part, a module that does
    // nothing would otherwise be run until its nothing adds up to the minimum time.
    benchmark::RegisterBenchmark(("ours/" + c.label).c_str(),
                                 [c](benchmark::State& s) { run(s, c, full()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(kFullRuns);
    benchmark::RegisterBenchmark(("ours/" + c.label + " preview").c_str(),
                                 [c](benchmark::State& s) { run(s, c, preview()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(kPreviewRuns);
    RatioReport::AddOwnRatio(c.label + " full / preview", "ours/" + c.label,
                             "ours/" + c.label + " preview", 40);
    if (c.peer.empty())
      continue;
    benchmark::RegisterBenchmark(("magick/" + c.label).c_str(),
                                 [c](benchmark::State& s) {
                                   full();
                                   for (auto _ : s) {
                                     // The copy outside the timed part, as ours.
                                     s.PauseTiming();
                                     ModuleMagickPeers::Copy();
                                     s.ResumeTiming();
                                     ModuleMagickPeers::Run(c.peer);
                                   }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RatioReport::AddOwnRatio(c.label + " / magick " + c.peer, "ours/" + c.label,
                             "magick/" + c.label, 1.0);
  }
}

const PictureRef& Full() {
  return full();
}
const PictureRef& Preview() {
  return preview();
}
plumoraProcessorLite& Processor() {
  return processor();
}

} // namespace ModuleBench
