// The image reader and writer on a 6000 x 4000 JPEG of quality 90 against
// libvips on the same file: full decode, a 256-pixel thumbnail, encoding at
// quality 0.9, and the peak memory of the thumbnail against the full decode.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "bench/RatioReport.h"
#include "bench/VipsImagePeers.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/ImageWriter.h"

namespace {

constexpr int kW = 6000, kH = 4000;

// A photograph-like picture: smooth light with fine noise, so that the file
// has the entropy of a camera's.
PixelBuffer Scene() {
  PixelBuffer b = PixelBuffer::Allocate(kW, kH, PixelBuffer::Layout::BGRX8);
  uint32_t s = 12345;
  for (int y = 0; y < kH; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(b.mutableRow(y));
    for (int x = 0; x < kW; ++x) {
      s = s * 1664525u + 1013904223u;
      const int n = int(s >> 28) - 8;
      const int r = std::clamp(x * 255 / kW + n, 0, 255);
      const int g = std::clamp(y * 255 / kH + n, 0, 255);
      const int bl = std::clamp(((x ^ y) >> 4 & 0x7F) + 64 + n, 0, 255);
      row[x] = 0xFF000000u | uint32_t(r << 16 | g << 8 | bl);
    }
  }
  return b;
}

ImageReader::ThumbnailOptions Thumb256() {
  ImageReader::ThumbnailOptions o;
  o.maxPixelSize = 256;
  o.fromImageIfAbsent = true;
  o.withTransform = true;
  return o;
}

const std::string& JpegPath() {
  static const std::string path = [] {
    const std::string p = (SpecialFolder::Temporary()->path() / "bench-6000x4000-q90.jpg").string();
    auto w = ImageWriter::Create("public.jpeg", 1);
    PropertyValue props = PropertyValue::MakeDict();
    props.set(ImagePropertyKeys::LossyCompressionQuality, PropertyValue::Float32(0.9f));
    w->addImage(Scene(), props);
    if (!w->finalizeToFile(p))
      std::abort();
    return p;
  }();
  return path;
}

// Runs one operation in a fresh process and gives the growth of its peak
// resident memory in kilobytes.
long PeakGrowth(const char* operation) {
  const std::string command = "PD_BENCH_MEMORY_PROBE=" + std::string(operation) +
                              " PD_BENCH_JPEG='" + JpegPath() + "' /proc/" +
                              std::to_string(getpid()) + "/exe";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return -1;
  long kb = -1;
  if (std::fscanf(pipe, "%ld", &kb) != 1)
    kb = -1;
  pclose(pipe);
  return kb;
}

long MaxRss() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// In the probe process: one operation, its peak growth printed, then out.
const bool kProbe = [] {
  const char* op = std::getenv("PD_BENCH_MEMORY_PROBE");
  if (!op)
    return false;
  const std::string path = std::getenv("PD_BENCH_JPEG");
  const long before = MaxRss();
  auto reader = ImageReader::Open(EncodedSource::FromFile(path));
  PixelBuffer out =
      std::string(op) == "decode" ? reader->decode(0) : reader->thumbnail(0, Thumb256());
  benchmark::DoNotOptimize(out.data());
  std::printf("%ld\n", MaxRss() - before);
  std::fflush(stdout);
  _exit(out.isNull() ? 1 : 0);
}();

void OursDecode(benchmark::State& state) {
  const std::string& path = JpegPath(); // made outside the timed loop
  for (auto _ : state) {
    auto reader = ImageReader::Open(EncodedSource::FromFile(path));
    PixelBuffer px = reader->decode(0);
    benchmark::DoNotOptimize(px.data());
  }
}

void VipsDecode(benchmark::State& state) {
  const std::string& path = JpegPath();
  for (auto _ : state)
    benchmark::DoNotOptimize(VipsImagePeers::Decode(path));
}

void OursThumbnail(benchmark::State& state) {
  const std::string& path = JpegPath();
  for (auto _ : state) {
    auto reader = ImageReader::Open(EncodedSource::FromFile(path));
    PixelBuffer px = reader->thumbnail(0, Thumb256());
    benchmark::DoNotOptimize(px.data());
  }
}

void VipsThumbnail(benchmark::State& state) {
  const std::string& path = JpegPath();
  for (auto _ : state)
    benchmark::DoNotOptimize(VipsImagePeers::Thumbnail(path, 256));
}

void OursEncode(benchmark::State& state) {
  const PixelBuffer px = ImageReader::Open(EncodedSource::FromFile(JpegPath()))->decode(0);
  PropertyValue props = PropertyValue::MakeDict();
  props.set(ImagePropertyKeys::LossyCompressionQuality, PropertyValue::Float32(0.9f));
  for (auto _ : state) {
    auto w = ImageWriter::Create("public.jpeg", 1);
    w->addImage(px, props);
    std::string out;
    w->finalize(out);
    benchmark::DoNotOptimize(out.data());
  }
}

void VipsEncode(benchmark::State& state) {
  int w = 0, h = 0;
  const std::vector<uint8_t> rgb = VipsImagePeers::DecodeRGB(JpegPath(), w, h);
  for (auto _ : state)
    benchmark::DoNotOptimize(VipsImagePeers::Encode(rgb, w, h, 90));
}

void PeakMemory(benchmark::State& state) {
  long decode = 0, thumbnail = 0;
  for (auto _ : state) {
    decode = PeakGrowth("decode");
    thumbnail = PeakGrowth("thumbnail");
  }
  state.counters["decode_kb"] = double(decode);
  state.counters["thumbnail_kb"] = double(thumbnail);
  static bool reported = false;
  if (!reported && decode > 0 && thumbnail >= 0) {
    RatioReport::AddFigure("jpeg thumbnail peak memory / full decode",
                           double(thumbnail) / double(decode), 0.25);
    reported = true;
  }
}

const bool kStarted = VipsImagePeers::Start();

} // namespace

BENCHMARK(OursDecode)
    ->Name("ours/jpeg_decode_6000x4000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(VipsDecode)
    ->Name("vips/jpeg_decode_6000x4000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(OursThumbnail)
    ->Name("ours/jpeg_thumbnail_256")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(VipsThumbnail)
    ->Name("vips/jpeg_thumbnail_256")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(OursEncode)->Name("ours/jpeg_encode_q90")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(VipsEncode)->Name("vips/jpeg_encode_q90")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PeakMemory)->Name("memory/jpeg_thumbnail_vs_decode")->Iterations(1)->UseRealTime();
