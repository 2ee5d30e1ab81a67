// Whole processes on the same files: a folder of 50 photographs (4000 x 3000
// JPEGs) made into 256-pixel thumbnails by our thumbnail tool and by
// vipsthumbnail; the metadata views of 200 tagged photographs read in this
// process against the exiv2 command-line reader; and the start-up of a
// process that links the core libraries.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/BenchPhoto.h"
#include "bench/BenchReport.h"
#include "bench/ExactReference.h"
#include "bench/VipsImagePeers.h"
#include "bench/VipsPeers.h"
#include "metadata/CGImageProperties.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/imageio/CGImageSource.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/ImageWriter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int kPhotos = 50, kW = 4000, kH = 3000;
constexpr int kTagged = 200, kTaggedW = 3000, kTaggedH = 2000;
constexpr int kRuns = 5;

fs::path folder() {
  static const fs::path dir = [] {
    const fs::path d = SpecialFolder::Temporary()->path() / "bench-files";
    fs::create_directories(d / "photos");
    fs::create_directories(d / "tagged");
    fs::create_directories(d / "ours");
    fs::create_directories(d / "vips");
    return d;
  }();
  return dir;
}

// A program beside this one.
std::string sibling(const char* name) {
  return (fs::read_symlink("/proc/self/exe").parent_path() / name).string();
}

std::string which(const char* tool) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / tool;
    if (access(candidate.c_str(), X_OK) == 0)
      return candidate.string();
    start = end + 1;
  }
  return {};
}

// Runs a program to its end, its output to outputFile; false unless it exits
// with 0.
bool run(const std::vector<std::string>& argv, const char* outputFile = "/dev/null") {
  return BenchReport::RunProcess(argv, outputFile) >= 0;
}

std::string encode(const std::vector<uint8_t>& bgrx, int w, int h, const PropertyValue& props) {
  auto writer = ImageWriter::Create("public.jpeg", 1);
  PropertyValue p = props.isDict() ? props : PropertyValue::MakeDict();
  p.set(ImagePropertyKeys::LossyCompressionQuality, PropertyValue::Float32(0.9f));
  writer->addImage(PixelBuffer::Wrap(w, h, PixelBuffer::Layout::BGRX8, w * 4, bgrx.data(), nullptr),
                   p);
  std::string out;
  if (!writer->finalize(out))
    std::abort();
  return out;
}

// ---- thumbnails ----

const std::vector<std::string>& photos() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> out;
    std::vector<std::string> encoded;
    for (int i = 0; i < BenchPhoto::kCount; ++i)
      encoded.push_back(encode(BenchPhoto::Pixels(kW, kH, i), kW, kH, PropertyValue()));
    for (int i = 0; i < kPhotos; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "photo%02d.jpg", i);
      const fs::path p = folder() / "photos" / name;
      std::ofstream(p, std::ios::binary) << encoded[static_cast<size_t>(i % BenchPhoto::kCount)];
      out.push_back(p.string());
    }
    return out;
  }();
  return files;
}

// The exact reference of one photo's thumbnail: its full decode area-averaged to w x h.
const std::vector<double>& thumbnailReference(int photo, int w, int h) {
  static std::map<std::tuple<int, int, int>, std::vector<double>> cache;
  const int kind = photo % BenchPhoto::kCount; // files of one photograph are alike
  auto key = std::make_tuple(kind, w, h);
  auto it = cache.find(key);
  if (it == cache.end()) {
    const PixelBuffer full =
        ImageReader::Open(EncodedSource::FromFile(photos()[static_cast<size_t>(kind)]))->decode(0);
    it = cache
             .emplace(key, ExactReference::AreaAverage(full.row(0),
                                                       static_cast<size_t>(full.bytesPerRow()),
                                                       full.width(), full.height(), w, h))
             .first;
  }
  return it->second;
}

// RGB rows as 4-byte pixels.
std::vector<uint8_t> bgrx(const uint8_t* rgb, int w, int h) {
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
    out[i * 4] = rgb[i * 3 + 2];
    out[i * 4 + 1] = rgb[i * 3 + 1];
    out[i * 4 + 2] = rgb[i * 3];
  }
  return out;
}

// A binary PPM as 4-byte pixels; empty when it cannot be read.
std::vector<uint8_t> readPpm(const fs::path& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int max = 0;
  in >> magic >> w >> h >> max;
  in.get();
  if (magic != "P6" || w <= 0 || h <= 0 || max != 255)
    return {};
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  return in ? bgrx(rgb.data(), w, h) : std::vector<uint8_t>();
}

void measureThumbnails(benchmark::State& state, bool ours) {
  BenchReport::Meter all;
  for (int i = 0; i < kPhotos; ++i) {
    const std::string name = fs::path(photos()[static_cast<size_t>(i)]).filename().string();
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (ours) {
      px = readPpm(folder() / "ours" / (name + ".ppm"), w, h);
    } else {
      uint8_t* rgb = VipsImagePeers::ReadFile(
          (folder() / "vips" / (fs::path(name).stem().string() + ".v")).string(), w, h);
      if (rgb)
        px = bgrx(rgb, w, h);
      VipsPeers::Free(rgb);
    }
    if (px.empty())
      return state.SkipWithError("a thumbnail is missing");
    all.Merge(ExactReference::Measure(px.data(), static_cast<size_t>(w) * 4, w, h,
                                      thumbnailReference(i, w, h)));
  }
  all.Report(state);
}

void Thumbnails(benchmark::State& state, bool ours) {
  VipsPeers::Start(BenchReport::Threads());
  std::vector<std::string> argv;
  if (ours) {
    argv = {sibling("pd_thumbnail_tool"), (folder() / "ours").string()};
  } else {
    argv = {which("vipsthumbnail"), "-s", "256", "-o", (folder() / "vips" / "%s.v").string()};
    if (argv[0].empty())
      return state.SkipWithError("vipsthumbnail is not installed");
  }
  argv.insert(argv.end(), photos().begin(), photos().end());
  if (!run(argv))
    return state.SkipWithError("the thumbnail process failed");
  for (auto _ : state)
    if (!run(argv))
      return state.SkipWithError("the thumbnail process failed");
  measureThumbnails(state, ours);
}

// ---- metadata ----

const std::vector<std::string>& taggedFiles() {
  static const std::vector<std::string> files = [] {
    const char* root = std::getenv("PD_TEST_FIXTURES");
    const std::string fixture =
        std::string(root && *root ? root : PD_FIXTURES_DIR) + "/metadata/tagged.jpg";
    const PropertyValue tags = ImageReader::Open(EncodedSource::FromFile(fixture))->propertiesAt(0);
    std::vector<std::string> encoded;
    for (int i = 0; i < BenchPhoto::kCount; ++i)
      encoded.push_back(
          encode(BenchPhoto::Pixels(kTaggedW, kTaggedH, i), kTaggedW, kTaggedH, tags));
    std::vector<std::string> out;
    for (int i = 0; i < kTagged; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "t%03d.jpg", i);
      const fs::path p = folder() / "tagged" / name;
      std::ofstream(p, std::ios::binary) << encoded[static_cast<size_t>(i % BenchPhoto::kCount)];
      out.push_back(p.string());
    }
    return out;
  }();
  return files;
}

// Every view the file information panel and the browser read, with their values.
void OursMetadata(benchmark::State& state) {
  const std::vector<std::string>& files = taggedFiles();
  auto readAll = [&] {
    for (const std::string& f : files) {
      CGImageSourceRef source = CGImageSourceCreateWithPath(f, nullptr);
      CFDictionaryRef raw =
          source ? CGImageSourceCopyPropertiesAtIndex(source, 0, nullptr) : nullptr;
      if (source)
        CFRelease(source);
      if (!raw)
        return false;
      CGImageProperties p(raw, false);
      std::string texts;
      if (CGIPTiffPtr t = p.Tiff(false))
        texts += t->MakeAndModel() + t->Artist() + t->Software();
      if (CGIPEXIFPtr e = p.EXIF(false)) {
        for (int32_t i = 0; i < e->Count(); ++i)
          texts += e->ReadableValue(i)->Right.StringValue();
        benchmark::DoNotOptimize(e->OriginalDate());
      }
      if (CGIPIPTCPtr i = p.IPTC(false))
        texts += i->CaptionAbstract() + i->Copyright();
      for (int32_t i = 0; i < p.Count(); ++i)
        benchmark::DoNotOptimize(p.ReadableValue(i));
      benchmark::DoNotOptimize(texts);
    }
    return true;
  };
  if (!readAll())
    return state.SkipWithError("no properties");
  for (auto _ : state)
    readAll();
}

void Exiv2Metadata(benchmark::State& state) {
  std::vector<std::string> argv = {which("exiv2"), "-q", "-pa"};
  if (argv[0].empty())
    return state.SkipWithError("exiv2 is not installed");
  argv.insert(argv.end(), taggedFiles().begin(), taggedFiles().end());
  if (!run(argv))
    return state.SkipWithError("exiv2 failed");
  for (auto _ : state)
    run(argv);
}

// ---- start-up ----

void StartUp(benchmark::State& state) {
  const std::vector<std::string> argv = {sibling("pd_startup_probe")};
  const fs::path listing = folder() / "libraries.txt", peakFile = folder() / "peak.txt";
  if (!run({argv[0], "libraries"}, listing.c_str()))
    return state.SkipWithError("the start-up probe failed");
  for (auto _ : state)
    if (!run(argv))
      return state.SkipWithError("the start-up probe failed");
  // The peak as the probe sees it: a spawned child's own figure from the
  // system would count this process too.
  long peak = 0;
  for (int i = 0; i < 3; ++i) {
    long kb = 0;
    if (!run({argv[0], "peak"}, peakFile.c_str()) || !(std::ifstream(peakFile) >> kb))
      return state.SkipWithError("the start-up probe failed");
    peak = std::max(peak, kb);
  }
  int libraries = 0;
  std::ifstream(listing) >> libraries;
  state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
  state.counters["libraries"] = libraries;
}

template <typename F> void bench(const std::string& name, F f, int runs = kRuns) {
  BenchReport::Fixed(benchmark::RegisterBenchmark(name.c_str(), f), runs);
}

const bool registered = [] {
  const std::string thumbs = "50 photographs of 4000x3000 as 256-pixel thumbnails, a process";
  bench("ours/" + thumbs, [](benchmark::State& s) { Thumbnails(s, true); });
  bench("vipsthumbnail/" + thumbs, [](benchmark::State& s) { Thumbnails(s, false); });
  BenchReport::AddPeerRow(thumbs, "ours/" + thumbs, "vipsthumbnail/" + thumbs, "vipsthumbnail", 1.0,
                          "each side at its own shrink on load, writing raw pixels (PPM, .v); "
                          "accuracy against each file's full decode area-averaged to the "
                          "thumbnail's size");
  const std::string tags = "the TIFF, EXIF, IPTC and GPS views of 200 tagged photographs";
  bench("ours/" + tags, OursMetadata);
  bench("exiv2/" + tags, Exiv2Metadata);
  BenchReport::AddPeerRow(tags, "ours/" + tags, "exiv2/" + tags, "exiv2 -q -pa", 1.0,
                          "ours in this process, exiv2 a process for all 200 files; texts are not "
                          "compared");
  const std::string start = "start-up: a process that links the core libraries makes its "
                            "QApplication and ends";
  bench("ours/" + start, StartUp, 20);
  BenchReport::AddSecondsRow(start, "ours/" + start, 0.15);
  BenchReport::AddValueRow(start + ": peak memory", "ours/" + start, "peak_MiB", "MiB", 80);
  BenchReport::AddValueRow(start + ": shared libraries mapped", "ours/" + start, "libraries",
                           "libraries", 0, "before any work");
  return true;
}();

} // namespace
