// The generator modules with their reset settings (and the Core Image
// screens of the halftone) at full size (6000 x 4000) and preview size
// (1024 x 683), as time per megapixel; the halftone also against
// ImageMagick's ordered-dither halftone on the same pixels.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench/ColorMagickPeers.h"
#include "bench/ModuleBenchInputs.h"
#include "bench/RatioReport.h"
#include "effects/artistic_generators/EffectModuleHalftone.h"
#include "effects/artistic_generators/RegisterArtisticGeneratorEffects.h"

namespace {

const PictureRef& full() {
  return ModuleBenchInputs::Full();
}
const PictureRef& preview() {
  return ModuleBenchInputs::Preview();
}

// Renders at the scale the processor gives a picture of that width.
void runModule(benchmark::State& state, const char* name, const PictureRef& source,
               const std::function<void(effectModule&)>& set) {
  effectModuleRef m = ModuleBenchInputs::Module(name, &RegisterArtisticGeneratorEffects);
  if (!m) {
    state.SkipWithError("no such module");
    return;
  }
  m->ResetSettings();
  if (set)
    set(*m);
  for (auto _ : state) {
    ProcessorContainer c;
    c.picture = source->Clone(); // the peer copies its input too
    c.scale = source->Width() / 640.0;
    m->Apply(c);
    benchmark::DoNotOptimize(c.picture);
  }
  const double megapixels = source->Width() * static_cast<double>(source->Height()) / 1e6;
  state.counters["per_MP"] = benchmark::Counter(
      megapixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

struct Case {
  std::string label;
  const char* name;
  std::function<void(effectModule&)> set;
  bool againstMagick;
};

void screen(effectModule& m, int32_t type) {
  static_cast<EffectModuleHalftone&>(m).effect = type;
}

const bool registered = [] {
  const Case cases[] = {
      {"Segment", "Segment", nullptr, false},
      {"Strings", "Strings", nullptr, false},
      {"Halftone", "Halftone", nullptr, true},
      {"Halftone Dot Screen", "Halftone",
       [](effectModule& m) { screen(m, EffectModuleHalftone::kDotScreen); }, true},
      {"Halftone CMYK Screen", "Halftone",
       [](effectModule& m) { screen(m, EffectModuleHalftone::kCMYKScreen); }, true},
      {"Confetti", "Confetti", nullptr, false},
      {"Mosaic", "Mosaic", nullptr, false},
      {"Bunch'o'Duvida", "Bunch'o'Duvida", nullptr, false},
  };
  for (const Case& c : cases) {
    benchmark::RegisterBenchmark(("ours/" + c.label).c_str(),
                                 [c](benchmark::State& s) { runModule(s, c.name, full(), c.set); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(
        ("ours/" + c.label + " preview").c_str(),
        [c](benchmark::State& s) { runModule(s, c.name, preview(), c.set); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // Runs timed in real time carry that in their names.
    RatioReport::AddOwnRatio(c.label + " full / preview", "ours/" + c.label + "/real_time",
                             "ours/" + c.label + " preview/real_time", 40);
    if (c.againstMagick)
      RatioReport::AddOwnRatio(c.label + " / magick ordered-dither",
                               "ours/" + c.label + "/real_time", "magick/ordered-dither/real_time",
                               1.0);
  }
  benchmark::RegisterBenchmark("magick/ordered-dither",
                               [](benchmark::State& s) {
                                 full();
                                 for (auto _ : s)
                                   ColorMagickPeers::Run("ordered-dither");
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  return true;
}();

} // namespace
