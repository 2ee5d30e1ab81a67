// What colour profiles cost the image reader: a 6000 x 4000 photograph at
// quality 90 as a JPEG without a profile, with the sRGB profile, and in Adobe
// RGB (1998) numbers with that profile; each decoded, and each decoded,
// shrunk to the editor's canvas (1420 x 880) and drawn there, the time until
// it is painted. Then the thumbnails of a folder of 300 Adobe RGB photographs
// in the icon view against the same folder untagged, and the transforms the
// reader builds for many photos of one profile. The tagged sides are held to
// the untagged ones; accuracy is against the photograph that was encoded, so
// that the Adobe RGB side shows it comes back as those colours.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QPainter>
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
const char* const kTagNames[] = {"untagged", "sRGB", "Adobe RGB"};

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

void Decode(benchmark::State& state, Tag tag) {
  const std::string& path = PhotoPath(tag);
  PixelBuffer px;
  BenchReport::WarmThenTime(state, [&] {
    px = PixelBuffer();
    px = ImageReader::Open(EncodedSource::FromFile(path))->decode(0);
  });
  Measured(state, px);
}

// What the editor does between a photo's file and its first paint, cut to
// the reader's part: the decode, the preview shrunk to the canvas, its paint.
void Painted(benchmark::State& state, Tag tag) {
  const std::string& path = PhotoPath(tag);
  QImage canvas(kCanvasW + 20, kCanvasH + 20, QImage::Format_RGB32);
  PixelBuffer px;
  BenchReport::WarmThenTime(state, [&] {
    px = PixelBuffer();
    px = ImageReader::Open(EncodedSource::FromFile(path))->decode(0);
    const PixelBuffer shown = PixelBufferOps::FitWithin(px, kCanvasW);
    QPainter p(&canvas);
    p.drawImage(10, 10, shown.view());
  });
  Measured(state, px);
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

void Thumbnails(benchmark::State& state, Tag tag) {
  const fs::path dir = Folder(tag);
  App::InstallServices();
  InternalFileTypes::_Initialize();
  multiViewFileBrowser browser;
  browser.resize(900, 700);
  browser.show();
  browser.Mode(0);
  browser.IconSize(128);
  const Variant place(FolderItem::FromPath(dir.string()));
  QEventLoop loop;
  QObject::connect(&browser, &multiViewFileBrowser::FinishedUpdatingThumbnails, &loop,
                   &QEventLoop::quit);
  int made = 0;
  auto pass = [&] {
    browser.DisplayItem(place);
    loop.exec();
    made = 0;
    for (int i = 0; i < browser.Count(); ++i)
      if (auto b = browser.item(i).As<browserItem>(); b && b->image)
        ++made;
  };
  BenchReport::WarmThenTime(state, pass);
  if (made != kFolderPhotos)
    return state.SkipWithError(
        ("thumbnails for " + std::to_string(made) + " of " + std::to_string(browser.Count()) +
         " items")
            .c_str());
  // The first thumbnail against the untagged photograph's own, shrunk alike.
  const QImage& shown = browser.item(0).As<browserItem>()->image->Picture()->image();
  ImageReader::ThumbnailOptions o;
  o.maxPixelSize = 256;
  o.fromImageIfAbsent = true;
  o.withTransform = true;
  const PixelBuffer reference =
      ImageReader::Open(EncodedSource::FromFile((Folder(Tag::None) / "photo000.jpg").string()))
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

template <typename F> void bench(const std::string& name, F f, int runs) {
  BenchReport::Fixed(benchmark::RegisterBenchmark(name.c_str(), f), runs);
}

const bool registered = [] {
  for (Tag tag : {Tag::None, Tag::SRGB, Tag::AdobeRGB}) {
    const std::string kind = kTagNames[int(tag)];
    bench(
        "ours/decode a 6000x4000 " + kind + " JPEG", [tag](benchmark::State& s) { Decode(s, tag); },
        kRuns);
    bench(
        "ours/a 6000x4000 " + kind + " JPEG until painted on the editor's canvas",
        [tag](benchmark::State& s) { Painted(s, tag); }, kRuns);
    bench(
        "ours/thumbnails of 300 " + kind + " photographs in the icon view",
        [tag](benchmark::State& s) { Thumbnails(s, tag); }, kFolderRuns);
  }
  BenchReport::AddOwnRatio("decode a 6000x4000 JPEG with the sRGB profile, over untagged",
                           "ours/decode a 6000x4000 sRGB JPEG",
                           "ours/decode a 6000x4000 untagged JPEG", 1.02,
                           "the sRGB profile is known as the working space: nothing converted");
  BenchReport::AddOwnRatio("decode a 6000x4000 Adobe RGB JPEG, over untagged",
                           "ours/decode a 6000x4000 Adobe RGB JPEG",
                           "ours/decode a 6000x4000 untagged JPEG", 0,
                           "for the record: the decode alone, converted on every core");
  BenchReport::AddOwnRatio(
      "a 6000x4000 sRGB JPEG until painted on the editor's canvas, over untagged",
      "ours/a 6000x4000 sRGB JPEG until painted on the editor's canvas",
      "ours/a 6000x4000 untagged JPEG until painted on the editor's canvas", 1.02);
  BenchReport::AddOwnRatio(
      "a 6000x4000 Adobe RGB JPEG until painted on the editor's canvas, over untagged",
      "ours/a 6000x4000 Adobe RGB JPEG until painted on the editor's canvas",
      "ours/a 6000x4000 untagged JPEG until painted on the editor's canvas", 1.15,
      "decode, shrink to 1420 pixels and paint, in this process");
  BenchReport::AddOwnRatio("thumbnails of 300 Adobe RGB photographs (4000x3000) in the icon view, "
                           "over untagged",
                           "ours/thumbnails of 300 Adobe RGB photographs in the icon view",
                           "ours/thumbnails of 300 untagged photographs in the icon view", 1.1,
                           "DisplayItem to FinishedUpdatingThumbnails at size 128; accuracy of "
                           "the first thumbnail against the untagged file's");
  bench("ours/transforms made for the thumbnails of 24 Adobe RGB photographs", TransformsMade, 1);
  BenchReport::AddValueRow("transforms built for 24 Adobe RGB photographs, each its own reader",
                           "ours/transforms made for the thumbnails of 24 Adobe RGB photographs",
                           "made", "transforms", 1, "one per profile, kept for the process");
  return true;
}();

} // namespace
