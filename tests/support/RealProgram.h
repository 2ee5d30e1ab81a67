// The real program started by an on-screen test (an X server with openbox,
// xvfb-run-test.sh --wm) in a private home: its checkpoints read as it prints
// them (PD_CHECKPOINT_TIMES), its windows found through the window manager's
// list by title and owner, keys and text typed by xdotool, files handed over
// by a second start and dropped from another program, and what the screen
// shows read back from the X server. The including target defines
// PD_PROGRAM (and PD_DRAG_SOURCE for drops). GUI thread only.
#pragma once

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <time.h>
#include <vector>

#include "tests/support/MeanDifference.h"
#include "tests/support/OutsideDrag.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/ScreenReading.h"
#include "tests/support/ServerPointer.h"
#include "tests/support/Typing.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/CaseScreenshot.h"

constexpr int kWait = 30000;
// Export's preview canvas.
constexpr int kPreviewWidth = 452, kPreviewHeight = 544;

const QColor kAutumn(0x20, 0xa0, 0x40);
const QColor kHarbour(0xe0, 0x20, 0xc0);
const QColor kSea(0x20, 0x40, 0xe0);
const QColor kPicture(0xf0, 0xc0, 0x10);

inline QString run(const QString& program, const QStringList& arguments) {
  return ScreenReading::Run(program, arguments);
}

// The X server's client windows the window manager lists.
inline QList<WId> managedWindows() {
  const QString out = run("xprop", {"-root", "_NET_CLIENT_LIST"});
  QList<WId> ids;
  const qsizetype hash = out.indexOf('#');
  if (hash < 0)
    return ids;
  for (const QString& id : out.mid(hash + 1).split(',', Qt::SkipEmptyParts))
    ids << id.trimmed().toULongLong(nullptr, 16);
  return ids;
}

inline QString title(WId window) {
  return run("xdotool", {"getwindowname", QString::number(window)});
}

inline qint64 ownerOf(WId window) {
  const QString out = run("xprop", {"-id", QString::number(window), "_NET_WM_PID"});
  const qsizetype equals = out.indexOf('=');
  return equals < 0 ? -1 : out.mid(equals + 1).trimmed().toLongLong();
}

// The window's inside on the screen, as the X server places it.
inline QRect geometry(WId window) {
  const QString out = run("xwininfo", {"-id", QString::number(window)});
  auto field = [&](const QString& name) {
    for (const QString& line : out.split('\n'))
      if (line.trimmed().startsWith(name + ":"))
        return line.section(':', 1).trimmed().toInt();
    return 0;
  };
  return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
               field("Height"));
}

using ServerPointer::click;
using ServerPointer::pointer;
using ServerPointer::wheelDown;

// The two pictures brought to one small size, their mean difference per channel.
inline double apart(const QImage& a, const QImage& b) {
  const QSize small(64, 48);
  return MeanDifference(a.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32),
                        b.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32));
}

inline QImage onScreen(const QRect& r) {
  return ScreenReading::OnScreen(r);
}

inline bool near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
             std::abs(a.blue() - b.blue()) <
         40;
}

// The mean colour of a picture file; invalid when it cannot be read.
inline QColor meanColour(const QString& file) {
  const QImage image = QImage(file).convertToFormat(QImage::Format_RGB32);
  if (image.isNull())
    return QColor();
  qint64 r = 0, g = 0, b = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      r += qRed(p);
      g += qGreen(p);
      b += qBlue(p);
    }
  const qint64 n = qint64(image.width()) * image.height();
  return QColor(int(r / n), int(g / n), int(b / n));
}

// Puts the keysym on a keycode that has none, for good: xdotool types a
// character the keyboard lacks by mapping a spare key for a moment, and a
// program that reads the map after it was put back sees another key.
inline bool giveKeyboard(xcb_keysym_t keysym) {
  xcb_connection_t* c = WindowSystem::detail::connection();
  if (!c)
    return false;
  const xcb_setup_t* setup = xcb_get_setup(c);
  const uint8_t first = setup->min_keycode, count = uint8_t(setup->max_keycode - first + 1);
  const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, WindowSystem::detail::FreeReply> map(
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, first, count), nullptr));
  if (!map)
    return false;
  const int perKey = map->keysyms_per_keycode;
  const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(map.get());
  for (int key = count - 1; key >= 0; --key) {
    const xcb_keysym_t* row = keysyms + key * perKey;
    if (std::all_of(row, row + perKey, [](xcb_keysym_t k) { return k == 0; })) {
      std::vector<xcb_keysym_t> mapped(size_t(perKey), 0);
      mapped[0] = keysym;
      const std::unique_ptr<xcb_generic_error_t, WindowSystem::detail::FreeReply> error(
          xcb_request_check(c, xcb_change_keyboard_mapping_checked(
                                   c, 1, uint8_t(first + key), uint8_t(perKey), mapped.data())));
      return !error;
    }
  }
  return false;
}

// The helper processes the program runs (each names its parent).
inline std::vector<pid_t> helpersOf(qint64 program) {
  std::vector<pid_t> found;
  const QString parent = QString("--parent=%1").arg(program);
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
    bool number = false;
    const pid_t pid = entry.toInt(&number);
    if (!number)
      continue;
    QFile cmdline("/proc/" + entry + "/cmdline");
    if (cmdline.open(QIODevice::ReadOnly) &&
        cmdline.readAll().split('\0').contains(parent.toUtf8()))
      found.push_back(pid);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The clock the program's checkpoints tell, in ms.
inline double monotonicMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A quit that waits for no read ends the program well short of the read's
// own limit (30 s): within a second on an idle machine, seconds on a loaded
// one, and the sanitized program's end checks its whole heap for leaks first.
constexpr qint64 kQuitsWithin = 8000;

template <typename Condition> bool eventually(Condition c, int ms = kWait) {
  return QTest::qWaitFor(c, ms);
}

// The program's shown windows whose properties, as xprop lists them, hold the text.
inline QList<WId> shownWindows(qint64 program, const QString& property, const QString& text) {
  QList<WId> found;
  for (const QString& id : run("xdotool", {"search", "--all", "--onlyvisible", "--pid",
                                           QString::number(program), "--name", ""})
                               .split('\n', Qt::SkipEmptyParts))
    if (run("xprop", {"-id", id, property}).contains(text))
      found << id.toULongLong();
  return found;
}

// Whether every pixel of the picture is light, as the effect panel's rows are.
// Whether every pixel of the picture is light, as the effect panel's rows are.
inline bool light(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x)
      if (qGray(rgb.pixel(x, y)) < 230)
        return false;
  return !rgb.isNull();
}

// The window manager's active window.
inline WId activeWindow() {
  const QString out = run("xprop", {"-root", "_NET_ACTIVE_WINDOW"});
  const qsizetype hash = out.indexOf('#');
  return hash < 0 ? 0 : out.mid(hash + 1).trimmed().toULongLong(nullptr, 16);
}

class RealProgram : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    env_ = PrivateHome(home_.path());
  }

  void TearDown() override {
    // The screen as the case left it, for review.
    SaveCaseScreenshot("program-");
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished(kWait);
    }
    drags_.clear();
  }

  QString path(const QString& relative) const { return home_.path() + "/" + relative; }

  // Ends the program, so that the case can start it again: what it still had
  // to say goes with it, and so do the drags' sources.
  void stop() {
    program_.kill();
    program_.waitForFinished(kWait);
    program_.readAllStandardError();
    said_.clear();
    drags_.clear();
  }

  // A photo of one colour in the user's Pictures folder.
  QString photo(const QString& name, QColor colour) {
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(colour);
    const QString file = path("Pictures/" + name);
    EXPECT_TRUE(image.save(file, nullptr, 95));
    return file;
  }

  // A picture of one colour, for a drop that opens it as a new photo.
  QString picture() {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(kPicture);
    const QString file = path("picture.png");
    EXPECT_TRUE(image.save(file));
    return file;
  }

  // A photo of a ramp from one colour to another, across and down.
  QString ramp(const QString& name, QColor from, QColor to) {
    QImage image(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const double f = (x + y) / double(image.width() + image.height());
        image.setPixel(x, y,
                       qRgb(int(from.red() + f * (to.red() - from.red())),
                            int(from.green() + f * (to.green() - from.green())),
                            int(from.blue() + f * (to.blue() - from.blue()))));
      }
    const QString file = path("Pictures/" + name);
    EXPECT_TRUE(image.save(file, nullptr, 95));
    return file;
  }

  // An EPS file of one colour, written as PostScript text.
  QString eps(const QString& name, QColor colour) {
    const QString file = path("Pictures/" + name);
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QString("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 400 300\n%%EndComments\n"
                      "%1 %2 %3 setrgbcolor 0 0 400 300 rectfill\nshowpage\n%%EOF\n")
                  .arg(colour.redF())
                  .arg(colour.greenF())
                  .arg(colour.blueF())
                  .toLatin1());
    return file;
  }

  // Starts the program with the files and waits for its main window: shown
  // in the editor with the first file, in the browser without one (or when
  // the files are folders), or for the checkpoint given.
  void start(const QStringList& files, bool folders = false, const QString& readyAt = {}) {
    program_.setProcessEnvironment(env_);
    program_.setProcessChannelMode(QProcess::SeparateChannels);
    program_.start(QStringLiteral(PD_PROGRAM), files);
    ASSERT_TRUE(program_.waitForStarted(kWait));
    const QString ready = !readyAt.isEmpty()           ? readyAt
                          : files.isEmpty() || folders ? "Main window painted"
                                                       : "Photo shown in the editor";
    ASSERT_TRUE(eventually([&] { return checkpoints(ready) >= 1; })) << said_.toStdString();
    // Once start-up is over the opening screen is gone and nothing of the
    // start undoes what the case does next.
    ASSERT_TRUE(eventually([&] { return checkpoints("Start-up finished") >= 1; }))
        << said_.toStdString();
    ASSERT_TRUE(eventually([&] { return !windows("Plumora Duvida").isEmpty(); }));
    main_ = windows("Plumora Duvida").front();
  }

  // How many checkpoints of this text the program has printed.
  int checkpoints(const QString& text) {
    said_ += QString::fromUtf8(program_.readAllStandardError());
    return static_cast<int>(said_.count(" " + text + "\n"));
  }

  // When the program printed the first checkpoint of this text, on its
  // clock (CLOCK_MONOTONIC, in ms); -1 when it has not.
  double checkpointTime(const QString& text) {
    checkpoints(QString());
    for (const QString& line : said_.split('\n'))
      if (line.startsWith("checkpoint ") && line.endsWith(" " + text))
        return line.section(' ', 1, 1).toDouble();
    return -1;
  }

  // A second start of the program with the files; true when it handed them over.
  bool handOver(const QStringList& files) {
    QProcess second;
    second.setProcessEnvironment(env_);
    second.start(QStringLiteral(PD_PROGRAM), files);
    return second.waitForFinished(kWait) && second.exitStatus() == QProcess::NormalExit &&
           second.exitCode() == 0;
  }

  // The program's managed windows whose title begins with the text.
  QList<WId> windows(const QString& text) {
    QList<WId> found;
    for (WId w : managedWindows())
      if (ownerOf(w) == program_.processId() && title(w).startsWith(text))
        found << w;
    return found;
  }
  // The program's managed windows, by title and place, for a failure's message.
  std::string windowsShown() {
    std::string out;
    for (WId w : managedWindows())
      if (ownerOf(w) == program_.processId()) {
        const QRect r = geometry(w);
        out += "\"" + title(w).toStdString() + "\" at " + std::to_string(r.x()) + "," +
               std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height()) + "\n";
      }
    return out;
  }
  int windowCount() {
    int n = 0;
    for (WId w : managedWindows())
      n += ownerOf(w) == program_.processId();
    return n;
  }

  QPoint middle() { return geometry(main_).center(); }

  // The Export window, once it is open, moved up to the top of the screen
  // (so that the main window's styles bar and layout chooser show below it)
  // or down (so that the main window's toolbar shows above it).
  WId openExport(bool up) {
    if (!keys(main_, "ctrl+shift+e") || !eventually([&] { return !windows("Export").isEmpty(); }))
      return 0;
    const WId w = windows("Export").front();
    const int top = up ? 0 : 280;
    QProcess::execute("xdotool",
                      {"windowmove", "--sync", QString::number(w), "x", QString::number(top)});
    return eventually([&] { return std::abs(geometry(w).top() - top) < 40; }) ? w : 0;
  }
  // What Export's preview canvas shows on the screen, the window brought to
  // the front first.
  QImage exportPreview(WId exportWindow) {
    QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(exportWindow)});
    WindowSystem::Sync();
    const QRect inside = geometry(exportWindow);
    return onScreen(QRect(inside.topLeft(), QSize(kPreviewWidth, kPreviewHeight)));
  }
  // The part of the canvas where a picture of the size is placed.
  static QImage placed(const QImage& canvas, QSize picture) {
    double s = double(kPreviewWidth - 40) / picture.width();
    if (kPreviewHeight - 40 < picture.height() * s)
      s = double(kPreviewHeight - 40) / picture.height();
    const int w = int(picture.width() * s), h = int(picture.height() * s);
    // The canvas stands one pixel left of the window's inside.
    return canvas.copy((kPreviewWidth + 1 - w) / 2 - 1, (kPreviewHeight - h) / 2, w, h);
  }
  // Save in Export, the file named in Save As; the written file's path.
  QString saveExportAs(WId exportWindow, const QString& name) {
    if (!keys(exportWindow, "Return") || !eventually([&] { return !windows("Save As").isEmpty(); }))
      return QString();
    const WId saveAs = windows("Save As").front();
    if (!keys(saveAs, "ctrl+a") || !type(saveAs, name) || !keys(saveAs, "Return"))
      return QString();
    const QString written = path("Pictures/" + name);
    eventually([&] { return windows("Export").isEmpty() && QFile::exists(written); });
    return written;
  }

  // The program's one managed window besides the main window; 0 while there
  // is not exactly one.
  WId other() {
    QList<WId> found;
    for (WId w : managedWindows())
      if (w != main_ && ownerOf(w) == program_.processId())
        found << w;
    return found.size() == 1 ? found.front() : 0;
  }

  // Whether the editor's preview, in the middle of the main window, shows the colour.
  bool shows(QColor colour) {
    const QImage patch = onScreen(QRect(middle() - QPoint(20, 20), QSize(40, 40)));
    if (patch.isNull())
      return false;
    for (int y = 0; y < patch.height(); y += 4)
      for (int x = 0; x < patch.width(); x += 4)
        if (!near(patch.pixelColor(x, y), colour))
          return false;
    return true;
  }

  // How many of every other pixel of the rectangle of the screen are near the colour.
  static int pixelsNear(QColor colour, const QRect& on) {
    const QImage seen = onScreen(on);
    int n = 0;
    for (int y = 0; y < seen.height(); y += 2)
      for (int x = 0; x < seen.width(); x += 2)
        n += near(seen.pixelColor(x, y), colour);
    return n;
  }

  bool type(WId window, const QString& text) { return Typing::Text(window, text); }
  bool keys(WId window, const QString& combination) { return Typing::Keys(window, combination); }

  // View > Advanced Options in the editor, once the effect panel has slid
  // in: its Auto Contrast row, 161 below the window's top, light.
  bool advancedOptions() {
    // View, once its menu is open: past Show Colors, Before & After and
    // Picture Full Screen to Advanced Options.
    if (!keys(main_, "alt+v") || !eventually([&] {
          return !shownWindows(program_.processId(), "_NET_WM_WINDOW_TYPE", "_POPUP_MENU")
                      .isEmpty();
        }))
      return false;
    if (QProcess::execute("xdotool", {"key", "--delay", "100", "Down", "Down", "Down", "Return"}))
      return false;
    const QPoint autoContrast = geometry(main_).topLeft() + QPoint(710, 161);
    return eventually(
        [&] { return light(onScreen(QRect(autoContrast - QPoint(30, 6), QSize(60, 12)))); });
  }

  // Keys typed to one of the program's windows (a question), then the wait
  // until the manager no longer lists it.
  bool answer(WId window, const QString& combination) {
    return keys(window, combination) &&
           eventually([&] { return !managedWindows().contains(window); });
  }

  // A drop from another program at the point; its source stays for the case.
  int drop(const QStringList& sourceArguments, QPoint at, bool expectTaken = true) {
    drags_.push_back(std::make_unique<OutsideDrag>(sourceArguments));
    const int action = drags_.back()->DropAt(at, expectTaken);
    EXPECT_GE(action, 0) << drags_.back()->Failure().toStdString();
    return action;
  }

  // The program's end once it was asked to quit: normal, with status 0, and
  // no helper of it left; given within, no later than that many ms after
  // sent (by monotonicMs).
  void expectCleanEnd(const std::vector<pid_t>& helpers, double sent = 0, qint64 within = 0,
                      const char* waited = "the quit waited") {
    ASSERT_TRUE(program_.waitForFinished(kWait)) << said_.toStdString();
    if (within > 0) {
      EXPECT_LT(monotonicMs() - sent, within) << waited << "\n" << said_.toStdString();
    }
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0) << said_.toStdString();
    for (pid_t helper : helpers)
      EXPECT_TRUE(
          eventually([helper] { return !QFile::exists(QString("/proc/%1").arg(helper)); }, 2000))
          << "helper " << helper << " outlives the program";
  }

  // The middle of the browser's cell of the file at index (in name order) of
  // a folder with no more than a row of them, in the main window's inside.
  static QPoint cell(int index) { return QPoint(296 + 168 * index, 159); }
  // Whether that cell shows a thumbnail of the colour.
  bool cellShows(int index, QColor colour) {
    const QRect at(geometry(main_).topLeft() + cell(index) - QPoint(30, 20), QSize(60, 40));
    return pixelsNear(colour, at) > 500;
  }

  // How many messages the program has shown that name the text.
  int messagesNaming(const QString& name) {
    checkpoints(QString());
    int n = 0;
    for (const QString& line : said_.split('\n'))
      n += line.contains(" Message shown: ") && line.contains(name);
    return n;
  }
  QString lastMessage() {
    checkpoints(QString());
    QString last;
    for (const QString& line : said_.split('\n'))
      if (line.contains(" Message shown: "))
        last = line.mid(line.indexOf(" Message shown: ") + 16);
    return last;
  }

  bool alive() { return program_.state() == QProcess::Running; }

  // Answers the message the program shows now (its button, by Return), once
  // the manager has made it the active window.
  void dismissMessage() {
    ASSERT_TRUE(eventually([&] { return windowCount() >= 2 && activeWindow() != main_; }));
    const int shown = windowCount();
    ASSERT_TRUE(keys(activeWindow(), "Return"));
    ASSERT_TRUE(eventually([&] { return windowCount() == shown - 1; }));
  }

  // A new photo of one colour in the editor, never saved: a picture dropped on the preview.
  void unsavedPhoto() {
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(kPicture);
    const QString file = path("picture.png");
    ASSERT_TRUE(picture.save(file));
    const int shown = checkpoints("Photo shown in the editor");
    EXPECT_NE(drop({"--picture", file}, middle()), 0);
    ASSERT_TRUE(eventually([&] { return checkpoints("Photo shown in the editor") > shown; }));
    ASSERT_TRUE(eventually([&] { return shows(kPicture); }));
  }

  QTemporaryDir home_;
  QProcessEnvironment env_;
  QProcess program_;
  QString said_;
  WId main_ = 0;
  std::vector<std::unique_ptr<OutsideDrag>> drags_;
};

#ifdef PD_MAKE_ODD_IMAGES
class DamagedFiles : public RealProgram {
protected:
  void SetUp() override {
    RealProgram::SetUp();
    ASSERT_EQ(QProcess::execute(QStringLiteral(PD_MAKE_ODD_IMAGES), {path("odd"), "--small"}), 0);
    // A helper's test hook crashes it on a file named so, whatever its heap holds.
    env_.insert("PD_THUMBNAILER_TEST_FAULTS", "1");
  }

  // A file of the odd images, copied into the user's Pictures folder (under
  // another name when one is given).
  QString odd(const QString& name, const QString& as = {}) {
    const QString to = path("Pictures/" + (as.isEmpty() ? name : as));
    EXPECT_TRUE(QFile::copy(path("odd/" + name), to));
    return to;
  }

  // A click of the pointer at the point of the main window's inside.
  bool click(QPoint inside) { return ::click(geometry(main_).topLeft() + inside); }

  // Answers the save question the program asks now with Don't Save.
  void dontSave() {
    ASSERT_TRUE(eventually([&] { return messagesNaming("Do you want to save the changes") > 0; }))
        << said_.toStdString();
    ASSERT_TRUE(eventually([&] { return windowCount() >= 2 && activeWindow() != main_; }));
    // The open that follows may show its panel at once.
    ASSERT_TRUE(answer(activeWindow(), "alt+d")) << windowsShown();
  }

  // Shows the Pictures folder in the browser, as a hand-over of it does once
  // its save question is answered Don't Save: the editor gone and the autumn
  // photo's thumbnail in its cell.
  void browsePictures() {
    const int before = checkpoints("Hand-over handled");
    ASSERT_TRUE(handOver({path("Pictures")}));
    ASSERT_NO_FATAL_FAILURE(dontSave());
    ASSERT_TRUE(eventually([&] { return checkpoints("Hand-over handled") > before; }));
    ASSERT_TRUE(eventually([&] { return !shows(kPicture) && cellShows(0, kAutumn); }))
        << said_.toStdString();
  }

  // The unsaved photo is there still: a quit asks whether to save it (and
  // shows it in the editor), and its Cancel keeps the program.
  void expectTheUnsavedPhoto() {
    const int asked = messagesNaming("Do you want to save the changes");
    ASSERT_TRUE(keys(main_, "ctrl+q"));
    ASSERT_TRUE(eventually([&] {
      return messagesNaming("Do you want to save the changes") > asked;
    })) << "no unsaved photo to ask about";
    EXPECT_TRUE(lastMessage().contains("New Image from Darg & Drop"))
        << lastMessage().toStdString();
    ASSERT_TRUE(eventually([&] { return windowCount() >= 2 && activeWindow() != main_; }));
    ASSERT_TRUE(keys(activeWindow(), "Escape"));
    ASSERT_TRUE(eventually([&] { return windowCount() == 1; }));
    EXPECT_TRUE(eventually([&] { return shows(kPicture); })) << "the unsaved photo is gone";
    EXPECT_TRUE(alive());
  }
};
#endif
