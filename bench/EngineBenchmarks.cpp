// The processor's roads: a preview re-render with many enabled modules before
// the selected one against none before it, and the peak memory of a
// full-size render.
#include <benchmark/benchmark.h>
#include <string>

#include "bench/RatioReport.h"
#include "engine/SharedZevevadOzevaru.h"
#include "engine/plumoraProcessorLite.h"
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

struct Setup {
  plumoraProcessorLite processor;
  Canvas canvas;
  // enabledBefore modules before the selected one, which is followed by two more.
  explicit Setup(int enabledBefore, const PictureRef& photo) {
    processor.myDisplay = &canvas;
    processor.Startup();
    auto& fore = const_cast<std::vector<effectModuleRef>&>(processor.ForegroundStack());
    fore.clear();
    for (int i = 0; i < enabledBefore + 3; ++i) {
      auto m = effectModule::Make<InvertModule>();
      m->Enabled(true);
      fore.push_back(m);
    }
    processor.Document = std::make_shared<BenchDocument>(photo);
    processor.UpdatePreview(true);
    processor.SelectEffect(enabledBefore);
  }
};

PictureRef photo() {
  static PictureRef p = [] {
    auto pic = Picture::Create(6000, 4000);
    pic->image().fill(makePixel(120, 90, 60));
    return pic;
  }();
  return p;
}

void PreviewReRender(benchmark::State& state) {
  Setup setup(static_cast<int>(state.range(0)), photo());
  for (auto _ : state)
    setup.processor.UpdatePreview(false);
}

// Peak memory of one full-size render through 10 enabled modules, as a
// multiple of the picture's own size.
double fullRenderPeak() {
  PictureRef picture = photo();
  plumoraProcessorLite processor;
  processor.Startup();
  auto& fore = const_cast<std::vector<effectModuleRef>&>(processor.ForegroundStack());
  for (int i = 0; i < 10; ++i) {
    auto m = effectModule::Make<InvertModule>();
    m->Enabled(true);
    fore.insert(fore.begin() + 1 + i, m);
  }
  const double pictureKB = 6000.0 * 4000 * 4 / 1024;
  RatioReport::ResetPeakMemory();
  const long before = RatioReport::StatusKilobytes("VmRSS:");
  PictureRef out = processor.Process(picture, false);
  const long peak = RatioReport::StatusKilobytes("VmHWM:");
  return (peak - before) / pictureKB;
}

const bool registered = [] {
  photo();
  RatioReport::AddFigure("full render peak / picture size", fullRenderPeak(), 6.0);
  benchmark::RegisterBenchmark("ours/preview_20_before", PreviewReRender)
      ->Arg(20)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("ours/preview_0_before", PreviewReRender)
      ->Arg(0)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  RatioReport::AddOwnRatio("preview: 20 before / none before",
                           "ours/preview_20_before/20/real_time",
                           "ours/preview_0_before/0/real_time", 1.2);
  return true;
}();

} // namespace
