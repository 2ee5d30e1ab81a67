// What colour profiles cost the image reader: a 6000 x 4000 photograph at
// quality 90 as a JPEG without a profile, with the sRGB profile, and in Adobe
// RGB (1998) numbers with that profile; each decoded, and each decoded,
// shrunk to the editor's canvas (1420 x 880) and drawn there, the time until
// it is painted. Then the thumbnails of a folder of 300 Adobe RGB photographs
// in the icon view against the same folder untagged, and the transforms the
// reader builds for many photos of one profile. Each row takes its two sides
// in turns and holds the tagged side's median to the untagged one's; accuracy
// is against the photograph that was encoded, so that the Adobe RGB side
// shows it comes back as those colours.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/App.h"
#include "bench/BenchPhoto.h"
#include "bench/BenchReport.h"
#include "bench/ExactReference.h"
#include "browser/multiViewFileBrowser.h"
#include "document/InternalFileTypes.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/imageio/ColorTransform.h"
#include "platform/imageio/IccProfile.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/JpegCodec.h"
#include "platform/imageio/PixelBufferOps.h"

namespace {

namespace fs = std::filesystem;
constexpr int kW = 6000, kH = 4000, kRuns = 10;
constexpr int kFolderPhotos = 300, kFolderRuns = 3;
constexpr int kCanvasW = 1420, kCanvasH = 880;

enum class Tag { None, SRGB, AdobeRGB };

// The photograph as a JPEG of quality 90 in the tag's numbers and with its profile.
std::string Encoded(int which, int w, int h, Tag tag) {
  const std::vector<uint8_t>& px = BenchPhoto::Pixels(w, h, which);
  PixelBuffer pixels = PixelBuffer::Allocate(w, h, PixelBuffer::Layout::BGRX8);
  for (int y = 0; y < h; ++y)
    std::copy_n(px.data() + std::size_t(y) * w * 4, std::size_t(w) * 4, pixels.mutableRow(y));
  JpegCodec::EncodeOptions o;
  o.quality = 90;
  if (tag == Tag::AdobeRGB) {
    auto t =
        ColorTransform::Get(IccProfile::SRGB(), IccProfile::AdobeRGB(), PixelBuffer::Layout::BGRX8,
                            ColorTransform::Content::Colors, nullptr);
    pixels = t->applyInPlace(std::move(pixels));
    o.icc = IccProfile::AdobeRGB();
  } else if (tag == Tag::SRGB) {
    o.icc = IccProfile::SRGB();
  }
  std::string out;
  if (!JpegCodec::Encode(pixels, o, out))
    std::abort();
  return out;
}

fs::path Work() {
  static const fs::path dir = [] {
    const fs::path d = SpecialFolder::Temporary()->path() / "bench-profiles";
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

const std::string& PhotoPath(Tag tag) {
  static std::string paths[3];
  std::string& p = paths[int(tag)];
  if (p.empty()) {
    p = (Work() / (std::string("photo-") + std::to_string(int(tag)) + ".jpg")).string();
    std::ofstream(p, std::ios::binary) << Encoded(0, kW, kH, tag);
  }
  return p;
}

const std::vector<double>& PhotoReference() {
  static const std::vector<double> ref = ExactReference::Values(BenchPhoto::Pixels(kW, kH));
  return ref;
}

void Measured(benchmark::State& state, const PixelBuffer& px) {
  if (px.isNull() || px.width() != kW || px.height() != kH)
    return state.SkipWithError("wrong decode");
  ExactReference::Measure(px.row(0), static_cast<size_t>(px.bytesPerRow()), kW, kH,
                          PhotoReference())
      .Report(state);
}

PixelBuffer Decoded(Tag tag) {
  return ImageReader::Open(EncodedSource::FromFile(PhotoPath(tag)))->decode(0);
}

// What the editor does between a photo's file and its first paint, cut to
// the reader's part: the decode, the preview shrunk to the canvas, its paint.
PixelBuffer Painted(Tag tag) {
  static QImage canvas(kCanvasW + 20, kCanvasH + 20, QImage::Format_RGB32);
  PixelBuffer px = Decoded(tag);
  const PixelBuffer shown = PixelBufferOps::FitWithin(px, kCanvasW);
  QPainter p(&canvas);
  p.drawImage(10, 10, shown.view());
  return px;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The two sides taken in turns (untagged, tagged, tagged, untagged, ...), so
// that a machine whose load changes meanwhile weighs on both alike; their
// median times and the ratio of the tagged side's over the untagged's.
template <typename Work> void Paired(benchmark::State& state, Tag tagged, int rounds, Work work) {
  work(Tag::None); // the warm-up both sides get
  work(tagged);
  std::vector<double> plain, managed;
  for (auto _ : state)
    for (int i = 0; i < rounds; ++i)
      for (Tag tag : i % 2 ? std::array{tagged, Tag::None} : std::array{Tag::None, tagged}) {
        QElapsedTimer t;
        t.start();
        work(tag);
        (tag == Tag::None ? plain : managed).push_back(double(t.nsecsElapsed()) / 1e6);
      }
  state.counters["untagged_ms"] = Median(plain);
  state.counters["tagged_ms"] = Median(managed);
  state.counters["ratio"] = Median(plain) > 0 ? Median(managed) / Median(plain) : 0;
}

void DecodePair(benchmark::State& state, Tag tagged) {
  Paired(state, tagged, kRuns, [](Tag tag) { benchmark::DoNotOptimize(Decoded(tag).data()); });
  Measured(state, Decoded(tagged));
}

void PaintPair(benchmark::State& state, Tag tagged) {
  Paired(state, tagged, kRuns, [](Tag tag) { benchmark::DoNotOptimize(Painted(tag).data()); });
  Measured(state, Decoded(tagged));
}

// The folder of photographs in one tag: a few photographs, linked under
// many names, so that the pass reads as many files as a folder of that size.
fs::path Folder(Tag tag) {
  const fs::path dir = Work() / (std::string("folder-") + std::to_string(int(tag)));
  const fs::path sources = Work() / (std::string("sources-") + std::to_string(int(tag)));
  if (fs::exists(dir / "photo299.jpg"))
    return dir;
  fs::create_directories(dir);
  fs::create_directories(sources);
  constexpr int kW2 = 4000, kH2 = 3000;
  for (int i = 0; i < BenchPhoto::kCount; ++i)
    std::ofstream(sources / (std::to_string(i) + ".jpg"), std::ios::binary)
        << Encoded(i, kW2, kH2, tag);
  for (int i = 0; i < kFolderPhotos; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "photo%03d.jpg", i);
    fs::remove(dir / name);
    fs::create_hard_link(sources / (std::to_string(i % BenchPhoto::kCount) + ".jpg"), dir / name);
  }
  return dir;
}

void ThumbnailPair(benchmark::State& state) {
  const fs::path dirs[2] = {Folder(Tag::None), Folder(Tag::AdobeRGB)};
  App::InstallServices();
  InternalFileTypes::_Initialize();
  multiViewFileBrowser browser;
  browser.resize(900, 700);
  browser.show();
  browser.Mode(0);
  browser.IconSize(128);
  QEventLoop loop;
  QObject::connect(&browser, &multiViewFileBrowser::FinishedUpdatingThumbnails, &loop,
                   &QEventLoop::quit);
  int made = 0;
  Paired(state, Tag::AdobeRGB, kFolderRuns * 2, [&](Tag tag) {
    browser.DisplayItem(Variant(FolderItem::FromPath(dirs[tag == Tag::None ? 0 : 1].string())));
    loop.exec();
    made = 0;
    for (int i = 0; i < browser.Count(); ++i)
      if (auto b = browser.item(i).As<browserItem>(); b && b->image)
        ++made;
  });
  if (made != kFolderPhotos)
    return state.SkipWithError(("thumbnails for " + std::to_string(made) + " of " +
                                std::to_string(browser.Count()) + " items")
                                   .c_str());
  // The last pass's first thumbnail (Adobe RGB) against the untagged file's own.
  const QImage& shown = browser.item(0).As<browserItem>()->image->Picture()->image();
  ImageReader::ThumbnailOptions o;
  o.maxPixelSize = 256;
  o.fromImageIfAbsent = true;
  o.withTransform = true;
  const PixelBuffer reference =
      ImageReader::Open(EncodedSource::FromFile((dirs[0] / "photo000.jpg").string()))
          ->thumbnail(0, o);
  if (reference.width() == shown.width() && reference.height() == shown.height()) {
    BenchReport::Meter m;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb a = shown.pixel(x, y), b = reference.view().pixel(x, y);
        m.Add(qRed(a), qRed(b));
        m.Add(qGreen(a), qGreen(b));
        m.Add(qBlue(a), qBlue(b));
      }
    m.Report(state);
  }
}

// Transforms built for the thumbnails of every photograph of the folder, each
// read from a reader of its own, as the helper processes read them.
void TransformsMade(benchmark::State& state) {
  const fs::path dir = Folder(Tag::AdobeRGB);
  int made = 0;
  for (auto _ : state) {
    ColorTransform::ClearCache();
    const int before = ColorTransform::MadeCount();
    ImageReader::ThumbnailOptions o;
    o.maxPixelSize = 128;
    o.fromImageIfAbsent = true;
    for (int i = 0; i < 24; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "photo%03d.jpg", i);
      benchmark::DoNotOptimize(
          ImageReader::Open(EncodedSource::FromFile((dir / name).string()))->thumbnail(0, o));
    }
    made = ColorTransform::MadeCount() - before;
  }
  state.counters["made"] = made;
}

const bool registered = [] {
  struct Pair {
    const char* name;
    void (*run)(benchmark::State&, Tag);
    Tag tagged;
    double limit;
    const char* note;
  };
  const Pair pairs[] = {
      {"decode a 6000x4000 JPEG with the sRGB profile, over the same untagged", DecodePair,
       Tag::SRGB, 1.02, "the sRGB profile is known as the working space: nothing is converted"},
      {"decode a 6000x4000 Adobe RGB JPEG, over the same photograph untagged", DecodePair,
       Tag::AdobeRGB, 0, "for the record: the decode alone, converted on every core"},
      {"a 6000x4000 JPEG with the sRGB profile until painted on the editor's canvas, over "
       "untagged",
       PaintPair, Tag::SRGB, 1.02, "decode, shrink to 1420 pixels and paint, in this process"},
      {"a 6000x4000 Adobe RGB JPEG until painted on the editor's canvas, over the same "
       "photograph untagged",
       PaintPair, Tag::AdobeRGB, 1.15, "decode, shrink to 1420 pixels and paint, in this process"},
  };
  for (const Pair& p : pairs) {
    const std::string ours = std::string("ours/") + p.name;
    const Tag tagged = p.tagged;
    const auto run = p.run;
    BenchReport::Fixed(benchmark::RegisterBenchmark(
                           ours.c_str(), [run, tagged](benchmark::State& s) { run(s, tagged); }),
                       1);
    BenchReport::AddValueRow(p.name, ours, "ratio", "of untagged", p.limit,
                             std::string(p.note) + "; median of " + std::to_string(kRuns) +
                                 " runs of each side taken in turns (untagged_ms, tagged_ms)");
  }
  const std::string thumbnails = "thumbnails of 300 Adobe RGB photographs (4000x3000) in the icon "
                                 "view, over the same folder untagged";
  BenchReport::Fixed(benchmark::RegisterBenchmark(("ours/" + thumbnails).c_str(), ThumbnailPair),
                     1);
  BenchReport::AddValueRow(thumbnails, "ours/" + thumbnails, "ratio", "of untagged", 1.1,
                           "DisplayItem to FinishedUpdatingThumbnails at size 128, median of " +
                               std::to_string(kFolderRuns * 2) +
                               " passes of each folder taken in turns; accuracy of an Adobe RGB "
                               "thumbnail against the untagged file's");
  const std::string made = "transforms made for the thumbnails of 24 Adobe RGB photographs";
  BenchReport::Fixed(benchmark::RegisterBenchmark(("ours/" + made).c_str(), TransformsMade), 1);
  BenchReport::AddValueRow("transforms built for 24 Adobe RGB photographs, each its own reader",
                           "ours/" + made, "made", "transforms", 1,
                           "one per profile, kept for the process");
  return true;
}();

} // namespace
