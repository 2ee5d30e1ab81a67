// Printing a page of nine 24-megapixel photographs (6000 x 4000 JPEGs) on the
// Contact Sheet layout, as print-and-layouts prints it, into a PDF: a whole
// process (pd_print_tool) measured for its peak resident memory. The page
// holds one full-size picture at a time, so its peak stays near that of one
// photograph's decode however many slots it has. Then every built-in layout
// with the nine photographs in the layouts editor (pd_layouts_memory_tool),
// printed and exported through the Export dialog (its preview and estimate,
// then Save): the peak, and what is still held once Export has closed and
// once the editor is left, over what was held before.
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

// The built-in layouts as the chooser names them.
const char* const kLayouts[] = {"Contact Sheet", "Four Seasons",       "Gallery Mat",
                                "Scrapbook",     "Triptych",           "Two of a Kind",
                                "All Images",    "Photo Mosaic",       "Year in Pictures",
                                "Greeting Card", "Plumora Cube\u00AE", "Specific Size"};

// One layout printed or exported by the tool: its peak, and what it holds
// once done and once the editor is left, over what it held before (MB).
void Layout(benchmark::State& state, const std::string& mode, const std::string& layout) {
  const std::string folder = BenchFiles::WorkFolder("bench-print");
  std::vector<std::string> args = {BenchFiles::Beside("pd_layouts_memory_tool"), mode, layout,
                                   folder + (mode == "print" ? "/page.pdf" : "/page.jpg")};
  for (const std::string& p : photos())
    args.push_back(p);
  const std::string said = folder + "/layout.txt";
  long peak = 0, kept = 0, left = 0;
  BenchReport::WarmThenTime(state, [&] {
    long figures[4] = {-1, -1, -1, -1};
    if (BenchReport::RunProcess(args, said.c_str()) >= 0) {
      std::ifstream in(said);
      for (long& f : figures)
        in >> f;
    }
    if (figures[3] < 0) {
      state.SkipWithError("the page was not made");
      return;
    }
    peak = std::max(peak, figures[0]);
    kept = std::max(kept, figures[2] - figures[1]);
    left = std::max(left, figures[3] - figures[1]);
  });
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
  state.counters["kept_MB"] = static_cast<double>(kept) / 1024.0;
  state.counters["left_MB"] = static_cast<double>(left) / 1024.0;
}

const bool registered = [] {
  const std::string name = "print nine 6000x4000 JPEGs on the Contact Sheet into a PDF";
  BenchReport::Fixed(benchmark::RegisterBenchmark(("ours/" + name).c_str(), Print), kRuns);
  BenchReport::AddValueRow("peak memory of: " + name, "ours/" + name, "peak_MB", "MB", 450,
                           "a whole process from the files to the PDF, slots from the full-size "
                           "pictures at 360 dots per inch");
  for (const char* layout : kLayouts)
    for (const std::string mode : {"print", "export"}) {
      const std::string name = mode + " nine 6000x4000 JPEGs on " + layout;
      const std::string ours = "ours/" + name;
      BenchReport::Fixed(
          benchmark::RegisterBenchmark(ours.c_str(), Layout, mode, std::string(layout)), 1);
      BenchReport::AddValueRow("peak memory of: " + name, ours, "peak_MB", "MB", 450,
                               mode == "print" ? "the layouts editor's print into a PDF"
                                               : "Export's preview and estimate, then Save");
      if (mode == "export")
        BenchReport::AddValueRow("held once Export has closed: " + name, ours, "kept_MB", "MB", 50,
                                 "over what was held before the export");
      BenchReport::AddValueRow("held once the editor is left: " + name, ours, "left_MB", "MB", 50,
                               "over what was held before the " + mode);
    }
  return true;
}();

} // namespace
