// The processor's roads: a preview re-render with many enabled modules before
// the selected one against none before it, and the peak memory of full-size
// renders (through ten modules, and with every module disabled).
#include <benchmark/benchmark.h>
#include <string>

#include "bench/BenchPhoto.h"
#include "bench/BenchReport.h"
#include "engine/SharedZevevadOzevaru.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/framework/PixelMemory.h"
#include "platform/imagekit/InvertEffect.h"

namespace {

// A module that makes a new picture, as most effects do.
class InvertModule : public effectModule {
protected:
  void ApplyEffect(PictureRef picture, double, ProcessorContainer& c) override {
    c.picture = ImageKit::InvertPicture(*picture);
  }
};

class BenchDocument : public IDocument {
public:
  explicit BenchDocument(PictureRef original) : original_(std::move(original)) {}
  void GeneratePreviews(int32_t w, int32_t h) override {
    PreviewBefore = SharedZevevadOzevaru::Scale(original_, w, h, SharedZevevadOzevaru::kScaleFit);
    // Base and before are one and the same picture here; only the after picture is a copy of its
    // own.
    PreviewBase = PreviewBefore;
    PreviewAfter = PreviewBase->Clone();
  }
  void ResetPreviews() override { PreviewBefore = PreviewBase = PreviewAfter = nullptr; }
  bool isValid() const override { return true; }
  int32_t Width() const override { return original_->Width(); }
  int32_t Height() const override { return original_->Height(); }

private:
  PictureRef original_;
};

class Canvas : public IPreviewCanvas {
public:
  int32_t Width() const override { return 1300; }
  int32_t Height() const override { return 880; }
  void Update(bool) override {}
};

const PictureRef& photo() {
  // Made on the first call and kept for the rest of the run, so its 24 million pixels are made
  // once and the benchmarks share them.
  static PictureRef p = BenchPhoto::Make(6000, 4000);
  return p;
}

// The processor is given the address of the canvas member, so a Setup has to stay where it was
// built: a copy's processor would still point at the first one's canvas.
struct Setup {
  plumoraProcessorLite processor;
  Canvas canvas;
  // enabledBefore modules before the selected one, which is followed by two more.
  explicit Setup(int enabledBefore) {
    processor.myDisplay = &canvas;
    processor.Startup();
    auto& fore = const_cast<std::vector<effectModuleRef>&>(processor.ForegroundStack());
    fore.clear();
    // For 20 before, this makes 23 modules: 0 to 19 come before the selected one at index 20, and
    // 21 and 22 follow it.
    for (int i = 0; i < enabledBefore + 3; ++i) {
      auto m = effectModule::Make<InvertModule>();
      m->Enabled(true);
      fore.push_back(m);
    }
    processor.Document = std::make_shared<BenchDocument>(photo());
    processor.UpdatePreview(true);
    processor.SelectEffect(enabledBefore);
  }
};

void PreviewReRender(benchmark::State& state, int before) {
  // Built ahead of the timed call, so that scaling the photo and the first update stay out of the
  // figure.
  Setup setup(before);
  BenchReport::WarmThenTime(state, [&] { setup.processor.UpdatePreview(false); });
}

// Peak memory of one full-size render, as a multiple of the picture's own
// size, the input it holds counted in.
void FullRenderPeak(benchmark::State& state, int modules) {
  plumoraProcessorLite processor;
  processor.Startup();
  auto& fore = const_cast<std::vector<effectModuleRef>&>(processor.ForegroundStack());
  // What Startup put in the stack is switched off but stays there; the insertion below needs a
  // first entry to go behind.
  for (const effectModuleRef& m : fore)
    m->Enabled(false);
  for (int i = 0; i < modules; ++i) {
    auto m = effectModule::Make<InvertModule>();
    m->Enabled(true);
    fore.insert(fore.begin() + 1 + i, m);
  }
  // Four bytes a pixel make 93750 KB, the unit the peak is given in.
  const double pictureKB = 6000.0 * 4000 * 4 / 1024;
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PictureRef input = photo()->Clone();
    PixelMemory::ReleaseKept(); // what is kept would be counted before and reused unseen
    // Reset only after the clone and the release, so that neither counts towards the peak of the
    // render.
    BenchReport::ResetPeakMemory();
    const long before = BenchReport::StatusKilobytes("VmRSS:");
    state.ResumeTiming();
    PictureRef out = processor.Process(input, false);
    state.PauseTiming();
    // The input is already resident in the starting figure, so the rise leaves it out and the 1
    // adds it back: a rise of 187500 KB is 2 pictures and is reported as 3. The largest of the
    // iterations is kept.
    peak = std::max(peak, (BenchReport::StatusKilobytes("VmHWM:") - before) / pictureKB + 1);
    state.ResumeTiming();
  }
  state.counters["peak_x_picture"] = peak;
}

// Runs while the program's globals are set up, so the benchmarks are registered without a call
// from elsewhere; the value only carries the initializer.
const bool registered = [] {
  for (int modules : {10, 0}) {
    const std::string name = "ours/full-size render through " + std::to_string(modules) +
                             " modules that each make a new picture";
    BenchReport::Fixed(
        benchmark::RegisterBenchmark(
            name.c_str(), [modules](benchmark::State& s) { FullRenderPeak(s, modules); }),
        1);
    // The title drops the five characters of the "ours/" prefix, while the name passed after it
    // keeps them, as registered.
    BenchReport::AddValueRow(name.substr(5) + ", 6000x4000: peak memory", name, "peak_x_picture",
                             "x the picture's size", modules == 0 ? 3.0 : 6.0,
                             "the input it renders counted in");
  }
  for (int before : {20, 0}) {
    const std::string name =
        "ours/preview re-render, " + std::to_string(before) + " modules before the selected one";
    BenchReport::Fixed(
        benchmark::RegisterBenchmark(name.c_str(),
                                     [before](benchmark::State& s) { PreviewReRender(s, before); }),
        50);
  }
  // Both names have to be spelled just as the loop above builds them from 20 and 0.
  BenchReport::AddOwnRatio(
      "preview re-render: 20 enabled modules before the selected one over none",
      "ours/preview re-render, 20 modules before the selected one",
      "ours/preview re-render, 0 modules before the selected one", 1.2,
      "the prefix before the selected module is cached");
  return true;
}();

} // namespace
