#include "bench/ModuleBench.h"

#include <benchmark/benchmark.h>

#include "bench/BenchPhoto.h"
#include "bench/BenchReport.h"
#include "bench/MagickPeers.h"
#include "engine/EffectCatalogue.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/imagekit/KitPictures.h"

namespace ModuleBench {
namespace {

constexpr int kFullRuns = 5, kPreviewRuns = 40, kRepetitions = 3;

const PictureRef& full() {
  static PictureRef p = BenchPhoto::Make(6000, 4000);
  return p;
}

const PictureRef& preview() {
  static PictureRef p = BenchPhoto::Make(1024, 683);
  return p;
}

void startMagick() {
  static const bool loaded = [] {
    MagickPeers::Start(BenchReport::Threads());
    MagickPeers::Load(full()->image().constBits(), 6000, 4000);
    return true;
  }();
  (void)loaded;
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
  // Each run gets a fresh copy, made (and the last result let go) outside the
  // timed part: the figure is the module's. One untimed run first.
  auto prepare = [&] {
    container.picture = nullptr;
    if (c.newSizeEachRun) {
      container.picture = Picture::Create(8, 8);
      m->Apply(container);
    }
    container.picture = ImageKit::CopyPixels(*source);
  };
  prepare();
  m->Apply(container);
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    m->Apply(container);
    benchmark::DoNotOptimize(container.picture);
  }
}

void runMagick(benchmark::State& state, const std::string& op) {
  startMagick();
  MagickPeers::Time(state, op);
}

} // namespace

void Register(void (*registerEffects)(), const std::vector<Case>& cases) {
  registerEffects();
  for (const Case& c : cases) {
    // Fixed counts: with the copies outside the timed part, a module that does
    // nothing would otherwise be run until its nothing adds up to the minimum time.
    const std::string ours = "ours/" + c.label, small = "ours/" + c.label + " preview";
    // Both sides of the ratio are repeated and keep their fastest repetition,
    // so that a burst of other work on the machine does not decide it.
    BenchReport::Fixed(
        benchmark::RegisterBenchmark(ours.c_str(), [c](benchmark::State& s) { run(s, c, full()); }),
        kFullRuns)
        ->Repetitions(kRepetitions);
    BenchReport::Fixed(benchmark::RegisterBenchmark(
                           small.c_str(), [c](benchmark::State& s) { run(s, c, preview()); }),
                       kPreviewRuns)
        ->Repetitions(kRepetitions);
    BenchReport::AddOwnRatio(c.label + ": 6000x4000 over 1024x683 (34.3 times the pixels)", ours,
                             small, 40);
    if (c.peer.empty())
      continue;
    const std::string peer = "magick/" + c.label;
    BenchReport::Fixed(benchmark::RegisterBenchmark(
                           peer.c_str(), [op = c.peer](benchmark::State& s) { runMagick(s, op); }),
                       kFullRuns);
    BenchReport::AddPeerRow(c.label + ", 6000x4000", ours, peer, "ImageMagick " + c.peer, 1.0,
                            "ImageMagick works in 16 bits a channel; the effects are alike but "
                            "not always the same formula, so accuracy is not compared");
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
