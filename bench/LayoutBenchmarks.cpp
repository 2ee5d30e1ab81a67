// The photo mosaic against Debian's metapixel on the same tiles and target, in
// one run: 500 tile JPEGs of 640 by 480 made from a fixed seed, a 1600 by 1200
// target, a mosaic of 40 by 30 tiles of 32 pixels written as PNG. Phase one
// is the preparation of the tiles (ours: the references and their samples;
// metapixel-prepare: its library), phase two the mosaic itself (ours: the
// generation, the drawing into 1280 by 960 and the PNG; metapixel: its run
// with repeats allowed, as ours repeats when the tiles outnumber the images).
// Each mosaic row prints its PSNR against the target reduced to 1280 by 960
// by area averaging.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "bench/RatioReport.h"
#include "layouts/CombinerItemRef.h"
#include "layouts/builtin/CollageMakerObject.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/RandomSource.h"

namespace {

constexpr int kTiles = 500, kTileW = 640, kTileH = 480;
constexpr int kTargetW = 1600, kTargetH = 1200;
// The page is 40 * 32 = 1280 by 30 * 32 = 960. The row count 30 is a literal here and again in
// make(), so both must change together, along with the size and scale passed to metapixel.
constexpr int kColumns = 40, kTile = 32;
constexpr int kOutW = kColumns * kTile, kOutH = 30 * kTile;
constexpr int kIterations = 3;

QTemporaryDir& work() {
  static QTemporaryDir dir;
  return dir;
}

QString at(const QString& name) {
  return QDir(work().path()).filePath(name);
}

// A photo-like picture: a tinted gradient with soft discs and grain.
QImage scene(int w, int h, RandomSource& rnd) {
  QImage img(w, h, QImage::Format_RGB32);
  const int r = rnd.InRange(0, 255), g = rnd.InRange(0, 255), b = rnd.InRange(0, 255);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      // The tint brightens from 0.6 at the top left to nearly 1 at the bottom right: in the middle
      // of a tile t is 0.6 + 0.4 * 560 / 1120 = 0.8, so a channel of 200 becomes 160. One grain
      // value serves all three channels, so it shifts brightness, and the clamp keeps the sum
      // within a byte.
      const double t = 0.6 + 0.4 * (x + y) / static_cast<double>(w + h);
      const int grain = rnd.InRange(-6, 6);
      row[x] = qRgb(std::clamp(static_cast<int>(r * t) + grain, 0, 255),
                    std::clamp(static_cast<int>(g * t) + grain, 0, 255),
                    std::clamp(static_cast<int>(b * t) + grain, 0, 255));
    }
  }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 6; ++i) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(rnd.InRange(0, 255), rnd.InRange(0, 255), rnd.InRange(0, 255), 150));
    const double radius = rnd.InRange(w / 12, w / 4);
    p.drawEllipse(QPointF(rnd.InRange(0, w), rnd.InRange(0, h)), radius, radius);
  }
  return img;
}

struct Inputs {
  QString tiles;
  QString target;
  QImage reference; // the target reduced to the mosaic's size by area averaging
};

// Built once, on the first call, which is slow because it writes 500 JPEGs; the benchmarks
// therefore reach it before their timed loops. One generator draws the tiles and then the target,
// so changing the number or size of the tiles changes the target too.
const Inputs& inputs() {
  static const Inputs in = [] {
    Inputs i;
    i.tiles = at("tiles");
    QDir().mkpath(i.tiles);
    RandomSource rnd(20240501);
    for (int n = 0; n < kTiles; ++n)
      scene(kTileW, kTileH, rnd)
          .save(QDir(i.tiles).filePath(QString("tile%1.jpg").arg(n, 3, 10, QChar('0'))), "JPEG",
                90);
    QImage target = scene(kTargetW, kTargetH, rnd);
    i.target = at("target.jpg");
    target.save(i.target, "JPEG", 95);
    // The reference comes from the saved JPEG, not from the picture in memory, so the target's
    // compression loss is not counted against either mosaic.
    QImage decoded(i.target);
    decoded = decoded.convertToFormat(QImage::Format_RGB32);
    i.reference = QImage(kOutW, kOutH, QImage::Format_RGB32);
    // Both matrices wrap the QImage buffers without copying, using Qt's line stride. The
    // destination already has the size and type that resize would create, so the result lands in
    // i.reference; a mismatch would allocate another buffer and leave the reference unfilled.
    const cv::Mat from(decoded.height(), decoded.width(), CV_8UC4, decoded.bits(),
                       decoded.bytesPerLine());
    cv::Mat to(kOutH, kOutW, CV_8UC4, i.reference.bits(), i.reference.bytesPerLine());
    cv::resize(from, to, to.size(), 0, 0, cv::INTER_AREA);
    return i;
  }();
  return in;
}

// Taken over the three colour channels, in dB. A file that is missing or of another size gives 0,
// and an exact match gives 99 instead of a division by zero. If every channel were off by 10, mse
// would be 100 and the result 10 * log10(65025 / 100), about 28.1.
double psnr(const QString& file) {
  QImage out(file);
  const QImage& ref = inputs().reference;
  if (out.size() != ref.size())
    return 0;
  out = out.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int y = 0; y < ref.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(out.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(ref.constScanLine(y));
    for (int x = 0; x < ref.width(); ++x) {
      const int dr = qRed(a[x]) - qRed(b[x]), dg = qGreen(a[x]) - qGreen(b[x]),
                db = qBlue(a[x]) - qBlue(b[x]);
      sum += dr * dr + dg * dg + db * db;
    }
  }
  const double mse = sum / (3.0 * ref.width() * ref.height());
  return mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99;
}

// ---- Ours.

// The image set as the layouts editor holds it: the target under key 0 (the
// mosaic's subject, which also stays a candidate), the tiles after it.
std::shared_ptr<Dictionary> prepare() {
  auto set = std::make_shared<Dictionary>();
  set->Value(Variant(0), Variant(CombinerItemRef::createWithFolderitem(
                             FolderItem::FromPath(inputs().target.toStdString()))));
  const QStringList files = QDir(inputs().tiles).entryList({"*.jpg"}, QDir::Files, QDir::Name);
  int key = 1;
  for (const QString& f : files) {
    auto ref = CombinerItemRef::createWithFolderitem(
        FolderItem::FromPath(QDir(inputs().tiles).filePath(f).toStdString()));
    // A null reference gets no samples but still takes its key, so the tiles after it keep theirs.
    if (ref)
      ref->CreateSamples();
    set->Value(Variant(key++), Variant(ref));
  }
  return set;
}

bool make(const std::shared_ptr<Dictionary>& set, const QString& out) {
  CollageMakerObject maker;
  QEventLoop loop;
  QObject::connect(&maker, &CollageMakerObject::StatusChanged, &loop, [&] {
    if (maker.Status() == 0)
      loop.quit();
  });
  maker.PlumProcess(set, kColumns);
  // The loop is entered only while the status is still 2: a quit() that came before exec() has no
  // effect, so waiting after a finished run would hang.
  if (maker.Status() == 2)
    loop.exec();
  if (maker.Locations.size() != static_cast<size_t>(kColumns * 30))
    return false;
  auto page = Picture::Create(kOutW, kOutH, 24);
  maker.Draw(page->graphics(), nullptr, false);
  page->graphics().end();
  return page->image().save(out, "PNG");
}

void OursPrepare(benchmark::State& state) {
  inputs();
  for (auto _ : state)
    benchmark::DoNotOptimize(prepare());
}

// One set, prepared outside the clock, serves all the passes. Each pass overwrites the same PNG,
// and the PSNR is read from the last one after timing has ended.
void OursMake(benchmark::State& state) {
  const auto set = prepare();
  const QString out = at("ours.png");
  for (auto _ : state)
    if (!make(set, out))
      return state.SkipWithError("no mosaic");
  state.counters["psnr_dB"] = psnr(out);
}

void OursWhole(benchmark::State& state) {
  inputs();
  const QString out = at("ours-whole.png");
  for (auto _ : state)
    if (!make(prepare(), out))
      return state.SkipWithError("no mosaic");
  state.counters["psnr_dB"] = psnr(out);
}

// ---- metapixel, as its own programs.

bool run(const QString& program, const QStringList& arguments) {
  // One run may take ten minutes. False also covers a program that could not start, crashed or
  // returned a nonzero code; the QProcess destructor kills one that is still running.
  QProcess p;
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start(program, arguments);
  return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool metapixelPrepare(const QString& library) {
  QDir(library).removeRecursively();
  QDir().mkpath(library);
  return run(QStandardPaths::findExecutable("metapixel-prepare"),
             {"--width=32", "--height=32", inputs().tiles, library});
}

// The scale follows from the sizes: 1600 * 0.8 = 1280 and 1200 * 0.8 = 960, which at 32 pixels a
// tile is 40 by 30. For any other size psnr() would return 0.
bool metapixelMake(const QString& library, const QString& out) {
  return run(QStandardPaths::findExecutable("metapixel"),
             {"--library", library, "-w", "32", "-h", "32", "--scale=0.8", "--distance=0",
              "--metapixel", inputs().target, out});
}

bool haveMetapixel(benchmark::State& state) {
  if (QStandardPaths::findExecutable("metapixel").isEmpty() ||
      QStandardPaths::findExecutable("metapixel-prepare").isEmpty()) {
    state.SkipWithError("metapixel is not installed");
    return false;
  }
  inputs();
  return true;
}

void MetapixelPrepare(benchmark::State& state) {
  if (!haveMetapixel(state))
    return;
  for (auto _ : state)
    if (!metapixelPrepare(at("library")))
      return state.SkipWithError("metapixel-prepare failed");
}

// Prepares the library itself, outside the clock, so that it works when a filter leaves
// MetapixelPrepare out.
void MetapixelMake(benchmark::State& state) {
  if (!haveMetapixel(state) || !metapixelPrepare(at("library")))
    return state.SkipWithError("metapixel-prepare failed");
  const QString out = at("metapixel.png");
  for (auto _ : state)
    if (!metapixelMake(at("library"), out))
      return state.SkipWithError("metapixel failed");
  state.counters["psnr_dB"] = psnr(out);
}

void MetapixelWhole(benchmark::State& state) {
  if (!haveMetapixel(state))
    return;
  const QString out = at("metapixel-whole.png");
  for (auto _ : state)
    if (!metapixelPrepare(at("library-whole")) || !metapixelMake(at("library-whole"), out))
      return state.SkipWithError("metapixel failed");
  state.counters["psnr_dB"] = psnr(out);
}

// Initialising this constant adds the rows, without a call from main. They refer to the benchmarks
// registered below by name, so a rename has to be made in both places.
const bool kRatios = [] {
  RatioReport::AddOwnRatio("mosaic tiles prepared / metapixel", "ours/mosaic_prepare",
                           "metapixel/mosaic_prepare", 1.0);
  RatioReport::AddOwnRatio("mosaic made and written / metapixel", "ours/mosaic_make",
                           "metapixel/mosaic_make", 1.0);
  RatioReport::AddOwnRatio("mosaic, both phases / metapixel", "ours/mosaic_whole",
                           "metapixel/mosaic_whole", 1.0);
  return true;
}();

} // namespace

// Wall time is measured because metapixel works in child processes, whose processor time is not
// part of this process's own.
#define PD_MOSAIC_BENCH(fn, name)                                                                  \
  BENCHMARK(fn)->Name(name)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kIterations)

PD_MOSAIC_BENCH(OursPrepare, "ours/mosaic_prepare");
PD_MOSAIC_BENCH(MetapixelPrepare, "metapixel/mosaic_prepare");
PD_MOSAIC_BENCH(OursMake, "ours/mosaic_make");
PD_MOSAIC_BENCH(MetapixelMake, "metapixel/mosaic_make");
PD_MOSAIC_BENCH(OursWhole, "ours/mosaic_whole");
PD_MOSAIC_BENCH(MetapixelWhole, "metapixel/mosaic_whole");
