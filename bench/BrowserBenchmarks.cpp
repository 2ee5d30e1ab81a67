// The photo browser's thumbnail pass: a folder of 200 photographs (6000 x
// 4000 JPEGs at quality 90, without embedded thumbnails, every fourth turned
// by its orientation) shown in the icon view at size 128, from DisplayItem to
// FinishedUpdatingThumbnails, against vipsthumbnail --size 256 on the same
// files as one process; meanwhile a 10 ms timer on the GUI thread must never
// be more than 50 ms late.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/App.h"
#include "bench/BenchPhoto.h"
#include "bench/BenchReport.h"
#include "browser/multiViewFileBrowser.h"
#include "document/InternalFileTypes.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageWriter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int kPhotos = 200, kW = 6000, kH = 4000, kRuns = 3;

fs::path folder() {
  static const fs::path dir = [] {
    const fs::path d = SpecialFolder::Temporary()->path() / "bench-browser";
    fs::create_directories(d / "photos");
    fs::create_directories(d / "vips");
    return d;
  }();
  return dir;
}

std::string encode(int which, bool turned) {
  auto writer = ImageWriter::Create("public.jpeg", 1);
  PropertyValue p = PropertyValue::MakeDict();
  p.set(ImagePropertyKeys::LossyCompressionQuality, PropertyValue::Float32(0.9f));
  if (turned)
    p.set(ImagePropertyKeys::Orientation, PropertyValue::Int32(6));
  const std::vector<uint8_t>& px = BenchPhoto::Pixels(kW, kH, which);
  writer->addImage(
      PixelBuffer::Wrap(kW, kH, PixelBuffer::Layout::BGRX8, kW * 4, px.data(), nullptr), p);
  std::string out;
  if (!writer->finalize(out))
    std::abort();
  return out;
}

// Made once and kept between runs: encoding them takes longer than the rows.
const std::vector<std::string>& photos() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> out;
    std::map<std::pair<int, bool>, std::string> encoded;
    for (int i = 0; i < kPhotos; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "photo%03d.jpg", i);
      const fs::path p = folder() / "photos" / name;
      out.push_back(p.string());
      if (fs::exists(p) && fs::file_size(p) > 0)
        continue;
      const auto key = std::make_pair(i % BenchPhoto::kCount, i % 4 == 3);
      if (!encoded.count(key))
        encoded[key] = encode(key.first, key.second);
      std::ofstream(p, std::ios::binary) << encoded[key];
    }
    return out;
  }();
  return files;
}

std::string which(const char* tool) {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    const fs::path candidate = fs::path(dir) / tool;
    if (access(candidate.c_str(), X_OK) == 0)
      return candidate.string();
  }
  return {};
}

bool run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
    return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Vips(benchmark::State& state) {
  const std::string tool = which("vipsthumbnail");
  if (tool.empty())
    return state.SkipWithError("vipsthumbnail is not installed");
  std::vector<std::string> argv = {tool, "--size", "256", "-o",
                                   (folder() / "vips" / "%s.v").string()};
  argv.insert(argv.end(), photos().begin(), photos().end());
  if (!run(argv))
    return state.SkipWithError("vipsthumbnail failed");
  for (auto _ : state)
    if (!run(argv))
      return state.SkipWithError("vipsthumbnail failed");
}

void Browser(benchmark::State& state) {
  photos();
  App::InstallServices();
  InternalFileTypes::_Initialize();
  multiViewFileBrowser browser;
  browser.resize(900, 700);
  browser.show();
  browser.AllowMultiSelect(true);
  browser.Mode(0);
  browser.IconSize(128);
  const Variant place(FolderItem::FromPath((folder() / "photos").string()));
  const Variant empty(FolderItem::FromPath(folder().string() + "/vips"));
  QEventLoop loop;
  QObject::connect(&browser, &multiViewFileBrowser::FinishedUpdatingThumbnails, &loop,
                   &QEventLoop::quit);
  double lateMs = 0;
  int made = 0;
  auto pass = [&] {
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QElapsedTimer since;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      lateMs = std::max(lateMs, since.nsecsElapsed() / 1e6 - 10);
      since.restart();
    });
    since.start();
    tick.start(10);
    browser.DisplayItem(place);
    loop.exec();
    tick.stop();
    made = 0;
    for (int i = 0; i < browser.Count(); ++i)
      if (auto b = browser.item(i).As<browserItem>(); b && b->image)
        ++made;
  };
  pass(); // warm-up, as the peer's first run
  lateMs = 0;
  for (auto _ : state) {
    pass();
    state.PauseTiming();
    browser.DisplayItem(empty);
    state.ResumeTiming();
  }
  if (made != kPhotos)
    return state.SkipWithError("a thumbnail is missing");
  state.counters["late_ms"] = lateMs;
}

const bool registered = [] {
  const std::string row = "200 photographs of 6000x4000 in the icon view at 128, DisplayItem to "
                          "FinishedUpdatingThumbnails";
  BenchReport::Fixed(benchmark::RegisterBenchmark(("ours/" + row).c_str(), Browser), kRuns);
  BenchReport::Fixed(benchmark::RegisterBenchmark(("vipsthumbnail/" + row).c_str(), Vips), kRuns);
  BenchReport::AddPeerRow(row, "ours/" + row, "vipsthumbnail/" + row, "vipsthumbnail --size 256",
                          1.0,
                          "ours makes 256-pixel upright thumbnails in memory and shows them; "
                          "vipsthumbnail writes them as .v files, one process for all 200; "
                          "both at their own shrink on load");
  BenchReport::AddValueRow(row + ": lateness of a 10 ms GUI timer", "ours/" + row, "late_ms", "ms",
                           50);
  return true;
}();

} // namespace
