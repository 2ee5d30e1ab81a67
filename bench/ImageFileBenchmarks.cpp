// Opening a folder of 50 large JPEGs as thumbnails against vipsthumbnail on
// the same files, and reading the metadata views of 200 files against the
// exiv2 command-line reader, each peer run as its own program in this run.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "bench/RatioReport.h"
#include "imagefiles/ImageIO.h"
#include "metadata/CGImageProperties.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/imageio/CGImageDestination.h"

namespace {

constexpr int kPhotos = 50, kW = 4000, kH = 3000;
constexpr int kTaggedFiles = 200;

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

// Photo-like pixels: gradients with grain, so the JPEGs are of a real size.
QImage photo(int seed) {
  QImage img(kW, kH, QImage::Format_RGB32);
  uint32_t s = static_cast<uint32_t>(seed) * 2654435761u + 1;
  for (int y = 0; y < kH; ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < kW; ++x) {
      s = s * 1664525u + 1013904223u;
      const int grain = static_cast<int>(s >> 28) - 8;
      row[x] = qRgb(std::clamp(x * 255 / kW + grain, 0, 255), std::clamp(y * 255 / kH + grain, 0, 255),
                    std::clamp(((x + y + seed * 40) / 40) % 256 + grain, 0, 255));
    }
  }
  return img;
}

const QStringList& photos() {
  static const QStringList files = [] {
    QStringList out;
    QDir dir(folder().path());
    dir.mkdir("photos");
    for (int i = 0; i < kPhotos; ++i) {
      const QString path = dir.filePath(QString("photos/photo%1.jpg").arg(i, 2, 10, QChar('0')));
      CFStringRef type = CFStringCreateWithCString(nullptr, "public.jpeg", kCFStringEncodingUTF8);
      CGImageDestinationRef d = CGImageDestinationCreateWithPath(path.toStdString(), type, 1, nullptr);
      CFRelease(type);
      CGImageRef image = CGImageCreateWithQImage(photo(i));
      CGImageDestinationAddImage(d, image, nullptr);
      CGImageDestinationFinalize(d);
      CGImageRelease(image);
      CFRelease(d);
      out << path;
    }
    return out;
  }();
  return files;
}

const QStringList& taggedFiles() {
  static const QStringList files = [] {
    const char* root = std::getenv("PD_TEST_FIXTURES");
    const std::string fixture =
        std::string(root && *root ? root : PD_FIXTURES_DIR) + "/metadata/tagged.jpg";
    std::ifstream in(fixture, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    QStringList out;
    QDir dir(folder().path());
    dir.mkdir("tagged");
    for (int i = 0; i < kTaggedFiles; ++i) {
      const QString path = dir.filePath(QString("tagged/t%1.jpg").arg(i, 3, 10, QChar('0')));
      std::ofstream(path.toStdString(), std::ios::binary) << bytes;
      out << path;
    }
    return out;
  }();
  return files;
}

bool runPeer(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.setStandardOutputFile(QProcess::nullDevice());
  p.start(program, arguments);
  return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void OursThumbnails(benchmark::State& state) {
  const QStringList& files = photos();
  for (auto _ : state)
    for (const QString& f : files) {
      ImageFileRef opened = ImageIO::OpenAsImageFile(FolderItem::FromPath(f.toStdString()), 2);
      if (!opened || !opened->ThumbNail)
        state.SkipWithError("no thumbnail");
      benchmark::DoNotOptimize(opened);
    }
}

void VipsThumbnails(benchmark::State& state) {
  const QString tool = QStandardPaths::findExecutable("vipsthumbnail");
  if (tool.isEmpty())
    return state.SkipWithError("vipsthumbnail is not installed");
  const QStringList& files = photos();
  QDir(folder().path()).mkdir("thumbs");
  const QString out = QDir(folder().path()).filePath("thumbs/%s.v");
  for (auto _ : state)
    if (!runPeer(tool, QStringList{"-s", "256", "-o", out} + files))
      state.SkipWithError("vipsthumbnail failed");
}

// Every view the file information panel and the browser read, with their values.
void OursMetadata(benchmark::State& state) {
  const QStringList& files = taggedFiles();
  for (auto _ : state)
    for (const QString& f : files) {
      CGImageSourceRef source = CGImageSourceCreateWithPath(f.toStdString(), nullptr);
      CFDictionaryRef raw = source ? CGImageSourceCopyPropertiesAtIndex(source, 0, nullptr) : nullptr;
      if (source)
        CFRelease(source);
      if (!raw)
        return state.SkipWithError("no properties");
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
}

void Exiv2Metadata(benchmark::State& state) {
  const QString tool = QStandardPaths::findExecutable("exiv2");
  if (tool.isEmpty())
    return state.SkipWithError("exiv2 is not installed");
  const QStringList& files = taggedFiles();
  for (auto _ : state)
    if (!runPeer(tool, QStringList{"-q", "-pa"} + files))
      state.SkipWithError("exiv2 failed");
}

const bool kRatios = [] {
  RatioReport::AddOwnRatio("open 50 JPEGs as thumbnails / vipsthumbnail", "ours/thumbnails_50",
                           "vipsthumbnail/thumbnails_50", 1.0);
  RatioReport::AddOwnRatio("metadata views of 200 files / exiv2", "ours/metadata_200",
                           "exiv2/metadata_200", 1.0);
  return true;
}();

} // namespace

BENCHMARK(OursThumbnails)->Name("ours/thumbnails_50")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(VipsThumbnails)
    ->Name("vipsthumbnail/thumbnails_50")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(OursMetadata)->Name("ours/metadata_200")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Exiv2Metadata)->Name("exiv2/metadata_200")->Unit(benchmark::kMillisecond)->UseRealTime();
