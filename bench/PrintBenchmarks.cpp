// Printing a page of nine 24-megapixel photographs (6000 x 4000 JPEGs) on the
// Contact Sheet layout, as print-and-layouts prints it, into a PDF: a whole
// process (pd_print_tool) measured for its peak resident memory. The page
// holds one full-size picture at a time, so its peak stays near that of one
// photograph's decode however many slots it has.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BenchPhoto.h"
#include "bench/BenchReport.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageWriter.h"
#include "platform/imageio/PixelBuffer.h"

namespace {

constexpr int kW = 6000, kH = 4000, kPhotos = 9, kRuns = 2;

std::filesystem::path here() {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0)
    return {};
  self[n] = 0;
  return std::filesystem::path(self).parent_path();
}

std::string folder() {
  static const std::string dir = [] {
    const std::string d = (SpecialFolder::Temporary()->path() / "bench-print").string();
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// Nine photographs, each another picture.
const std::vector<std::string>& photos() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> out;
    for (int i = 0; i < kPhotos; ++i) {
      const std::string p = folder() + "/photo" + std::to_string(i) + ".jpg";
      const std::vector<uint8_t>& px = BenchPhoto::Pixels(kW, kH, i % BenchPhoto::kCount);
      PropertyValue props = PropertyValue::MakeDict();
      props.set(ImagePropertyKeys::LossyCompressionQuality, PropertyValue::Float32(0.9f));
      auto w = ImageWriter::Create("public.jpeg", 1);
      w->addImage(PixelBuffer::Wrap(kW, kH, PixelBuffer::Layout::BGRX8, kW * 4, px.data(), nullptr),
                  props);
      if (!w->finalizeToFile(p))
        std::abort();
      out.push_back(p);
    }
    return out;
  }();
  return paths;
}

void Print(benchmark::State& state) {
  const std::filesystem::path layout =
      here().parent_path() / "share/plumora-duvida/Resources/CombinerLayouts/ContactSheet.cLay";
  std::vector<std::string> args = {(here() / "pd_print_tool").string(), layout.string(),
                                   folder() + "/page.pdf"};
  for (const std::string& p : photos())
    args.push_back(p);
  long peak = 0;
  BenchReport::WarmThenTime(state, [&] {
    const long kb = BenchReport::RunProcess(args);
    if (kb < 0)
      state.SkipWithError("the page was not printed");
    peak = std::max(peak, kb);
  });
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

const bool registered = [] {
  const std::string name = "print nine 6000x4000 JPEGs on the Contact Sheet into a PDF";
  BenchReport::Fixed(benchmark::RegisterBenchmark(("ours/" + name).c_str(), Print), kRuns);
  BenchReport::AddValueRow("peak memory of: " + name, "ours/" + name, "peak_MB", "MB", 450,
                           "a whole process from the files to the PDF, slots from the full-size "
                           "pictures at 360 dots per inch");
  return true;
}();

} // namespace
