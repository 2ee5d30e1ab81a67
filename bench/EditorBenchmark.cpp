// The editor's live preview under slider drags: the main window at 1440 x 900
// in the editor with its effect panel, a 6000 x 4000 JPEG open; for each
// module the first slider or range row is dragged across in 120 moves at 60
// per second. Rows: the median latency from a move's delivery to the end of
// the paint showing it, over the processor's own render of such a change
// (a canvas that draws nothing, same size); that median itself; and the
// longest lateness of a 10 ms probe timer during the drags. Then the open of
// that photo decoded by the image reader's helper against in the program
// (EditorOpenRows). Runs on an X server with a window manager (scripts/bench
// starts both).
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/AppMenusHost.h"
#include "app/AppStylesHost.h"
#include "app/Preferences.h"
#include "app/SharedWindow.h"
#include "app/menus/MainMenuBar.h"
#include "bench/BenchPhoto.h"
#include "bench/EditorOpenRows.h"
#include "bench/EditorRows.h"
#include "document/InternalFileTypes.h"
#include "effects/RegisterBuiltEffects.h"
#include "imagefiles/ImagesReadableMac.h"
#include "imagefiles/ImagesWritableMac.h"
#include "mainwindow/MainWindow.h"
#include "platform/framework/MenuBar.h"
#include "plugins/imageops/host/PluginHost.h"
#include "uikit/windows/AnimationCore.h"

namespace {

constexpr int kMoves = 120;
constexpr int kMoveIntervalMs = 1000 / 60;
constexpr int kProbeMs = 10;
constexpr double kRatioTarget = 1.2;
constexpr double kLatencyTargetMs = 33;
constexpr double kStallTargetMs = 100;
const char* const kModules[] = {"Brightness & Contrast", "Hue & Saturation", "Levels", "Blur",
                                "Vignette"};

// A canvas of the preview's size that draws nothing: the processor's render alone.
class SilentCanvas : public IPreviewCanvas {
public:
  SilentCanvas(int32_t w, int32_t h) : w_(w), h_(h) {}
  int32_t Width() const override { return w_; }
  int32_t Height() const override { return h_; }
  void Update(bool) override {}

private:
  int32_t w_, h_;
};

// Notes when each move reaches the panel. A move that leaves the row's value
// as it was changes nothing on screen, so no paint shows it: it is let go
// when the next move finds the value unchanged.
class Deliveries : public QObject {
public:
  Deliveries(QElapsedTimer& clock, std::function<std::pair<int, int>()> value)
      : clock_(clock), value_(std::move(value)) {}
  std::deque<qint64> pending;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::MouseMove)
      return false;
    const std::pair<int, int> now = value_();
    if (last_ >= 0 && !pending.empty() && pending.back() == last_ && now == lastValue_)
      pending.pop_back();
    last_ = clock_.nsecsElapsed();
    lastValue_ = now;
    pending.push_back(last_);
    return false;
  }

private:
  QElapsedTimer& clock_;
  std::function<std::pair<int, int>()> value_;
  qint64 last_ = -1;
  std::pair<int, int> lastValue_;
};

struct Result {
  std::string module;
  double latencyMs = 0, renderMs = 0, stallMs = 0;
  int moves = 0, paints = 0;
};

Result drag(MainWindow& w, const std::string& name) {
  Result r;
  r.module = name;
  plumoraProcessorLite& p = w.myProcessor();
  EffectStackEditor& panel = w.AdvancedPanel();
  int32_t index = -1;
  for (int32_t i = 0; i <= p.Count(); ++i)
    if (p.item(i) && p.item(i)->Name == name)
      index = i;
  if (index < 0)
    return r;
  const effectModuleRef m = p.item(index);
  int32_t row = -1;
  for (int32_t k = 0; k < m->ControlCount() && row < 0; ++k)
    if (m->item[static_cast<size_t>(k)]->Type == EffectModuleControl::kSlider ||
        m->item[static_cast<size_t>(k)]->Type == EffectModuleControl::kRange)
      row = k;
  if (row < 0)
    return r;
  // Select the module as a press on its row does, and scroll its block into view.
  panel.selectedEffect = index;
  p.SelectEffect(index);
  m->Enabled(true);
  panel.RecalibrateScrollBar();
  w.EffectScrollbar().setValue(std::max(0, 25 * index - 25));
  panel.grab(); // lays the rows out
  QApplication::processEvents();
  p.UpdatePreview(false);

  const int y = panel.selectionTop() + 25 * (row + 1) + 12;
  const int left = panel.controlLeft();
  const int width = panel.controlWidth();
  QElapsedTimer clock;
  clock.start();
  const bool slider = m->item[static_cast<size_t>(row)]->Type == EffectModuleControl::kSlider;
  Deliveries deliveries(clock, [&] {
    const Variant v = m->ControlValue(row);
    if (slider)
      return std::pair<int, int>(v.IntegerValue(), 0);
    const PairRef pair = v.As<Pair>();
    return pair ? std::pair<int, int>(pair->Left.IntegerValue(), pair->Right.IntegerValue())
                : std::pair<int, int>(0, 0);
  });
  panel.installEventFilter(&deliveries);
  std::vector<double> latencies;
  // PD_BENCH_SHOT=<file.png>: the screen as the X server shows it, halfway through the first drag.
  const char* shot = std::getenv("PD_BENCH_SHOT");
  static bool shotTaken = !shot || !*shot;
  const auto previous = p.UpdateFinished;
  p.UpdateFinished = [&](plumoraProcessorLite& sender) {
    if (previous)
      previous(sender);
    ++r.paints;
    const qint64 now = clock.nsecsElapsed();
    for (qint64 t : deliveries.pending)
      latencies.push_back((now - t) / 1e6);
    deliveries.pending.clear();
  };

  qint64 lastProbe = clock.nsecsElapsed();
  double stall = 0;
  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    stall = std::max(stall, (now - lastProbe) / 1e6 - kProbeMs);
    lastProbe = now;
  });

  const QPoint start(left + 1, y);
  QMouseEvent press(QEvent::MouseButtonPress, start, panel.mapToGlobal(start), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&panel, &press);
  if (panel.mouseStatus != 2) {
    std::printf("%s: the press at (%d, %d) did not take the row\n", name.c_str(), start.x(),
                start.y());
    return r;
  }
  probe.start(kProbeMs);
  lastProbe = clock.nsecsElapsed();
  int sent = 0;
  QTimer mover;
  mover.setTimerType(Qt::PreciseTimer);
  QObject::connect(&mover, &QTimer::timeout, [&] {
    if (sent >= kMoves) {
      mover.stop();
      return;
    }
    ++sent;
    if (sent == kMoves / 2 && !shotTaken) {
      shotTaken = true;
      QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(shot));
    }
    const QPoint at(left + width * sent / kMoves, y);
    QApplication::postEvent(&panel, new QMouseEvent(QEvent::MouseMove, at, panel.mapToGlobal(at),
                                                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
  });
  mover.start(kMoveIntervalMs);
  while (sent < kMoves || !deliveries.pending.empty()) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (clock.elapsed() > 60000)
      break;
  }
  probe.stop();
  const QPoint end(left + width, y);
  QMouseEvent release(QEvent::MouseButtonRelease, end, panel.mapToGlobal(end), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&panel, &release);
  panel.removeEventFilter(&deliveries);
  p.UpdateFinished = previous;
  r.moves = static_cast<int>(latencies.size());
  r.latencyMs = EditorRows::Median(latencies);
  r.stallMs = stall;

  // The processor's own render of such a change, on a canvas that draws nothing.
  SilentCanvas silent(w.MyDisplay().Width(), w.MyDisplay().Height());
  IPreviewCanvas* shown = p.myDisplay;
  p.myDisplay = &silent;
  std::vector<double> renders;
  for (int v = 0; v <= 100; v += 5) {
    if (m->item[static_cast<size_t>(row)]->Type == EffectModuleControl::kSlider)
      m->ControlValue(row, Variant(int32_t(v)));
    else
      m->ControlValue(row, Variant(Pair::Create(int32_t(v), int32_t(100))));
    QElapsedTimer t;
    t.start();
    p.UpdatePreview(false);
    renders.push_back(t.nsecsElapsed() / 1e6);
  }
  p.myDisplay = shown;
  r.renderMs = EditorRows::Median(renders);
  m->ResetSettings();
  m->Enabled(false);
  p.UpdatePreview(false);
  return r;
}

} // namespace

int main(int argc, char** argv) {
  const bool drags = EditorRows::Matches("editor drag"), opens = EditorRows::Matches("editor open");
  if (!drags && !opens)
    return 0;
  QTemporaryDir home;
  setenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8().constData(), 1);
  setenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8().constData(), 1);
  setenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8().constData(), 1);
  QApplication qapp(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  if (!PluginHost::Start()) {
    std::printf("editor drag: %s\n", PluginHost::LastErrorMessage().c_str());
    return 1;
  }
  ImagesReadableMac::Build();
  ImagesWritableMac::Build();
  InternalFileTypes::_Initialize();
  RegisterBuiltEffects();
  App::InstallServices();
  AppMenusHost::Install();
  AppStylesHost::Install();
  MenuBar::Set(MainMenuBar::Instance());
  // The effect panel shown, as a user who left it open finds it at the start.
  Preferences::ID = App::ApplicationIdentifier();
  Preferences::Value("MainWindow.AdvancedPanel.Visible") = true;

  const QString photo = home.path() + "/photo.jpg";
  const PictureRef pixels = BenchPhoto::Make(6000, 4000);
  if (!pixels->image().save(photo, "JPEG", 90)) {
    std::printf("editor drag: the photo could not be written\n");
    return 1;
  }
  std::shared_ptr<MainWindow> w = MainWindow::SharedInstance();
  w->resize(1440, 900);
  w->show();
  QApplication::processEvents();
  w->OpenImage(FolderItem::FromPath(photo.toStdString()), nullptr, "");
  for (int i = 0; i < 50; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    AnimationCore::Tick();
  }
  w->myProcessor().UpdatePreview(true);
  const QRect panelAt(w->AdvancedPanel().mapTo(w.get(), QPoint(0, 0)), w->AdvancedPanel().size());
  if (drags &&
      (!w->AdvancedPanel().isVisible() || panelAt.isEmpty() || !w->rect().contains(panelAt))) {
    std::printf("editor drag: the effect panel is not shown in the window\n");
    return 1;
  }

  if (drags) {
    std::printf("%-34s %9s %9s %7s %9s %6s  %s\n", "editor drag (120 moves at 60/s)", "latency",
                "render", "ratio", "stall ms", "paints", "targets");
    for (const char* name : kModules) {
      const Result r = drag(*w, name);
      const double ratio = r.renderMs > 0 ? r.latencyMs / r.renderMs : 0;
      const bool ok = r.moves > 0 && ratio <= kRatioTarget && r.latencyMs <= kLatencyTargetMs &&
                      r.stallMs <= kStallTargetMs;
      std::printf("%-34s %9.1f %9.1f %7.2f %9.1f %6d  (<= %.1f, <= %.0f ms, <= %.0f ms) %s\n", name,
                  r.latencyMs, r.renderMs, ratio, r.stallMs, r.paints, kRatioTarget,
                  kLatencyTargetMs, kStallTargetMs, ok ? "ok" : "MISSED");
      EditorRows::JsonRow(std::string("editor drag ") + name + " latency over render", ratio,
                          "ratio", kRatioTarget);
      EditorRows::JsonRow(std::string("editor drag ") + name + " median latency", r.latencyMs, "ms",
                          kLatencyTargetMs);
      EditorRows::JsonRow(std::string("editor drag ") + name + " longest stall", r.stallMs, "ms",
                          kStallTargetMs);
    }
  }
  const int opened = opens ? EditorOpenRows::Run(*w, photo.toStdString()) : 0;
  std::fflush(stdout);
  w->Document()->Dirty = false;
  w.reset();
  ReleaseSharedWindows();
  return opened;
}
