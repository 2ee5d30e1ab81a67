// The program as a user meets it, against Debian's gthumb: both whole
// processes started the same way, each start series with a fresh private
// home and a session bus of that home's own, the two sides interleaved in
// one run on an X server with openbox (scripts/bench runs it so).
//  - Start to the first painted main window on an empty folder: first starts
//    (in a fresh home) and later starts (the same home again, after a quit).
//  - Start on a folder of 300 camera-sized JPEGs: the painted main window,
//    the first thumbnail on screen, every thumbnail made, and the peak
//    memory meanwhile.
//  - Start on a folder of 10,000 small JPEGs (640 x 480) cut from
//    photographs: the memory once every thumbnail is made; then, ours only,
//    each key typed into the search field (see typeSearch).
//  - For the record, ours only: the same folder shown again after leaving it
//    (gthumb shows its thumbnails again from its thumbnail folder, of which
//    nothing outside tells when it is done).
// How each end point is seen, from the start of the process:
//  - The main window, both sides: polled from outside. A window of the
//    process with the side's title (xdotool search --all --onlyvisible --pid
//    P --name N: both must match; xdotool's default is either), at least
//    500 x 350 (our opening screen is a smaller window of its own), whose
//    capture is no longer one colour.
//  - The first thumbnail on screen, both sides: captures of the main window,
//    one after another, from the painted window on. Every photograph carries
//    a magenta patch in its middle that no icon and no control has; the
//    first row of cells is the topmost band of magenta lines once every
//    thumbnail is shown, and the first thumbnail is the first capture with
//    magenta in that band.
//  - Every thumbnail made: ours, the program's checkpoint "Thumbnails made"
//    (PD_CHECKPOINT_TIMES) of the given folder's pass (the first after
//    "Open file 1 of 1"), stamped with the monotonic clock this side reads
//    too, once the pass has put every thumbnail on its item and redrawn;
//    gthumb, its thumbnail folder (~/.cache/thumbnails), polled, holding a
//    file for every photograph.
//  - Memory, both sides: the proportional set sizes of the process and of
//    every process under it (our thumbnail helpers while they live) added
//    up, so that what they share counts once. Peak: the most of it sampled
//    from the painted window to the last thumbnail; once every thumbnail is
//    made: a second after the last.
// Our program is PD_BENCH_PROGRAM when set (a build's stage/bin/plumora-duvida),
// else the plumora-duvida beside this program. The photographs are made once
// from the mate-backgrounds pictures into PD_BENCH_PHOTO_CACHE (default:
// bench-photos in the build folder) and kept: the camera-sized ones from all
// of them, the small ones cut from its photographs only (its nature folder
// and the elephants), unpainted and unsmoothed, so that they are as detailed
// as a camera's.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <time.h>
#include <vector>

#include "bench/BenchFiles.h"
#include "bench/BenchReport.h"
#include "bench/FakeKeys.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/imageio/EncodedSource.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/ImageWriter.h"

namespace {

namespace fs = std::filesystem;
constexpr int kLaunchRounds = 5, kFolderRounds = 3, kPhotos = 300, kSmallPhotos = 10000;
constexpr double kGiveUpMs = 90000, kManyGiveUpMs = 600000;
const char kEmptyFolder[] = "pd-bench-empty";
const char kPhotoFolder[] = "pd-bench-photos";
const char kSmallPhotoFolder[] = "pd-bench-small-photos";
const char kOurTitle[] = "^Plumora Duvida$";
const char kNoBus[] = "no session bus could be started (dbus-daemon)";

double nowMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> v) {
  if (v.empty())
    return NAN;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

QString ourProgram() {
  const QString set = qEnvironmentVariable("PD_BENCH_PROGRAM");
  return set.isEmpty() ? QCoreApplication::applicationDirPath() + "/plumora-duvida" : set;
}

// A fresh private home, with the folders the desktop's variables name in it
// and a session bus of its own, as a desktop session has: the system's
// session configuration, whose services (the settings store, the
// accessibility bus) start on first use in this home and stay for the
// home's later starts.
class Home {
public:
  Home() {
    for (const char* d : {"config", "data", "cache", "run"})
      QDir().mkpath(dir_.path() + "/" + d);
    QFile::setPermissions(dir_.path() + "/run",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = desktop();
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    bus_.setProcessEnvironment(env);
    bus_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!bus_.waitForStarted(5000))
      return;
    for (double end = nowMs() + 5000;
         bus_.state() == QProcess::Running && busAddress_.isEmpty() && nowMs() < end;)
      if (bus_.canReadLine() || bus_.waitForReadyRead(50))
        busAddress_ = QString::fromUtf8(bus_.readLine().trimmed());
  }
  ~Home() {
    bus_.terminate();
    if (!bus_.waitForFinished(5000)) {
      bus_.kill();
      bus_.waitForFinished(5000);
    }
  }
  Home(const Home&) = delete;
  Home& operator=(const Home&) = delete;
  // Empty when dbus-daemon could not be started.
  const QString& Bus() const { return busAddress_; }
  QProcessEnvironment Environment() const {
    QProcessEnvironment env = desktop();
    env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress_);
    env.insert("PD_CHECKPOINT_TIMES", "1");
    return env;
  }
  fs::path Thumbnails() const { return fs::path(dir_.path().toStdString()) / "cache/thumbnails"; }

private:
  QProcessEnvironment desktop() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir_.path());
    env.insert("XDG_CONFIG_HOME", dir_.path() + "/config");
    env.insert("XDG_DATA_HOME", dir_.path() + "/data");
    env.insert("XDG_CACHE_HOME", dir_.path() + "/cache");
    env.insert("XDG_RUNTIME_DIR", dir_.path() + "/run");
    env.remove("PD_BENCH_JSON");
    return env;
  }
  QTemporaryDir dir_;
  QProcess bus_;
  QString busAddress_;
};

struct Side {
  const char* name;
  QString program;
  QString title; // a regular expression for the main window's title
};

// The shown windows of the process whose title matches.
std::vector<WId> windowsOf(qint64 pid, const QString& title) {
  QProcess search;
  search.start("xdotool", {"search", "--all", "--onlyvisible", "--pid", QString::number(pid),
                           "--name", title});
  search.waitForFinished(5000);
  std::vector<WId> out;
  for (const QByteArray& line : search.readAllStandardOutput().split('\n'))
    if (bool ok = false; !line.trimmed().isEmpty()) {
      const WId w = line.trimmed().toULongLong(&ok);
      if (ok)
        out.push_back(w);
    }
  return out;
}

bool paintedMainWindow(WId window) {
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
  if (shot.width() < 500 || shot.height() < 350)
    return false;
  const QRgb first = shot.pixel(0, 0);
  for (int y = 0; y < shot.height(); y += 2)
    for (int x = 0; x < shot.width(); x += 2)
      if (shot.pixel(x, y) != first)
        return true;
  return false;
}

// One started process of a side, its standard error read for checkpoints.
class Started {
public:
  Started(const Side& side, const Home& home, const QString& folder) : side_(side) {
    p_.setProcessEnvironment(home.Environment());
    p_.setStandardOutputFile(QProcess::nullDevice());
    p_.setReadChannel(QProcess::StandardError);
    startMs_ = nowMs();
    p_.start(side.program, {folder});
    p_.waitForStarted(10000);
  }
  ~Started() { Quit(); }

  bool Running() const { return p_.state() == QProcess::Running; }
  double SinceStart() const { return nowMs() - startMs_; }

  // Milliseconds from the start to the painted main window; nullopt when none came.
  std::optional<double> MainWindow() {
    while (Running() && SinceStart() < kGiveUpMs) {
      for (WId w : windowsOf(p_.processId(), side_.title))
        if (paintedMainWindow(w)) {
          window_ = w;
          return SinceStart();
        }
      QThread::msleep(5);
    }
    return std::nullopt;
  }

  // Milliseconds from the start to the next checkpoint of that text; nullopt when none came.
  std::optional<double> Checkpoint(const std::string& text) {
    while (SinceStart() < kGiveUpMs) {
      if (const std::optional<double> ms = Polled(text))
        return ms;
      if (!Running())
        return std::nullopt;
      p_.waitForReadyRead(20);
    }
    return std::nullopt;
  }

  // The same without waiting: the next checkpoint of that text among the
  // lines written so far; nullopt when none is there yet.
  std::optional<double> Polled(const std::string& text) {
    p_.waitForReadyRead(0);
    while (p_.canReadLine()) {
      const std::string line = p_.readLine().trimmed().toStdString();
      double ms = 0;
      char said[128] = {};
      if (std::sscanf(line.c_str(), "checkpoint %lf %127[^\n]", &ms, said) == 2 && text == said)
        return ms - startMs_;
    }
    return std::nullopt;
  }

  // The texts after the prefix of the checkpoints that begin with it, among
  // the lines written so far (the others are passed over).
  std::vector<std::string> PolledAll(const std::string& prefix) {
    std::vector<std::string> out;
    p_.waitForReadyRead(0);
    while (p_.canReadLine()) {
      const std::string line = p_.readLine().trimmed().toStdString();
      double ms = 0;
      char said[128] = {};
      if (std::sscanf(line.c_str(), "checkpoint %lf %127[^\n]", &ms, said) == 2 &&
          std::string_view(said).starts_with(prefix))
        out.push_back(said + prefix.size());
    }
    return out;
  }

  // The peak resident size of the process itself so far, in MiB.
  double PeakMiB() const { return StatusMiB("VmHWM:"); }
  // The memory of the process and every process under it (our thumbnail
  // helpers) now, in MiB: their proportional set sizes added up, so that a
  // page they share is counted once, as in a single process.
  double TreeMiB() const {
    double kb = 0;
    for (const std::string& pid : tree(std::to_string(p_.processId()))) {
      std::ifstream rollup("/proc/" + pid + "/smaps_rollup");
      for (std::string line; std::getline(rollup, line);)
        if (line.rfind("Pss:", 0) == 0)
          kb += std::stod(line.substr(4));
    }
    return kb / 1024;
  }

  WId Window() const { return window_; }

  // Keys to the main window, as xdotool types them.
  void Keys(const QStringList& keys) {
    QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(window_)});
    for (const QString& k : keys) {
      QProcess::execute("xdotool", {"key", "--clearmodifiers", k});
      QThread::msleep(100);
    }
  }

  // A click at x, y in the main window.
  void Click(int x, int y) {
    QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(window_)});
    QProcess::execute("xdotool", {"mousemove", "--window", QString::number(window_),
                                  QString::number(x), QString::number(y), "click", "1"});
    QThread::msleep(200);
  }

  // A click at x, y of the main window's own area, placed on the screen by
  // the window's geometry (xdotool's moves within a window count from its
  // frame under openbox).
  void ClickInside(int x, int y) {
    QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(window_)});
    QProcess geometry;
    geometry.start("xdotool", {"getwindowgeometry", "--shell", QString::number(window_)});
    geometry.waitForFinished(5000);
    int left = 0, top = 0;
    for (const QByteArray& line : geometry.readAllStandardOutput().split('\n')) {
      if (line.startsWith("X="))
        left = line.mid(2).toInt();
      if (line.startsWith("Y="))
        top = line.mid(2).toInt();
    }
    QProcess::execute("xdotool", {"mousemove", QString::number(left + x), QString::number(top + y),
                                  "click", "1"});
    QThread::msleep(200);
  }

  // Ctrl+Q, as a user quits, so that what a later start reads is written;
  // ended by force when it takes too long.
  void Quit() {
    if (!Running())
      return;
    if (window_ || (window_ = mainWindowId()))
      Keys({"ctrl+q"});
    if (!p_.waitForFinished(10000)) {
      p_.terminate();
      if (!p_.waitForFinished(5000)) {
        p_.kill();
        p_.waitForFinished(5000);
      }
    }
  }

private:
  // The process and its descendants, through the children of each of its threads.
  static std::vector<std::string> tree(const std::string& root) {
    std::vector<std::string> all{root};
    for (size_t i = 0; i < all.size(); ++i) {
      std::error_code ec;
      for (const auto& task : fs::directory_iterator("/proc/" + all[i] + "/task", ec)) {
        std::ifstream children(task.path() / "children");
        for (std::string child; children >> child;)
          if (std::find(all.begin(), all.end(), child) == all.end())
            all.push_back(child);
      }
    }
    return all;
  }
  double StatusMiB(const char* field) const {
    std::ifstream status("/proc/" + std::to_string(p_.processId()) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind(field, 0) == 0)
        return std::stod(line.substr(std::strlen(field))) / 1024;
    return NAN;
  }
  WId mainWindowId() {
    const std::vector<WId> w = windowsOf(p_.processId(), side_.title);
    return w.empty() ? 0 : w.front();
  }
  const Side& side_;
  QProcess p_;
  double startMs_ = 0;
  WId window_ = 0;
};

// ---- The measurements: each made once, for every row that reads it.

struct Measures {
  std::map<std::string, std::vector<double>> values; // "<side>/<measure>"
  std::string failure;
  std::string againFailure;  // the folder shown again only
  std::string searchFailure; // the search only
  double Median(const std::string& side, const std::string& what) const {
    auto it = values.find(side + "/" + what);
    return it == values.end() ? NAN : median(it->second);
  }
};

Side& ours() {
  static Side s{"ours", ourProgram(), kOurTitle};
  return s;
}
Side& gthumb() {
  static Side s{"gthumb", QStandardPaths::findExecutable("gthumb"), ""};
  return s;
}

// Goes with the run (the shared main removes the temporary folder).
fs::path workFolder() {
  static const fs::path dir = [] {
    const fs::path d = SpecialFolder::Temporary()->path() / "bench-launch";
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

const Measures& launches() {
  static const Measures m = [] {
    Measures out;
    if (gthumb().program.isEmpty()) {
      out.failure = "gthumb is not installed";
      return out;
    }
    const fs::path folder = workFolder() / kEmptyFolder;
    fs::create_directories(folder);
    gthumb().title = QString("^") + kEmptyFolder + "$";
    // One round to warm the caches, then the measured ones; the order of the
    // sides alternates.
    for (int round = 0; round <= kLaunchRounds; ++round) {
      Side* order[2] = {&ours(), &gthumb()};
      if (round % 2)
        std::swap(order[0], order[1]);
      std::map<const Side*, std::unique_ptr<Home>> homes;
      for (const char* which : {"first", "later"})
        for (Side* s : order) {
          auto& home = homes[s];
          if (!home)
            home = std::make_unique<Home>();
          if (home->Bus().isEmpty()) {
            out.failure = kNoBus;
            return out;
          }
          Started p(*s, *home, QString::fromStdString(folder.string()));
          const std::optional<double> ms = p.MainWindow();
          if (!ms) {
            out.failure = std::string(s->name) + " showed no painted main window";
            return out;
          }
          if (round > 0)
            out.values[std::string(s->name) + "/" + which].push_back(*ms);
        }
    }
    return out;
  }();
  return m;
}

// ---- The photographs, made from the mate-backgrounds pictures: 300 at
// camera sizes and several qualities, some turned by their EXIF orientation,
// each with a magenta patch over the middle ninth of its picture, which the
// captures look for; and 10,000 small ones at 640 x 480 cut from its
// photographs at their own resolution and at a half and a quarter of it.

struct PhotoSet {
  const char* cache;  // the folder under the photo cache
  const char* folder; // the folder of the photographs in it
  int count;
  bool small;
};
const PhotoSet kCameraPhotos{"photos-300-v2", kPhotoFolder, kPhotos, false};
const PhotoSet kManySmallPhotos{"photos-small-10000-v2", kSmallPhotoFolder, kSmallPhotos, true};

fs::path photoFolder(const PhotoSet& set) {
  const QString given = qEnvironmentVariable("PD_BENCH_PHOTO_CACHE");
  const fs::path cache =
      given.isEmpty() ? fs::path(PD_BENCH_PHOTO_CACHE) : fs::path(given.toStdString());
  return cache / set.cache / set.folder;
}

// Beside the folder's parent: the parent holds the folder alone (the row
// that shows the folder again goes up to it), the folder the photographs.
fs::path photosMade(const PhotoSet& set) {
  return photoFolder(set).parent_path().string() + ".made";
}

bool isMagenta(QRgb p) {
  return qRed(p) >= 190 && qGreen(p) <= 90 && qBlue(p) >= 190;
}

bool makePhotos(const PhotoSet& set, std::string& failure) {
  const fs::path dir = photoFolder(set);
  if (fs::exists(photosMade(set)))
    return true;
  std::vector<std::string> sources;
  const std::string mate = "/usr/share/backgrounds/mate/";
  const std::vector<std::string> subs =
      set.small ? std::vector<std::string>{"nature"}
                : std::vector<std::string>{"nature", "abstract", "desktop"};
  for (const std::string& sub : subs) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(mate + sub, ec))
      if (e.path().extension() == ".jpg")
        sources.push_back(e.path().string());
  }
  if (set.small && fs::exists(mate + "abstract/Elephants_5640x3172.jpg"))
    sources.push_back(mate + "abstract/Elephants_5640x3172.jpg");
  std::sort(sources.begin(), sources.end());
  if (sources.empty()) {
    failure = "the mate-backgrounds photographs are not installed";
    return false;
  }
  fs::create_directories(dir);
  std::printf("making %d photographs in %s (once)\n", set.count, dir.c_str());
  std::fflush(stdout);
  static const QSize kSizes[] = {{4000, 3000}, {4608, 3456}, {5184, 3456},
                                 {5472, 3648}, {6000, 4000}, {4032, 3024}};
  static const float kQualities[] = {0.92f, 0.8f, 0.97f, 0.85f, 0.9f, 0.75f};
  static const int kOrientations[] = {1, 1, 6, 1, 8, 1, 3, 1};
  // Small photographs are cut from the sources, each source decoded once, at
  // its own size and at a half and a quarter of it.
  std::vector<std::array<QImage, 3>> decoded(set.small ? sources.size() : 0);
  for (size_t i = 0; i < decoded.size(); ++i) {
    const QImage full = ImageReader::Open(EncodedSource::FromFile(sources[i]))
                            ->decode(0)
                            .view()
                            .convertToFormat(QImage::Format_RGB32);
    for (int scale = 0; scale < 3; ++scale)
      decoded[i][size_t(scale)] =
          scale == 0 ? full
                     : full.scaled(full.size() / (1 << scale), Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation);
  }
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    for (int i; (i = next++) < set.count && !failed;) {
      const size_t from = static_cast<size_t>(i) % sources.size();
      QImage image;
      if (set.small) {
        // One of 36 places on one of the three scales of the source: a
        // window of 640 x 480 of its pixels, as a camera took them.
        const int place = (i / int(sources.size())) % 36;
        int scale = (i / int(sources.size()) / 36) % 3;
        while (scale > 0 && (decoded[from][size_t(scale)].width() < 640 ||
                             decoded[from][size_t(scale)].height() < 480))
          --scale;
        const QImage& cut = decoded[from][size_t(scale)];
        const int x = (place / 6) * std::max(cut.width() - 640, 0) / 5;
        const int y = (place % 6) * std::max(cut.height() - 480, 0) / 5;
        image = cut.copy(QRect(x, y, 640, 480));
      } else {
        const PixelBuffer px = ImageReader::Open(EncodedSource::FromFile(sources[from]))->decode(0);
        image = px.view()
                    .scaled(kSizes[i % std::size(kSizes)], Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_RGB32);
        QPainter paint(&image);
        paint.fillRect(
            QRect(image.width() / 3, image.height() / 3, image.width() / 3, image.height() / 3),
            QColor(255, 0, 255));
      }
      PropertyValue p = PropertyValue::MakeDict();
      p.set(ImagePropertyKeys::LossyCompressionQuality,
            PropertyValue::Float32(set.small ? 0.9f : kQualities[i % std::size(kQualities)]));
      if (const int o = kOrientations[i % std::size(kOrientations)]; o != 1 && !set.small)
        p.set(ImagePropertyKeys::Orientation, PropertyValue::Int32(o));
      auto writer = ImageWriter::Create("public.jpeg", 1);
      writer->addImage(PixelBuffer::FromQImage(image), p);
      std::string bytes;
      if (!writer->finalize(bytes)) {
        failed = true;
        return;
      }
      char name[32];
      std::snprintf(name, sizeof name, set.small ? "P_%05d.jpg" : "IMG_%04d.jpg", i + 1);
      std::ofstream(dir / name, std::ios::binary) << bytes;
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::max(2u, std::thread::hardware_concurrency() / 2); ++t)
    threads.emplace_back(work);
  for (std::thread& t : threads)
    t.join();
  if (failed) {
    failure = "a photograph could not be made";
    return false;
  }
  std::ofstream(photosMade(set)) << set.count << "\n";
  return true;
}

// Captures of a main window one after another: per capture, its time and
// how many magenta pixels each of its lines holds.
class Captures {
public:
  void Take(const Started& p) {
    const QPixmap grabbed = QGuiApplication::primaryScreen()->grabWindow(p.Window());
    // The time of the grab, not of the counting after it.
    const double at = p.SinceStart();
    const QImage shot = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<int> lines(size_t(std::max(shot.height(), 0)), 0);
    for (int y = 0; y < shot.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
      for (int x = 0; x < shot.width(); ++x)
        lines[size_t(y)] += isMagenta(row[x]) ? 1 : 0;
    }
    shots_.push_back({at, std::move(lines)});
  }
  // The time of the first capture with a thumbnail in the first row of
  // cells: the topmost band of magenta lines of the last capture.
  std::optional<double> FirstInFirstRow() const {
    constexpr int kLeast = 4; // pixels of a line, against stray ones
    if (shots_.empty())
      return std::nullopt;
    const std::vector<int>& last = shots_.back().second;
    size_t top = 0;
    while (top < last.size() && last[top] < kLeast)
      ++top;
    if (top == last.size())
      return std::nullopt;
    size_t bottom = top;
    while (bottom + 1 < last.size() && last[bottom + 1] >= kLeast)
      ++bottom;
    for (const auto& [ms, lines] : shots_)
      for (size_t y = top; y <= bottom && y < lines.size(); ++y)
        if (lines[y] >= kLeast)
          return ms;
    return std::nullopt;
  }

private:
  std::vector<std::pair<double, std::vector<int>>> shots_;
};

// The files in gthumb's thumbnail folder.
int thumbnailFiles(const fs::path& thumbnails) {
  int n = 0;
  std::error_code ec;
  for (const char* size : {"normal", "large", "x-large", "xx-large"})
    for (const auto& e : fs::directory_iterator(thumbnails / size, ec))
      if (e.path().extension() == ".png" && e.path().filename().string()[0] != '.')
        ++n;
  return n;
}

// What the captures and the thumbnail count saw of one start on a folder of
// photographs.
struct PassSeen {
  std::optional<double> window, first, all;
  double peak = NAN, resident = NAN; // the process tree's memory, sampled
  std::string failure;
};

// From the painted main window on, captures (when asked) until every
// thumbnail is made, then for a second more, so that the last redraw reaches
// the screen and the sizes settle.
PassSeen watchPass(Started& p, const Side& side, const Home& home, int count, double giveUpMs,
                   bool capture) {
  PassSeen seen;
  const bool isOurs = &side == &ours();
  if (!(seen.window = p.MainWindow())) {
    seen.failure = std::string(side.name) + " showed no painted main window";
    return seen;
  }
  Captures shots;
  double peak = 0;
  // The pass that counts is the one that ends once the folder given is
  // opened (a build that showed the last place shown first ended that pass
  // before).
  const char* const kOurs[] = {"Open file 1 of 1", "Thumbnails made"};
  size_t stage = 0;
  while (p.Running() && p.SinceStart() < giveUpMs) {
    peak = std::max(peak, p.TreeMiB());
    if (capture)
      shots.Take(p);
    if (isOurs) {
      while (stage < std::size(kOurs))
        if (const std::optional<double> at = p.Polled(kOurs[stage]);
            at && ++stage == std::size(kOurs))
          seen.all = at;
        else if (!at)
          break;
    } else if (thumbnailFiles(home.Thumbnails()) >= count)
      seen.all = p.SinceStart();
    if (seen.all)
      break;
    if (!capture)
      QThread::msleep(50);
  }
  if (!seen.all) {
    seen.failure = std::string(side.name) + " made no thumbnail of every photograph";
    return seen;
  }
  seen.peak = std::max(peak, p.TreeMiB());
  for (const double end = p.SinceStart() + 1000; p.SinceStart() < end;)
    if (capture)
      shots.Take(p);
    else
      QThread::msleep(50);
  seen.resident = p.TreeMiB();
  if (capture && !(seen.first = shots.FirstInFirstRow()))
    seen.failure = std::string(side.name) + " showed no thumbnail in its first row of cells";
  return seen;
}

const Measures& folders() {
  static const Measures m = [] {
    Measures out;
    if (gthumb().program.isEmpty()) {
      out.failure = "gthumb is not installed";
      return out;
    }
    if (!makePhotos(kCameraPhotos, out.failure))
      return out;
    const QString folder = QString::fromStdString(photoFolder(kCameraPhotos).string());
    gthumb().title = QString("^") + kPhotoFolder + "$";
    auto put = [&](const Side& s, const char* what, double v) {
      out.values[std::string(s.name) + "/" + what].push_back(v);
    };
    for (int round = 0; round <= kFolderRounds; ++round) {
      // Round 0 warms the caches: every file is read once by each side.
      const bool kept = round > 0;
      for (int turn = 0; turn < 2; ++turn) {
        const bool oursNow = (turn == 0) == (round % 2 == 0);
        Side& side = oursNow ? ours() : gthumb();
        Home home;
        if (home.Bus().isEmpty()) {
          out.failure = kNoBus;
          return out;
        }
        Started p(side, home, folder);
        const PassSeen seen = watchPass(p, side, home, kPhotos, kGiveUpMs, true);
        if (!seen.failure.empty()) {
          out.failure = seen.failure;
          return out;
        }
        if (kept) {
          put(side, "window", *seen.window);
          put(side, "first", *seen.first);
          put(side, "all", *seen.all);
          put(side, "peak", seen.peak);
        }
        // Ours: up to the parent, which holds only the folder, then back
        // into it, from the keyboard once a click in the icon view has given
        // it the focus.
        if (!oursNow || !out.againFailure.empty())
          continue;
        p.Click(700, 560);
        p.Keys({"ctrl+Up"});
        if (!p.Checkpoint("Thumbnails made")) {
          out.againFailure = "ours did not show the parent folder";
          continue;
        }
        p.Keys({"Right"});
        const double back = p.SinceStart();
        p.Keys({"ctrl+Down"});
        const std::optional<double> again = p.Checkpoint("First thumbnail painted");
        const std::optional<double> againAll = again ? p.Checkpoint("Thumbnails made") : again;
        if (!againAll) {
          out.againFailure = "ours did not show the folder again";
          continue;
        }
        if (kept) {
          put(ours(), "again first", *again - back);
          put(ours(), "again all", *againAll - back);
        }
      }
    }
    return out;
  }();
  return m;
}

// The text typed into our search field key by key, then taken back: each key
// changes which names match.
const char* const kSearchKeys[] = {"1",         "2",         "3",         "4",
                                   "BackSpace", "BackSpace", "BackSpace", "BackSpace"};
// A quick typist's pace: at most one key in this time.
constexpr double kKeyPaceMs = 150, kKeyGiveUpMs = 5000;
// The search field of a fresh home's main window, from its bottom right
// corner; the bar that holds it and the information line under it, from the
// bottom (the field's caret blinks).
constexpr int kFieldFromRight = 84, kFieldFromBottom = 59, kBarFromBottom = 80;

// The main window above the bar under the browser: what shows a search's answer.
QImage answerArea(const Started& p, QSize window) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(p.Window(), 0, 0, window.width(), std::max(window.height() - kBarFromBottom, 1))
      .toImage();
}

struct SearchSeen {
  std::vector<double> keys; // each key's answer, in milliseconds
  std::string failure;
};

// Types the keys into our search field, once its pass is over: each key's
// answer is the first capture after it whose answer area differs from the
// one before it, timed from just before the key is sent (by XTEST, from this
// process). The next key goes
// once the answer is seen, and never sooner than the pace allows. The
// program reports each change of the selection with the count selected:
// one for each key, counting what the text typed by then matches.
SearchSeen typeSearch(Started& p, const std::vector<std::string>& names) {
  SearchSeen seen;
  const QSize window = QGuiApplication::primaryScreen()->grabWindow(p.Window()).size();
  p.ClickInside(window.width() - kFieldFromRight, window.height() - kFieldFromBottom);
  p.PolledAll("");
  std::string text;
  std::vector<int> expected;
  double lastKey = -kKeyPaceMs;
  for (const char* key : kSearchKeys) {
    if (std::string_view(key) == "BackSpace")
      text.pop_back();
    else
      text += key;
    expected.push_back(
        text.empty() ? 0 : int(std::count_if(names.begin(), names.end(), [&](const std::string& n) {
          return n.find(text) != n.npos;
        })));
    while (p.SinceStart() < lastKey + kKeyPaceMs)
      QThread::msleep(1);
    const QImage before = answerArea(p, window);
    const double sent = lastKey = p.SinceStart();
    if (!FakeKeys::Type(key)) {
      seen.failure = "the key " + std::string(key) + " could not be sent (XTEST)";
      return seen;
    }
    std::optional<double> answered;
    while (!answered && p.SinceStart() < sent + kKeyGiveUpMs) {
      // The time once the capture is taken, before it is compared.
      const QImage now = answerArea(p, window);
      const double at = p.SinceStart();
      if (now != before)
        answered = at - sent;
    }
    if (!answered) {
      seen.failure = "ours showed no answer to the key " + std::string(key) + " within " +
                     std::to_string(int(kKeyGiveUpMs)) + " ms";
      return seen;
    }
    seen.keys.push_back(*answered);
  }
  std::vector<int> reported;
  for (const double end = p.SinceStart() + 1000; p.SinceStart() < end; QThread::msleep(50))
    for (const std::string& count : p.PolledAll("Selection changed to "))
      reported.push_back(std::atoi(count.c_str()));
  if (reported != expected) {
    std::string said, wanted;
    for (int n : reported)
      said += " " + std::to_string(n);
    for (int n : expected)
      wanted += " " + std::to_string(n);
    seen.failure = "ours reported the selection changes" + said + " for the keys' matches" + wanted;
  }
  return seen;
}

// One start of each side on the 10,000 small photographs, the caches warm.
const Measures& manyPhotos() {
  static const Measures m = [] {
    Measures out;
    if (gthumb().program.isEmpty()) {
      out.failure = "gthumb is not installed";
      return out;
    }
    if (!makePhotos(kManySmallPhotos, out.failure))
      return out;
    const QString folder = QString::fromStdString(photoFolder(kManySmallPhotos).string());
    gthumb().title = QString("^") + kSmallPhotoFolder + "$";
    // Every file is read once before either side starts.
    for (const auto& e : fs::directory_iterator(photoFolder(kManySmallPhotos))) {
      std::ifstream in(e.path(), std::ios::binary);
      std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(photoFolder(kManySmallPhotos)))
      names.push_back(e.path().filename().string());
    for (Side* side : {&ours(), &gthumb()}) {
      Home home;
      if (home.Bus().isEmpty()) {
        out.failure = kNoBus;
        return out;
      }
      Started p(*side, home, folder);
      const PassSeen seen = watchPass(p, *side, home, kSmallPhotos, kManyGiveUpMs, false);
      if (!seen.failure.empty()) {
        out.failure = seen.failure;
        return out;
      }
      out.values[std::string(side->name) + "/all"].push_back(*seen.all);
      out.values[std::string(side->name) + "/resident"].push_back(seen.resident);
      if (side != &ours())
        continue;
      const SearchSeen typed = typeSearch(p, names);
      out.searchFailure = typed.failure;
      if (typed.failure.empty()) {
        out.values["ours/search worst"].push_back(
            *std::max_element(typed.keys.begin(), typed.keys.end()));
        out.values["ours/search keys"] = typed.keys;
      }
    }
    return out;
  }();
  return m;
}

// A benchmark whose time is the median of one measure (manual time, one
// iteration), with the peak size as a counter.
void measured(benchmark::State& state, const Measures& (*which)(), const char* side,
              const char* what) {
  const Measures& m = which();
  const std::string& failure = !m.failure.empty()                             ? m.failure
                               : std::string_view(what).starts_with("again")  ? m.againFailure
                               : std::string_view(what).starts_with("search") ? m.searchFailure
                                                                              : m.failure;
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    for (auto _ : state)
      state.SetIterationTime(0);
    return;
  }
  const double ms = m.Median(side, what);
  for (auto _ : state)
    state.SetIterationTime(ms / 1e3);
  if (const double peak = m.Median(side, "peak"); !std::isnan(peak))
    state.counters["peak_MiB"] = peak;
  if (const double resident = m.Median(side, "resident"); !std::isnan(resident))
    state.counters["rss_MiB"] = resident;
  if (std::string_view(what) == "search worst") {
    state.counters["worst_key_ms"] = ms;
    state.counters["median_key_ms"] = m.Median(side, "search keys");
  }
  state.counters["runs"] =
      static_cast<double>(m.values.count(std::string(side) + "/" + what)
                              ? m.values.at(std::string(side) + "/" + what).size()
                              : 0);
}

void add(const std::string& name, const Measures& (*which)(), const char* side, const char* what) {
  benchmark::RegisterBenchmark(name.c_str(),
                               [=](benchmark::State& s) { measured(s, which, side, what); })
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1);
}

// Both sides' benchmarks of one measure and the row of their ratio.
void addPeerRow(const std::string& row, const Measures& (*which)(), const char* what, double limit,
                const std::string& note) {
  add("ours/" + row, which, "ours", what);
  add("gthumb/" + row, which, "gthumb", what);
  BenchReport::AddPeerRow(row, "ours/" + row, "gthumb/" + row, "gthumb", limit, note);
}

const bool registered = [] {
  for (const char* which : {"first", "later"})
    addPeerRow(std::string("start to the painted main window on an empty folder, ") + which +
                   " starts (median of 5)",
               launches, which, 0.5,
               std::string(which) == "first"
                   ? "each start in a fresh private home; a window of the process with its "
                     "title, 500 x 350 or larger, no longer one colour"
                   : "the home of the first start, after a quit with Ctrl+Q");
  const std::string photos = "start on 300 camera-sized JPEGs (median of 3): ";
  addPeerRow(photos + "the painted main window", folders, "window", 0.5,
             "as on the empty folder: a window of the process with its title, 500 x 350 or "
             "larger, no longer one colour");
  const std::string first = photos + "first thumbnail on screen";
  addPeerRow(first, folders, "first", 1.0,
             "both: the first capture of the main window with a photograph's magenta patch in "
             "the first row of cells");
  const std::string all = photos + "every thumbnail made";
  BenchReport::AddOwnRatio(photos + "first thumbnail on screen, of every thumbnail made",
                           "ours/" + first, "ours/" + all, 0.3,
                           "ours: the first on screen, from a capture, over the end of the pass");
  addPeerRow(all, folders, "all", 0.4,
             "ours: its checkpoint at the end of the pass; gthumb: its 300th file in "
             "~/.cache/thumbnails");
  BenchReport::AddPeerValueRow(photos + "peak memory", "ours/" + all, "gthumb/" + all, "gthumb",
                               "peak_MiB", "MiB", 1.0,
                               "the process and those under it (our thumbnail helpers): their "
                               "proportional set sizes added up, the most sampled during the pass");
  const std::string many = "start on 10,000 small JPEGs cut from photographs (640 x 480, once): ";
  const std::string manyAll = many + "every thumbnail made";
  addPeerRow(manyAll, manyPhotos, "all", 0,
             "for the record; ours: its checkpoint, gthumb: its 10,000th file in "
             "~/.cache/thumbnails");
  BenchReport::AddPeerValueRow(many + "memory once every thumbnail is made", "ours/" + manyAll,
                               "gthumb/" + manyAll, "gthumb", "rss_MiB", "MiB", 1.0,
                               "the process and those under it (our thumbnail helpers while they "
                               "live): their proportional set sizes added up, a second after the "
                               "last thumbnail is made");
  const std::string search =
      "search on 10,000 small JPEGs once every thumbnail is made: the slowest of 8 keys";
  add("ours/" + search, manyPhotos, "ours", "search worst");
  BenchReport::AddValueRow(
      search, "ours/" + search, "worst_key_ms", "ms", 100,
      "\"1234\" typed into the search field (XTEST) and taken back, a key every 150 ms at "
      "most; each key from just before it is sent to the first capture of the window above "
      "the search field's bar that differs; each key changed the selection once, to the count "
      "its text matches (gthumb has no search that selects within the folder shown)");
  const std::string again = "the 300 JPEGs shown again after leaving their folder: ";
  add("ours/" + again + "first thumbnail", folders, "ours", "again first");
  BenchReport::AddRecord(again + "first thumbnail", "ours/" + again + "first thumbnail",
                         "from Ctrl+Down in the parent folder; nothing is kept between passes");
  add("ours/" + again + "every thumbnail", folders, "ours", "again all");
  BenchReport::AddRecord(again + "every thumbnail", "ours/" + again + "every thumbnail",
                         "from Ctrl+Down in the parent folder");
  return true;
}();

} // namespace
