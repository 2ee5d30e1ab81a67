// The real program in a private home, driven on an X server with openbox
// (run by xvfb-run-test.sh --wm): started on a photo or the Pictures folder,
// followed through its checkpoints (PD_CHECKPOINT_TIMES) and the window
// manager's list, given keys and clicks by xdotool, and quit; the fake
// services (fake_service.py) with its resources pointed at them when a case
// serves them. Header only, for the test programs that define PD_PROGRAM,
// PD_RESOURCES and PD_FAKE_SERVICE and link Qt Test, GoogleTest and xcb.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/PrivateHome.h"
#include "tests/support/ServerPointer.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/CaseScreenshot.h"

namespace OnScreen {

// A start, a post or a quit of the sanitized program takes long.
inline constexpr int kWait = 120000;

using WindowSystem::detail::atom;
using WindowSystem::Title;

// The window's inside on the screen: its top left in root coordinates.
inline QPoint insideOf(xcb_window_t window) {
  xcb_connection_t* c = WindowSystem::detail::connection();
  const std::unique_ptr<xcb_translate_coordinates_reply_t, WindowSystem::detail::FreeReply> r(
      xcb_translate_coordinates_reply(
          c, xcb_translate_coordinates(c, window, WindowSystem::detail::root(), 0, 0), nullptr));
  return r ? QPoint(r->dst_x, r->dst_y) : QPoint();
}

inline bool xdotool(const QStringList& arguments) {
  return QProcess::execute("xdotool", arguments) == 0;
}

// One step of a case: keys typed to the main window, the wait for a window
// of the program (other than the main one) titled so, a click at a point of
// such a window, or the wait for a checkpoint or for a request at the fake
// services.
struct Step {
  enum Kind { Keys, Window, Click, Checkpoint, Request } kind;
  QString text;
  QPoint at{};
};
inline Step keys(const QString& sequence) {
  return {Step::Keys, sequence};
}
inline Step window(const QString& title) {
  return {Step::Window, title};
}
inline Step click(const QString& title, QPoint at) {
  return {Step::Click, title, at};
}
inline Step checkpoint(const QString& text) {
  return {Step::Checkpoint, text};
}
inline Step request(const QString& path) {
  return {Step::Request, path};
}

// File > Share Via, by the keys: six enabled items down in the editor's File menu.
inline const QString kShareVia = "alt+f Down Down Down Down Down Down Right";

// The share window's Post button, in the window.
inline const QPoint kPost(440, 195);

// The program in a private home, with the fake services, and its quit.
class ProgramInAHome : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    for (const char* folder : {"Pictures", "bin", "resources"})
      ASSERT_TRUE(QDir(home_.path()).mkpath(folder));
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(QColor(0x30, 0x60, 0xd0));
    ASSERT_TRUE(photo.save(path("Pictures/photo.jpg")));
    env_ = PrivateHome(home_.path());
    env_.insert("PATH", path("bin") + ":" + env_.value("PATH"));
  }

  void TearDown() override {
    SaveCaseScreenshot("quit-");
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished(kWait);
    }
    if (service_.state() != QProcess::NotRunning) {
      service_.kill();
      service_.waitForFinished(kWait);
    }
  }

  QString path(const QString& relative) const { return home_.path() + "/" + relative; }

  // The fake services in the mode, and the program's resources with every
  // web address and credential pointed at them.
  void serve(const QString& mode) {
    service_.start("python3", {PD_FAKE_SERVICE, "--record", path("requests.jsonl"), "--mode", mode,
                               "--life", "600", "--max", "200"});
    ASSERT_TRUE(service_.waitForStarted(kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return service_.canReadLine(); }, kWait));
    const QByteArray line = service_.readLine().trimmed();
    ASSERT_TRUE(line.startsWith("PORT ")) << line.toStdString();
    const QString base = "http://127.0.0.1:" + QString::fromLatin1(line.mid(5));
    const QDir resources(PD_RESOURCES);
    for (const QString& entry : resources.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
      if (entry == "ServiceSettings.plist")
        continue;
      ASSERT_TRUE(QFile::link(resources.filePath(entry), path("resources/" + entry)));
    }
    QString settings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    for (const char* key : {"PublisherWebSite", "FacebookWebSite", "TwitterWebSite",
                            "FlickrWebSite", "TwitterAPIHost", "TwitterUploadHost", "FlickrAPIHost",
                            "FlickrUploadHost", "FacebookGraphHost"})
      settings += QString("<key>%1</key><string>%2</string>").arg(key, base);
    for (const auto& [key, value] : {std::pair{"FacebookAppID", "fbapp"},
                                     {"FlickrAPIKey", "ck"},
                                     {"FlickrAPISecret", "cs"},
                                     {"TwitterConsumerKey", "ck"},
                                     {"TwitterConsumerSecret", "cs"}})
      settings += QString("<key>%1</key><string>%2</string>").arg(key, value);
    QFile file(path("resources/ServiceSettings.plist"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((settings + "</dict></plist>\n").toUtf8());
    env_.insert("PD_RESOURCES_DIR", path("resources"));
  }

  void start(bool browser) {
    program_.setProcessEnvironment(env_);
    program_.setProcessChannelMode(QProcess::SeparateChannels);
    program_.start(PD_PROGRAM, {browser ? path("Pictures") : path("Pictures/photo.jpg")});
    ASSERT_TRUE(program_.waitForStarted(kWait));
    ASSERT_TRUE(reported("Start-up finished")) << said_.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowTitled("Plumora Duvida") != 0; }, kWait));
    main_ = windowTitled("Plumora Duvida");
  }

  // Runs events until the program has printed the checkpoint; false when it
  // ended first or the time ran out.
  bool reported(const QString& text) {
    return QTest::qWaitFor(
               [&] {
                 said_ += QString::fromUtf8(program_.readAllStandardError());
                 return said_.contains(" " + text + "\n") ||
                        program_.state() == QProcess::NotRunning;
               },
               kWait) &&
           said_.contains(" " + text + "\n");
  }

  // A managed window of the program other than the main one whose title
  // begins with the text (the first one so titled while main_ is unknown);
  // 0 when there is none.
  xcb_window_t windowTitled(const QString& text) {
    return WindowSystem::WindowOf(program_.processId(), text, main_);
  }

  // Waits for a window titled so that the manager has framed and answered for.
  xcb_window_t awaitWindow(const QString& text) {
    xcb_window_t found = 0;
    const bool shown = QTest::qWaitFor(
        [&] {
          found = windowTitled(text);
          return found && WindowSystem::Cardinal("_NET_FRAME_EXTENTS", found);
        },
        kWait);
    return shown && WindowSystem::ManagerSync(kWait) ? found : 0;
  }

  // How the program went so far: whether it runs, and what it printed.
  std::string how() {
    said_ += QString::fromUtf8(program_.readAllStandardError());
    return (program_.state() == QProcess::NotRunning ? "the program ended:\n"
                                                     : "the program runs:\n") +
           said_.toStdString();
  }

  void run(const Step& step) {
    switch (step.kind) {
    case Step::Keys:
      ASSERT_TRUE(xdotool(QStringList{"windowactivate", "--sync", QString::number(main_), "key",
                                      "--clearmodifiers"} +
                          step.text.split(' ')));
      break;
    case Step::Window:
      ASSERT_TRUE(awaitWindow(step.text))
          << "no window \"" << step.text.toStdString() << "\"; " << how();
      break;
    case Step::Click: {
      const xcb_window_t w = awaitWindow(step.text);
      ASSERT_TRUE(w) << "no window \"" << step.text.toStdString() << "\"; " << how();
      // A click that comes while the manager is still giving the new window
      // the keys only activates it: the window is clicked once it is active.
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return WindowSystem::Cardinal("_NET_ACTIVE_WINDOW") == w; }, kWait))
          << "the window \"" << step.text.toStdString() << "\" never became active; " << how();
      ASSERT_TRUE(ServerPointer::click(insideOf(w) + step.at));
      break;
    }
    case Step::Checkpoint:
      ASSERT_TRUE(reported(step.text)) << said_.toStdString();
      break;
    case Step::Request:
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            QFile log(path("requests.jsonl"));
            return log.open(QIODevice::ReadOnly) && log.readAll().contains(step.text.toUtf8());
          },
          kWait))
          << "the fake services never saw " << step.text.toStdString() << "; " << how();
      break;
    }
  }

  // Ctrl+Q to the window, then the program's end.
  void quitFrom(xcb_window_t window) {
    ASSERT_TRUE(xdotool({"windowactivate", "--sync", QString::number(window), "key",
                         "--clearmodifiers", "ctrl+q"}));
    ASSERT_TRUE(program_.waitForFinished(kWait)) << "the program is still running";
    said_ += QString::fromUtf8(program_.readAllStandardError());
  }

  void expectCleanEnd() {
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit) << said_.toStdString();
    EXPECT_EQ(program_.exitCode(), 0) << said_.toStdString();
    const QStringList reports =
        QDir(path("state/plumora-duvida/crash-reports")).entryList({"*.crash"}, QDir::Files);
    EXPECT_TRUE(reports.isEmpty()) << reports.join(", ").toStdString();
    EXPECT_FALSE(said_.contains("outlives the program's end")) << said_.toStdString();
  }

  QTemporaryDir home_;
  QProcessEnvironment env_;
  QProcess service_;
  QProcess program_;
  QString said_;
  xcb_window_t main_ = 0;
};

} // namespace OnScreen
