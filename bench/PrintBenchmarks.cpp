// Printing a page of nine 24-megapixel photographs (6000 x 4000 JPEGs) on the
// Contact Sheet layout, as print-and-layouts prints it, into a PDF: a whole
// process (pd_print_tool) measured for its peak resident memory. The page
// holds one full-size picture at a time, so its peak stays near that of one
// photograph's decode however many slots it has.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchFiles.h"
#include "bench/BenchPhoto.h"
#include "bench/BenchReport.h"

namespace {

constexpr int kW = 6000, kH = 4000, kPhotos = 9, kRuns = 2;

// Nine photographs, each another picture.
const std::vector<std::string>& photos() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> out;
    const std::string folder = BenchFiles::WorkFolder("bench-print");
    for (int i = 0; i < kPhotos; ++i) {
      const std::string p = folder + "/photo" + std::to_string(i) + ".jpg";
      std::ofstream(p, std::ios::binary) << BenchFiles::EncodeJpeg(
          BenchPhoto::Pixels(kW, kH, i % BenchPhoto::kCount), kW, kH, PropertyValue());
      out.push_back(p);
    }
    return out;
  }();
  return paths;
}

void Print(benchmark::State& state) {
  const std::string tool = BenchFiles::Beside("pd_print_tool");
  const std::filesystem::path layout = std::filesystem::path(tool).parent_path().parent_path() /
                                       "share/plumora-duvida/Resources/CombinerLayouts/"
                                       "ContactSheet.cLay";
  std::vector<std::string> args = {tool, layout.string(),
                                   BenchFiles::WorkFolder("bench-print") + "/page.pdf"};
  for (const std::string& p : photos())
    args.push_back(p);
  // The tool tells its own peak: the system's figure for a spawned child
  // also counts this process, which holds the photographs' pixels.
  const std::string said = BenchFiles::WorkFolder("bench-print") + "/peak.txt";
  long peak = 0;
  BenchReport::WarmThenTime(state, [&] {
    long kb = -1;
    if (BenchReport::RunProcess(args, said.c_str()) >= 0)
      std::ifstream(said) >> kb;
    if (kb <= 0)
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
