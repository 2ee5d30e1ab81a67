// Opening a 24 MP JPEG in the editor, from the call that opens the file to
// the end of the first paint of the editor's pane with it: the main window at
// 1440 x 900, the photo (6000 x 4000, quality 90) decoded by the image
// reader's helper process, its pixels mapped from the helper's memory,
// against the same open decoded in the program's own process. The two roads
// take turns, the first one changing from round to round, after two warm-up
// rounds each; a helper is kept between opens, as the program keeps one. Also
// for the record: the first open of a program, whose helper is started by it.
// Runs on an X server with a window manager (scripts/bench starts both).
#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/App.h"
#include "app/AppMenusHost.h"
#include "app/AppStylesHost.h"
#include "app/SharedWindow.h"
#include "app/menus/MainMenuBar.h"
#include "bench/BenchPhoto.h"
#include "document/InternalFileTypes.h"
#include "effects/RegisterBuiltEffects.h"
#include "imagefiles/ImagesReadableMac.h"
#include "imagefiles/ImagesWritableMac.h"
#include "mainwindow/MainWindow.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/SpecialFolder.h"
#include "plugins/imageops/host/PluginHost.h"
#include "thumbnails/HelperDecoder.h"

namespace {

constexpr int kWarmUp = 2;
constexpr int kRounds = 10;
constexpr double kRatioTarget = 1.05;

double median(std::vector<double> v) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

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
double openOnce(MainWindow& w, PaintWatch& watch, const std::string& file) {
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

void jsonRow(const std::string& name, double value, const char* unit, double target) {
  const char* path = std::getenv("PD_BENCH_JSON");
  if (!path || !*path)
    return;
  std::ofstream out(path, std::ios::app);
  out << "{\"name\": \"" << name << "\", \"value\": " << value << ", \"unit\": \"" << unit
      << "\", \"target\": " << target << ", \"pass\": " << (value <= target ? "true" : "false")
      << "}\n";
}

bool matches(const std::string& name) {
  const char* filter = std::getenv("PD_BENCH_FILTER");
  if (!filter || !*filter)
    return true;
  return QString::fromStdString(name).contains(
      QRegularExpression(filter, QRegularExpression::CaseInsensitiveOption));
}

} // namespace

int main(int argc, char** argv) {
  if (!matches("editor open"))
    return 0;
  QTemporaryDir home;
  setenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8().constData(), 1);
  setenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8().constData(), 1);
  setenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8().constData(), 1);
  QApplication qapp(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  if (!PluginHost::Start()) {
    std::printf("editor open: %s\n", PluginHost::LastErrorMessage().c_str());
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

  const std::string photo = (home.path() + "/photo.jpg").toStdString();
  if (!BenchPhoto::Make(6000, 4000)->image().save(QString::fromStdString(photo), "JPEG", 90)) {
    std::printf("editor open: the photo could not be written\n");
    return 1;
  }
  const FolderItemRef resources = SpecialFolder::Resources();
  const std::vector<std::string> trusted = {resources ? resources->NativePath() : std::string()};
  std::shared_ptr<MainWindow> w = MainWindow::SharedInstance();
  w->resize(1440, 900);
  w->show();
  QApplication::processEvents();
  PaintWatch watch(*w);

  // The first open of a program, with no helper started yet, and one in process.
  HelperDecoder::Install(trusted);
  const double firstContained = openOnce(*w, watch, photo);
  HelperDecoder::Uninstall();
  const double firstHere = openOnce(*w, watch, photo);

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
      const double ms = openOnce(*w, watch, photo);
      if (ms < 0) {
        std::printf("editor open: the photo was not painted within a minute\n");
        return 1;
      }
      if (round >= kWarmUp)
        (helper ? contained : here).push_back(ms);
    }
  }
  HelperDecoder::Uninstall();
  const double c = median(contained), h = median(here), ratio = h > 0 ? c / h : 0;
  std::printf("%-44s %10s %10s %7s  %s\n", "editor open (6000 x 4000 JPEG to its paint)",
              "helper ms", "here ms", "ratio", "target");
  std::printf("%-44s %10.1f %10.1f %7.3f  (<= %.2f) %s\n", "median of 10 rounds", c, h, ratio,
              kRatioTarget, ratio <= kRatioTarget ? "ok" : "MISSED");
  std::printf("%-44s %10.1f %10.1f %7.3f  (for the record)\n", "first open, helper started by it",
              firstContained, firstHere, firstHere > 0 ? firstContained / firstHere : 0);
  jsonRow("editor open 24 MP JPEG to its paint, helper over in process", ratio, "ratio",
          kRatioTarget);
  std::fflush(stdout);
  if (w->Document())
    w->Document()->Dirty = false;
  w.reset();
  ReleaseSharedWindows();
  return 0;
}
