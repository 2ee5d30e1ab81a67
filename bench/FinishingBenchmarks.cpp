// The finishing-touch modules at full size (6000 x 4000) and preview size
// (1024 x 683), Vignette also against ImageMagick's vignette; then the whole
// catalogue, every module of the foreground stack enabled with its reset
// settings, through the processor at both sizes, with its peak memory.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/BenchReport.h"
#include "bench/ModuleBench.h"
#include "effects/RegisterBuiltEffects.h"
#include "engine/EffectCatalogue.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/framework/PixelMemory.h"
#include "platform/imagekit/KitPictures.h"

namespace {

std::function<void(effectModule&)> rows(std::vector<std::pair<int, Variant>> values) {
  return [values](effectModule& m) {
    for (const auto& [row, value] : values)
      m.ControlValue(row, value);
  };
}

// Every module of the foreground stack enabled and reset; the background stack
// stays empty, so each runs once. The input copy is made outside the clock.
void runCatalogue(benchmark::State& state, const PictureRef& source) {
  plumoraProcessorLite& proc = ModuleBench::Processor();
  int enabled = 0;
  for (const effectModuleRef& m : proc.ForegroundStack()) {
    m->ResetSettings();
    const EffectCatalogue::Entry* e = EffectCatalogue::Find(m->ID);
    const bool isModule = e && e->kind == EffectCatalogue::Kind::Module;
    m->Enabled(isModule);
    enabled += isModule && EffectCatalogue::IsRegistered(m->ID);
  }
  long peak = 0;
  proc.Process(ImageKit::CopyPixels(*source), false); // the warm-up every row gets
  for (auto _ : state) {
    state.PauseTiming();
    PictureRef input = ImageKit::CopyPixels(*source);
    PixelMemory::ReleaseKept(); // what is kept would be counted before and reused unseen
    BenchReport::ResetPeakMemory();
    const long before = BenchReport::StatusKilobytes("VmRSS:");
    state.ResumeTiming();
    PictureRef out = proc.Process(input, false);
    state.PauseTiming();
    peak = std::max(peak, BenchReport::StatusKilobytes("VmHWM:") - before);
    benchmark::DoNotOptimize(out);
    out = nullptr;
    input = nullptr;
    state.ResumeTiming();
  }
  for (const effectModuleRef& m : proc.ForegroundStack())
    m->Enabled(false);
  const double pictureKB = source->Width() * 4.0 * source->Height() / 1024;
  state.counters["modules"] = enabled;
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
  state.counters["peak_x_picture"] = static_cast<double>(peak) / pictureKB;
}

const bool registered = [] {
  // The catalogue first, while the heap is fresh: its peak is its own.
  const std::string full = "ours/catalogue", preview = "ours/catalogue preview";
  BenchReport::Fixed(
      benchmark::RegisterBenchmark(
          preview.c_str(), [](benchmark::State& s) { runCatalogue(s, ModuleBench::Preview()); }),
      10);
  BenchReport::Fixed(
      benchmark::RegisterBenchmark(
          full.c_str(), [](benchmark::State& s) { runCatalogue(s, ModuleBench::Full()); }),
      2);
  BenchReport::AddSecondsRow("whole catalogue at reset, 6000x4000 (every module enabled)", full,
                             4.0);
  BenchReport::AddValueRow("whole catalogue at reset, 6000x4000: peak memory", full,
                           "peak_x_picture", "x the picture's size", 6.0,
                           "the growth of the resident size over the render, input excluded");
  BenchReport::AddOwnRatio("whole catalogue at reset: 6000x4000 over 1024x683", full, preview, 40);

  using Case = ModuleBench::Case;
  const std::vector<Case> cases = {
      {"Date Stamp", "Date Stamp", "", nullptr},
      {"Date Stamp in a font", "Date Stamp", "", rows({{0, 2}})},
      {"Matte", "Matte", "", nullptr},
      {"Matte Heart, Glass", "Matte", "", rows({{0, 5}, {3, 5}})},
      // Every run builds the layer, as the first render at a size does.
      {"Vignette", "Vignette", "vignette", nullptr, true},
      {"Vignette, kept layer", "Vignette", "", nullptr},
      {"Gloss", "Gloss", "", nullptr},
      {"Reflection", "Reflection", "", nullptr},
      {"Reflection Left, wave 50", "Reflection", "", rows({{0, 0}, {2, 50}})},
      {"Water Damage", "Water Damage", "", nullptr, true},
      {"Water Damage, kept texture", "Water Damage", "", nullptr},
  };
  // Every folder that is built, so that the catalogue line runs all of them.
  ModuleBench::Register(&RegisterBuiltEffects, cases);
  return true;
}();

} // namespace
