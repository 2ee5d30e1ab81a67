// The image reader and writer on a 6000 x 4000 photograph saved as a JPEG of
// quality 90, against libvips on the same file: full decode, a 256-pixel
// thumbnail, encoding at quality 0.9, and the peak memory of the thumbnail
// against the full decode.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "bench/BenchPhoto.h"
#include "bench/BenchReport.h"
#include "bench/ExactReference.h"
#include "bench/VipsImagePeers.h"
#include "bench/VipsPeers.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/ImageWriter.h"

namespace {

constexpr int kW = 6000, kH = 4000;
constexpr int kRuns = 10;

// Rows are kW * 4 = 24000 bytes apart, with no padding between them, since the pixels lie in one
// plain vector.
PixelBuffer Photo() {
  const std::vector<uint8_t>& px = BenchPhoto::Pixels(kW, kH);
  return PixelBuffer::Wrap(kW, kH, PixelBuffer::Layout::BGRX8, kW * 4, px.data(), nullptr);
}

// The timed thumbnail and the memory probe both take their options from here, so the time and the
// peak memory belong to the same request.
ImageReader::ThumbnailOptions Thumb256() {
  ImageReader::ThumbnailOptions o;
  o.maxPixelSize = 256;
  o.fromImageIfAbsent = true;
  o.withTransform = true;
  return o;
}

// 0.9 here has to agree with the 90 that VipsEncode passes; a change to one side alone would
// compare files of different quality.
PropertyValue Quality90() {
  PropertyValue props = PropertyValue::MakeDict();
  props.set(ImagePropertyKeys::LossyCompressionQuality, PropertyValue::Float32(0.9f));
  return props;
}

// The file is encoded on the first call and kept for the rest of the process. Benchmarks fetch the
// path before their timed loop so that this encode stays off the clock. The memory probe gets the
// path through its environment instead, because encoding there would raise the peak it is about to
// measure.
const std::string& JpegPath() {
  static const std::string path = [] {
    const std::string p = (SpecialFolder::Temporary()->path() / "bench-6000x4000-q90.jpg").string();
    auto w = ImageWriter::Create("public.jpeg", 1);
    w->addImage(Photo(), Quality90());
    if (!w->finalizeToFile(p))
      std::abort();
    return p;
  }();
  return path;
}

// The photograph as the exact reference of a decode: every row, three values a pixel.
const std::vector<double>& photoReference() {
  // Held until the process ends: 6000 x 4000 x 3 is 72 million doubles, about 576 MB, so it is
  // built once and shared by both decoders and both encoders.
  static const std::vector<double> ref = ExactReference::Values(BenchPhoto::Pixels(kW, kH));
  return ref;
}

// RGB rows as 4-byte pixels (blue, green, red, 255), for measuring.
std::vector<uint8_t> FromRgb(const uint8_t* rgb, int w, int h) {
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  // Pixel i = 2 reads bytes 6 to 8 of the source and writes bytes 8 to 11 of the result.
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
    out[i * 4] = rgb[i * 3 + 2];
    out[i * 4 + 1] = rgb[i * 3 + 1];
    out[i * 4 + 2] = rgb[i * 3];
    out[i * 4 + 3] = 255;
  }
  return out;
}

void ReportDecoded(benchmark::State& state, const PixelBuffer& px) {
  // The size has to be right before measuring, because the measurement is told kW x kH and would
  // read past the rows of a smaller picture.
  if (px.isNull() || px.width() != kW || px.height() != kH)
    return state.SkipWithError("wrong decode");
  ExactReference::Measure(px.row(0), static_cast<size_t>(px.bytesPerRow()), kW, kH,
                          photoReference())
      .Report(state);
}

// A thumbnail of w x h against the full decode of the file area-averaged to its size.
void ReportThumbnail(benchmark::State& state, const uint8_t* bgrx, size_t stride, int w, int h) {
  // Keyed by size because each side rounds the short edge its own way: results of 256 x 170 and
  // 256 x 171 need separate references, while equal sizes share one decode.
  static std::map<std::pair<int, int>, std::vector<double>> cache;
  auto key = std::make_pair(w, h);
  auto it = cache.find(key);
  if (it == cache.end()) {
    // Both sides are judged against our own full decode. It runs after the timed loop, so its cost
    // never reaches a result.
    const PixelBuffer full = ImageReader::Open(EncodedSource::FromFile(JpegPath()))->decode(0);
    it = cache
             .emplace(key, ExactReference::AreaAverage(
                               full.row(0), static_cast<size_t>(full.bytesPerRow()), kW, kH, w, h))
             .first;
  }
  ExactReference::Measure(bgrx, stride, w, h, it->second).Report(state);
}

// Runs one operation in a fresh process and gives the growth of its peak
// resident memory in kilobytes.
long PeakGrowth(const char* operation) {
  // The shell sets the two variables for this one command. The process number is this process's
  // own, filled in before the shell starts, so the link leads back to this benchmark program;
  // /proc/self/exe would be resolved in the shell's process.
  const std::string command = "PD_BENCH_MEMORY_PROBE=" + std::string(operation) +
                              " PD_BENCH_JPEG='" + JpegPath() + "' /proc/" +
                              std::to_string(getpid()) + "/exe";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return -1;
  long kb = -1;
  // A probe that ends before printing leaves nothing to read, which becomes -1, the same answer as
  // a pipe that could not be opened.
  if (std::fscanf(pipe, "%ld", &kb) != 1)
    kb = -1;
  // Waits for the probe to end, so two probes never run at the same time.
  pclose(pipe);
  return kb;
}

// Linux gives this in kilobytes, as a high-water mark that never falls. That is why each operation
// needs its own process: a thumbnail made after a full decode in the same one could show a growth
// of 0.
long MaxRss() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// In the probe process: one operation, its peak growth printed, then out.
const bool kProbe = [] {
  // This runs while the program's globals are set up, before main, and before the registration
  // further down starts libvips. In an ordinary run the variable is unset and nothing happens
  // here.
  const char* op = std::getenv("PD_BENCH_MEMORY_PROBE");
  if (!op)
    return false;
  const std::string path = std::getenv("PD_BENCH_JPEG");
  // Taken before the file is opened, so what the program itself needed to load is not counted.
  const long before = MaxRss();
  auto reader = ImageReader::Open(EncodedSource::FromFile(path));
  PixelBuffer out =
      std::string(op) == "decode" ? reader->decode(0) : reader->thumbnail(0, Thumb256());
  benchmark::DoNotOptimize(out.data());
  std::printf("%ld\n", MaxRss() - before);
  // _exit does not flush stdio, and output to a pipe is buffered, so without this the number would
  // be lost.
  std::fflush(stdout);
  _exit(out.isNull() ? 1 : 0);
}();

void OursDecode(benchmark::State& state) {
  const std::string& path = JpegPath(); // made outside the timed loop
  PixelBuffer px;
  BenchReport::WarmThenTime(state, [&] {
    // Dropped first so that the old picture, about 96 MB at 4 bytes a pixel, is not held while the
    // next one is made.
    px = PixelBuffer();
    px = ImageReader::Open(EncodedSource::FromFile(path))->decode(0);
  });
  ReportDecoded(state, px);
}

void VipsDecode(benchmark::State& state) {
  const std::string& path = JpegPath();
  uint8_t* rgb = nullptr;
  int w = 0, h = 0;
  BenchReport::WarmThenTime(state, [&] {
    VipsPeers::Free(rgb);
    rgb = VipsImagePeers::Decode(path, w, h);
  });
  if (!rgb || w != kW || h != kH)
    return state.SkipWithError("vips decode failed");
  // The reordering to blue first is needed only for measuring, so it stays outside the clock and
  // libvips is timed on its own 3-byte output.
  const std::vector<uint8_t> px = FromRgb(rgb, w, h);
  VipsPeers::Free(rgb);
  ExactReference::Measure(px.data(), kW * 4, kW, kH, photoReference()).Report(state);
}

void OursThumbnail(benchmark::State& state) {
  const std::string& path = JpegPath();
  PixelBuffer px;
  BenchReport::WarmThenTime(state, [&] {
    px = PixelBuffer();
    px = ImageReader::Open(EncodedSource::FromFile(path))->thumbnail(0, Thumb256());
  });
  // The size comes from the result, since the options fix only the longer edge.
  ReportThumbnail(state, px.row(0), static_cast<size_t>(px.bytesPerRow()), px.width(), px.height());
}

void VipsThumbnail(benchmark::State& state) {
  const std::string& path = JpegPath();
  uint8_t* rgb = nullptr;
  int w = 0, h = 0;
  BenchReport::WarmThenTime(state, [&] {
    VipsPeers::Free(rgb);
    rgb = VipsImagePeers::Thumbnail(path, 256, w, h);
  });
  if (!rgb)
    return state.SkipWithError("vips_thumbnail failed");
  const std::vector<uint8_t> px = FromRgb(rgb, w, h);
  VipsPeers::Free(rgb);
  ReportThumbnail(state, px.data(), static_cast<size_t>(w) * 4, w, h);
}

// An encoded file decoded again, against the photograph it was made from.
void ReportEncoded(benchmark::State& state, const std::string& bytes) {
  // Our reader decodes both sides' files, so whatever error it adds falls on both alike.
  ReportDecoded(state, ImageReader::Open(EncodedSource::FromBytes(bytes))->decode(0));
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void OursEncode(benchmark::State& state) {
  const PixelBuffer px = Photo();
  const PropertyValue props = Quality90();
  std::string out;
  BenchReport::WarmThenTime(state, [&] {
    // A new string rather than clear(), which may keep the old storage and spare later rounds the
    // allocation.
    out = std::string();
    auto w = ImageWriter::Create("public.jpeg", 1);
    w->addImage(px, props);
    w->finalize(out);
  });
  ReportEncoded(state, out);
}

void VipsEncode(benchmark::State& state) {
  const std::vector<uint8_t>& px = BenchPhoto::Pixels(kW, kH);
  std::vector<uint8_t> rgb(static_cast<size_t>(kW) * kH * 3);
  // The reverse of FromRgb: the photograph is blue first and the peer takes red first. Done before
  // timing, so the peer is not charged for it.
  for (size_t i = 0; i < static_cast<size_t>(kW) * kH; ++i) {
    rgb[i * 3] = px[i * 4 + 2];
    rgb[i * 3 + 1] = px[i * 4 + 1];
    rgb[i * 3 + 2] = px[i * 4];
  }
  BenchReport::WarmThenTime(
      state, [&] { benchmark::DoNotOptimize(VipsImagePeers::Encode(rgb.data(), kW, kH, 90)); });
  std::string bytes;
  // The timed calls ask for no bytes back; one more call off the clock collects them for the
  // accuracy and the size.
  VipsImagePeers::Encode(rgb.data(), kW, kH, 90, &bytes);
  ReportEncoded(state, bytes);
}

void PeakMemory(benchmark::State& state) {
  long decode = 0, thumbnail = 0;
  for (auto _ : state) {
    decode = PeakGrowth("decode");
    thumbnail = PeakGrowth("thumbnail");
  }
  // The decode is the divisor, so 0 is refused as well as -1. A thumbnail growth of 0 is a valid
  // result; only its -1 means failure. Growths of 24000 and 120000 kB give a ratio of 0.2.
  if (decode <= 0 || thumbnail < 0)
    return state.SkipWithError("the memory probe failed");
  state.counters["ratio"] = double(thumbnail) / double(decode);
}

template <typename F> void bench(const std::string& name, F f, int runs = kRuns) {
  BenchReport::Fixed(benchmark::RegisterBenchmark(name.c_str(), f), runs);
}

// The initializer runs before main, which is how the benchmarks are known by the time the library
// looks for them. Rows refer to benchmarks by their full name, so the strings given to bench and
// to the rows must stay identical.
const bool registered = [] {
  VipsPeers::Start(BenchReport::Threads());
  const std::string decode = "decode a 6000x4000 JPEG of quality 90 from its file";
  bench("ours/" + decode, OursDecode);
  bench("vips/" + decode, VipsDecode);
  BenchReport::AddPeerRow(decode, "ours/" + decode, "vips/" + decode, "libvips jpegload", 1.1,
                          "accuracy against the photograph that was encoded; ours gives 4 bytes "
                          "a pixel, libvips 3");
  const std::string thumb = "256-pixel thumbnail of a 6000x4000 JPEG, in the process";
  bench("ours/" + thumb, OursThumbnail);
  bench("vips/" + thumb, VipsThumbnail);
  BenchReport::AddPeerRow(thumb, "ours/" + thumb, "vips/" + thumb, "vips_thumbnail", 1.0,
                          "each side at its own shrink on load; accuracy against the full decode "
                          "area-averaged to the thumbnail's size");
  const std::string encode = "encode a 6000x4000 photograph as a JPEG of quality 0.9";
  bench("ours/" + encode, OursEncode);
  bench("vips/" + encode, VipsEncode);
  BenchReport::AddPeerRow(encode, "ours/" + encode, "vips/" + encode, "libvips jpegsave Q 90", 1.0,
                          "both keep the colour at full resolution; accuracy of the file decoded "
                          "again; ours from 4 bytes a pixel, libvips from 3");
  // One run is enough, as each one already starts two processes.
  bench("ours/memory of a thumbnail and of a full decode", PeakMemory, 1);
  BenchReport::AddValueRow("peak memory of a 256-pixel JPEG thumbnail over a full decode",
                           "ours/memory of a thumbnail and of a full decode", "ratio",
                           "of the full decode's", 0.25, "each in a process of its own");
  return true;
}();

} // namespace
