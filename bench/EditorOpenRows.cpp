#include "bench/EditorOpenRows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "bench/EditorRows.h"
#include "foundation_bridge/CoreFoundation.h"
#include "mainwindow/MainWindow.h"
#include "platform/framework/SpecialFolder.h"
#include "thumbnails/HelperDecoder.h"
#include "thumbnails/PictureRoad.h"

namespace {

constexpr int kWarmUp = 2;
constexpr int kRounds = 10;
constexpr double kRatioTarget = 1.05;

// Notes the end of the first paint of the editor's pane that shows another
// photo than the one it showed.
class PaintWatch : public QObject {
public:
  explicit PaintWatch(MainWindow& w) : w_(w) { qApp->installEventFilter(this); }
  ~PaintWatch() override { qApp->removeEventFilter(this); }
  void Expect(const PlumoraDocumentRef& shown) {
    before_ = shown;
    painted_ = false;
  }
  bool Painted() const { return painted_; }

protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Paint || !o->isWidgetType() || painted_)
      return false;
    auto* widget = static_cast<QWidget*>(o);
    if (widget->window() != &w_ || w_.DisplayPane != 1 || !w_.Document() ||
        w_.Document() == before_)
      return false;
    // Once this paint is done.
    QTimer::singleShot(0, this, [this] { painted_ = true; });
    return false;
  }

private:
  MainWindow& w_;
  PlumoraDocumentRef before_;
  bool painted_ = false;
};

// One open of the file to its paint, in milliseconds; negative when it never painted.
// A second of the program's own loop before it, as a user takes between two
// opens: what the last open left to do (a helper made ready) is done by then.
double openOnce(MainWindow& w, PaintWatch& watch, const std::string& file) {
  QElapsedTimer pause;
  pause.start();
  while (pause.elapsed() < 1000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  watch.Expect(w.Document());
  QElapsedTimer clock;
  clock.start();
  w.OpenImage(FolderItem::FromPath(file), nullptr, "");
  while (!watch.Painted()) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (clock.elapsed() > 60000)
      return -1;
  }
  const double ms = clock.nsecsElapsed() / 1e6;
  if (w.Document())
    w.Document()->Dirty = false;
  return ms;
}

// The editor's read of the file to its picture alone, in milliseconds, with
// every row's first pixel read after it (as the first use of the picture does).
double readOnce(const std::string& file) {
  QElapsedTimer pause;
  pause.start();
  while (pause.elapsed() < 1000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  QElapsedTimer clock;
  clock.start();
  const PictureRoad road(PictureRoad::Opening());
  const PictureRef picture =
      CoreFoundation::OpenPictureUsingNSImage(FolderItem::FromPath(file), true);
  if (!picture)
    return -1;
  uint32_t sum = 0;
  const QImage& pixels = picture->image();
  for (int y = 0; y < pixels.height(); ++y)
    sum += *reinterpret_cast<const uint32_t*>(pixels.constScanLine(y));
  return clock.nsecsElapsed() / 1e6 + (sum == 1 ? 1e-9 : 0);
}

} // namespace

int EditorOpenRows::Run(MainWindow& w, const std::string& photo) {
  const FolderItemRef resources = SpecialFolder::Resources();
  const std::vector<std::string> trusted = {resources ? resources->NativePath() : std::string()};
  PaintWatch watch(w);

  // The first open of a program, with no helper started yet, and one in process.
  HelperDecoder::Install(trusted);
  const double firstContained = openOnce(w, watch, photo);
  HelperDecoder::Uninstall();
  const double firstHere = openOnce(w, watch, photo);

  std::shared_ptr<HelperDecoder> decoder;
  std::vector<double> contained, here;
  for (int round = 0; round < kWarmUp + kRounds; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      const bool helper = (round + turn) % 2 == 0;
      if (helper && !decoder)
        decoder = HelperDecoder::Install(trusted);
      else if (!helper) {
        // The decoder and its idle helper stay for the next turn.
        ImageReader::SetContainedDecoder(nullptr);
      }
      if (helper)
        ImageReader::SetContainedDecoder(decoder);
      const double ms = openOnce(w, watch, photo);
      if (ms < 0) {
        std::printf("editor open: the photo was not painted within a minute\n");
        HelperDecoder::Uninstall();
        return 1;
      }
      if (round >= kWarmUp)
        (helper ? contained : here).push_back(ms);
      if (std::getenv("PD_BENCH_VERBOSE"))
        std::fprintf(stderr, "round %d %s %.1f ms\n", round, helper ? "helper" : "here", ms);
    }
  }
  // The read alone, on the same two roads.
  std::vector<double> readContained, readHere;
  for (int round = 0; round < kRounds; ++round)
    for (int turn = 0; turn < 2; ++turn) {
      const bool helper = (round + turn) % 2 == 0;
      ImageReader::SetContainedDecoder(helper ? decoder : nullptr);
      (helper ? readContained : readHere).push_back(readOnce(photo));
    }
  HelperDecoder::Uninstall();
  const double c = EditorRows::Median(contained), h = EditorRows::Median(here),
               ratio = h > 0 ? c / h : 0;
  std::printf("%-44s %10s %10s %7s  %s\n", "editor open (6000 x 4000 JPEG to its paint)",
              "helper ms", "here ms", "ratio", "target");
  std::printf("%-44s %10.1f %10.1f %7.3f  (<= %.2f) %s\n", "median of 10 rounds", c, h, ratio,
              kRatioTarget, ratio <= kRatioTarget ? "ok" : "MISSED");
  std::printf("%-44s %10.1f %10.1f %7.3f  (for the record)\n", "first open, helper started by it",
              firstContained, firstHere, firstHere > 0 ? firstContained / firstHere : 0);
  const double rc = EditorRows::Median(readContained), rh = EditorRows::Median(readHere);
  std::printf("%-44s %10.1f %10.1f %7.3f  (for the record)\n", "the read to its picture alone", rc,
              rh, rh > 0 ? rc / rh : 0);
  EditorRows::JsonRow("editor open 24 MP JPEG to its paint, helper over in process", ratio, "ratio",
                      kRatioTarget);
  return 0;
}
