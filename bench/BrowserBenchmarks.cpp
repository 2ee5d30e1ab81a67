// The photo browser's thumbnail pass: a folder of 200 photographs (6000 x
// 4000 JPEGs at quality 90, without embedded thumbnails, every fourth turned
// by its orientation) shown in the icon view at size 128, from DisplayItem to
// FinishedUpdatingThumbnails, in this process and for the record (the
// launch benchmark times the program's own pass against gthumb); meanwhile a
// 10 ms timer on the GUI thread must never be more than 50 ms late.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/App.h"
#include "bench/BenchFiles.h"
#include "bench/BenchPhoto.h"
#include "bench/BenchReport.h"
#include "bench/ExactReference.h"
#include "browser/multiViewFileBrowser.h"
#include "document/InternalFileTypes.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageReader.h"

namespace {

namespace fs = std::filesystem;
constexpr int kPhotos = 200, kW = 6000, kH = 4000, kRuns = 3;

fs::path folder() {
  static const fs::path dir = [] {
    const fs::path d = SpecialFolder::Temporary()->path() / "bench-browser";
    fs::create_directories(d / "photos");
    return d;
  }();
  return dir;
}

std::string encode(int which, bool turned) {
  PropertyValue p = PropertyValue::MakeDict();
  if (turned)
    p.set(ImagePropertyKeys::Orientation, PropertyValue::Int32(6));
  return BenchFiles::EncodeJpeg(BenchPhoto::Pixels(kW, kH, which), kW, kH, p);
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

// Accuracy on the first files that are not turned: each thumbnail against
// its file's full decode area-averaged to the thumbnail's size.
constexpr int kMeasured = 9;

bool measured(int i) {
  return i % 4 != 3;
}

BenchReport::Meter against(int i, const uint8_t* px, size_t stride, int w, int h) {
  const PixelBuffer full =
      ImageReader::Open(EncodedSource::FromFile(photos()[static_cast<size_t>(i)]))->decode(0);
  return ExactReference::Measure(
      px, stride, w, h,
      ExactReference::AreaAverage(full.row(0), static_cast<size_t>(full.bytesPerRow()),
                                  full.width(), full.height(), w, h));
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
  for (auto _ : state)
    pass();
  if (made != kPhotos)
    return state.SkipWithError("a thumbnail is missing");
  BenchReport::Meter all;
  for (int i = 0; i < kMeasured + kMeasured / 3 + 1; ++i) {
    if (!measured(i))
      continue;
    const QImage& px = browser.item(i).As<browserItem>()->image->Picture()->image();
    all.Merge(against(i, px.constBits(), static_cast<size_t>(px.bytesPerLine()), px.width(),
                      px.height()));
  }
  all.Report(state);
  state.counters["late_ms"] = lateMs;
}

const bool registered = [] {
  const std::string row = "200 photographs of 6000x4000 in the icon view at 128, DisplayItem to "
                          "FinishedUpdatingThumbnails";
  BenchReport::Fixed(benchmark::RegisterBenchmark(("ours/" + row).c_str(), Browser), kRuns);
  BenchReport::AddRecord(row, "ours/" + row,
                         "256-pixel upright thumbnails made in memory and shown; accuracy on "
                         "nine files that are not turned, against each full decode "
                         "area-averaged to the thumbnail's size");
  BenchReport::AddValueRow(row + ": lateness of a 10 ms GUI timer", "ours/" + row, "late_ms", "ms",
                           50);
  return true;
}();

} // namespace
