// Ctrl+Q with one of the program's windows open, through the real program on
// an X server with openbox (run by xvfb-run-test.sh --wm), each case in a
// private home whose resources point the web addresses at the fake services
// (fake_service.py): the program ends with status 0, leaves no crash report,
// and no window of it outlives its end. The share window is quit after a
// post, whose log-in view runs Qt WebEngine; a mail program the Plum Card was
// handed to goes on after the quit, in a session of its own, and finds the
// card, or the photo mailed by Share > e-mail..., still there. A hand-off
// that fails says why; the log-in window's close box acts as its Cancel. The program
// reports what it did through its checkpoints (PD_CHECKPOINT_TIMES) and the
// window manager's list; input comes from xdotool.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

#include "tests/support/PrivateHome.h"
#include "tests/support/WindowSystem.h"

namespace {

// A start, a post or a quit of the sanitized program takes long.
constexpr int kWait = 120000;

// The window's inside on the screen: its top left in root coordinates.
QPoint insideOf(xcb_window_t window) {
  xcb_connection_t* c = WindowSystem::detail::connection();
  const std::unique_ptr<xcb_translate_coordinates_reply_t, WindowSystem::detail::FreeReply> r(
      xcb_translate_coordinates_reply(
          c, xcb_translate_coordinates(c, window, WindowSystem::detail::root(), 0, 0), nullptr));
  return r ? QPoint(r->dst_x, r->dst_y) : QPoint();
}

bool xdotool(const QStringList& arguments) {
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
Step keys(const QString& sequence) {
  return {Step::Keys, sequence};
}
Step window(const QString& title) {
  return {Step::Window, title};
}
Step click(const QString& title, QPoint at) {
  return {Step::Click, title, at};
}
Step checkpoint(const QString& text) {
  return {Step::Checkpoint, text};
}
Step request(const QString& path) {
  return {Step::Request, path};
}

// File > Share Via, by the keys: six enabled items down in the editor's File menu.
const QString kShareVia = "alt+f Down Down Down Down Down Down Right";

struct Case {
  const char* what;
  bool browser;            // started on the folder, else on the photo in the editor
  const char* serviceMode; // how the fake services answer
  std::vector<Step> steps; // until the window is open
  const char* quitFrom;    // the window Ctrl+Q is typed to; nullptr: the main window
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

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
    if (const QString dir = qEnvironmentVariable("PD_SCREENSHOT_DIR"); !dir.isEmpty())
      QGuiApplication::primaryScreen()->grabWindow(0).save(
          dir + "/quit-" +
          QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
              .replace('/', '-') +
          ".png");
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
      const QPoint at = insideOf(w) + step.at;
      ASSERT_TRUE(xdotool(
          {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"}));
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

class QuitWithAWindowOpen : public ProgramInAHome, public ::testing::WithParamInterface<Case> {};

TEST_P(QuitWithAWindowOpen, EndsWithStatus0AndNoCrash) {
  const Case& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(serve(c.serviceMode));
  ASSERT_NO_FATAL_FAILURE(start(c.browser));
  for (const Step& step : c.steps)
    ASSERT_NO_FATAL_FAILURE(run(step));
  const xcb_window_t from = c.quitFrom ? awaitWindow(c.quitFrom) : main_;
  ASSERT_TRUE(from) << "no window \"" << c.quitFrom << "\"";
  ASSERT_NO_FATAL_FAILURE(quitFrom(from));
  expectCleanEnd();
}

// The share window's Post button, in the window.
const QPoint kPost(440, 195);

INSTANTIATE_TEST_SUITE_P(
    Windows, QuitWithAWindowOpen,
    ::testing::Values(
        Case{"the share window after a post, with its log-in window",
             false,
             "ok",
             {keys(kShareVia + " Down Down Return"), click("Post Photo to facebook", kPost),
              window("Log-in to facebook")},
             "Post Photo to facebook"},
        Case{"the share window while its log-in page does not answer",
             false,
             "stall",
             {keys(kShareVia + " Down Down Return"), click("Post Photo to facebook", kPost),
              request("/dialog/oauth")},
             "Post Photo to facebook"},
        Case{"the Plum Card", false, "ok", {keys(kShareVia + " Return")}, "Plum Card Maker"},
        Case{"Export", false, "ok", {keys("ctrl+shift+e")}, "Export"},
        Case{"the crop palette", false, "ok", {keys("alt+e Up Up Up Return")}, "Cropping Tools"},
        Case{"the layouts", false, "ok", {keys("ctrl+p"), checkpoint("Layouts shown")}, nullptr},
        Case{"the update window", false, "ok", {keys("alt+h Up Return")}, "Plumora Duvida"},
        Case{"the colour panel", false, "ok", {keys("alt+v Return")}, "Colors"},
        Case{"Quick Look", true, "ok", {keys("ctrl+a ctrl+y")}, "photo.jpg"},
        Case{"Get Info", true, "ok", {keys("ctrl+a ctrl+i")}, "photo.jpg info"}),
    [](const ::testing::TestParamInfo<Case>& info) {
      QString name = QString::fromLatin1(info.param.what);
      name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
      return name.toStdString();
    });

// A mail program the Plum Card was handed to (a stand-in for xdg-email that
// stays open, writing to its standard error and counting its turns in a file)
// goes on after the quit: in a session of its own, with no pipe of ours to
// write to and no process of ours to end with.
TEST_F(ProgramInAHome, TheMailProgramACardWasHandedToGoesOn) {
  QFile mailer(path("bin/xdg-email"));
  ASSERT_TRUE(mailer.open(QIODevice::WriteOnly));
  mailer.write(QString("#!/bin/sh\nPATH=/usr/bin:/bin\n"
                       "echo $$ > '%1.part' && mv '%1.part' '%1'\n"
                       "while :; do echo writing >&2; echo turn >> '%2'; sleep 0.1; done\n")
                   .arg(path("mailer.pid"), path("mailer.turns"))
                   .toUtf8());
  mailer.close();
  ASSERT_TRUE(mailer.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
  const auto turns = [&] {
    QFile f(path("mailer.turns"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
  };
  ASSERT_NO_FATAL_FAILURE(serve("ok"));
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(run(keys(kShareVia + " Return")));
  // Send Plum Card..., in the card.
  ASSERT_NO_FATAL_FAILURE(run(click("Plum Card Maker", QPoint(550, 389))));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path("mailer.pid")); }, kWait))
      << said_.toStdString();
  QFile pidFile(path("mailer.pid"));
  ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
  const auto mail = static_cast<pid_t>(pidFile.readAll().trimmed().toLongLong());
  ASSERT_GT(mail, 0);
  EXPECT_EQ(getsid(mail), mail) << "the mail program is in a session of the program's";
  EXPECT_EQ(QFile::symLinkTarget(QString("/proc/%1/fd/2").arg(mail)), "/dev/null");
  EXPECT_EQ(QFile::symLinkTarget(QString("/proc/%1/fd/1").arg(mail)), "/dev/null");
  // The card closes once the mail program has taken it and stayed open.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !windowTitled("Plum Card Maker"); }, kWait));
  ASSERT_NO_FATAL_FAILURE(quitFrom(main_));
  expectCleanEnd();
  const qsizetype atTheEnd = turns();
  EXPECT_TRUE(QTest::qWaitFor([&] { return turns() >= atTheEnd + 5; }, kWait))
      << "the mail program ended with the program";
  EXPECT_EQ(::kill(mail, 0), 0);
  ::kill(mail, SIGKILL);
}

// What the user handed to the mail program outlives the quit: a stand-in
// xdg-email holds its attachment open, as a compose window does, and once
// the program has ended and told it to finish, reads the file by its path
// as the mail program does when the message goes. The card and the photo's
// copy lie in the user's cache under the names the recipient sees.
struct HandOffRoad {
  const char* what;
  const char* keys;  // from the editor's main window
  const char* card;  // the window to click Send in; nullptr: none
  const char* named; // the attachment's name
};

void PrintTo(const HandOffRoad& r, std::ostream* os) {
  *os << r.what;
}

class WhatWasHandedOff : public ProgramInAHome,
                         public ::testing::WithParamInterface<HandOffRoad> {};

TEST_P(WhatWasHandedOff, OutlivesTheQuit) {
  const HandOffRoad& road = GetParam();
  QFile mailer(path("bin/xdg-email"));
  ASSERT_TRUE(mailer.open(QIODevice::WriteOnly));
  mailer.write(
      QString("#!/bin/sh\nPATH=/usr/bin:/bin\n"
              "for a in \"$@\"; do file=$a; done\n"
              "exec 3< \"$file\" || { echo unreadable > '%1'; exit 1; }\n"
              "echo \"$file\" > '%2.part' && mv '%2.part' '%2'\n"
              "while [ ! -e '%3' ]; do sleep 0.1; done\n"
              "if [ \"$(head -c 2 \"$file\" | od -An -tx1 | tr -d ' \\n')\" = ffd8 ]; then\n"
              "  echo 'attachment there' > '%1.part'\n"
              "else\n"
              "  echo 'attachment GONE' > '%1.part'\n"
              "fi\n"
              "mv '%1.part' '%1'\n")
          .arg(path("mailer.result"), path("mailer.file"), path("mailer.go"))
          .toUtf8());
  mailer.close();
  ASSERT_TRUE(mailer.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
  ASSERT_NO_FATAL_FAILURE(serve("ok"));
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(run(keys(road.keys)));
  // Send Plum Card..., in the card.
  if (road.card) {
    ASSERT_NO_FATAL_FAILURE(run(click(road.card, QPoint(550, 389))));
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path("mailer.file")); }, kWait)) << how();
  QFile handed(path("mailer.file"));
  ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
  const QString attachment = QString::fromUtf8(handed.readAll().trimmed());
  EXPECT_TRUE(attachment.startsWith(path("cache/plumora-duvida/Handed Off/")))
      << attachment.toStdString();
  EXPECT_TRUE(attachment.endsWith(QString("/") + road.named)) << attachment.toStdString();
  // The card closes once the mail program has taken it and stayed open.
  if (road.card) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !windowTitled(road.card); }, kWait));
  }
  ASSERT_NO_FATAL_FAILURE(quitFrom(main_));
  expectCleanEnd();
  QFile(path("mailer.go")).open(QIODevice::WriteOnly);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path("mailer.result")); }, kWait));
  QFile result(path("mailer.result"));
  ASSERT_TRUE(result.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(result.readAll().trimmed()).toStdString(), "attachment there");
}

// Asks the window manager to close the window, as its close box does
// (_NET_CLOSE_WINDOW: the manager sends the window WM_DELETE_WINDOW).
void closeByTheManager(xcb_window_t window) {
  xcb_connection_t* c = WindowSystem::detail::connection();
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = WindowSystem::detail::atom("_NET_CLOSE_WINDOW");
  event.data.data32[0] = XCB_CURRENT_TIME;
  event.data.data32[1] = 2; // from a pager or the user's own tool
  xcb_send_event(c, 0, WindowSystem::detail::root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(c);
}

// The log-in window closed by the manager (its title bar's close box) ends
// the post as its Cancel does: the share window goes with it.
TEST_F(ProgramInAHome, TheLogInWindowsCloseBoxActsAsItsCancel) {
  ASSERT_NO_FATAL_FAILURE(serve("ok"));
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(run(keys(kShareVia + " Down Down Return")));
  ASSERT_NO_FATAL_FAILURE(run(click("Post Photo to facebook", kPost)));
  const xcb_window_t login = awaitWindow("Log-in to facebook");
  ASSERT_TRUE(login) << how();
  closeByTheManager(login);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !windowTitled("Log-in to facebook") && !windowTitled("Post Photo to"); }, kWait))
      << "still open: the log-in window " << bool(windowTitled("Log-in to facebook"))
      << ", the share window " << bool(windowTitled("Post Photo to")) << "; " << how();
  ASSERT_NO_FATAL_FAILURE(quitFrom(main_));
  expectCleanEnd();
}

// Share > e-mail... with no mail program set up (xdg-email's status 3) says
// why, as the Plum Card does; the program goes on and quits cleanly.
TEST_F(ProgramInAHome, EmailWithNoMailProgramSetUpSaysWhy) {
  QFile mailer(path("bin/xdg-email"));
  ASSERT_TRUE(mailer.open(QIODevice::WriteOnly));
  mailer.write("#!/bin/sh\necho \"xdg-email: no method available for opening 'mailto:'\" >&2\n"
               "exit 3\n");
  mailer.close();
  ASSERT_TRUE(mailer.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
  ASSERT_NO_FATAL_FAILURE(serve("ok"));
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(run(keys(kShareVia + " Down Return")));
  const QString told = "Message shown: Unable to send \"photo.jpg\" by e-mail: no e-mail program "
                       "is set up on this computer to take it.";
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        said_ += QString::fromUtf8(program_.readAllStandardError());
        return said_.contains(told) || program_.state() == QProcess::NotRunning;
      },
      kWait));
  ASSERT_TRUE(said_.contains(told)) << how();
  // The message, answered by its button's key.
  const xcb_window_t message = awaitWindow("");
  ASSERT_TRUE(message) << how();
  ASSERT_TRUE(xdotool(
      {"windowactivate", "--sync", QString::number(message), "key", "--clearmodifiers", "Return"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !windowTitled(""); }, kWait)) << how();
  ASSERT_NO_FATAL_FAILURE(quitFrom(main_));
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(
    Roads, WhatWasHandedOff,
    ::testing::Values(HandOffRoad{"the Plum Card",
                                  "alt+f Down Down Down Down Down Down Right Return",
                                  "Plum Card Maker", "PlumCard.jpg"},
                      HandOffRoad{"the photo by e-mail",
                                  "alt+f Down Down Down Down Down Down Right Down Return", nullptr,
                                  "photo.jpg"}),
    [](const ::testing::TestParamInfo<HandOffRoad>& info) {
      QString name = QString::fromLatin1(info.param.what);
      name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
      return name.toStdString();
    });

} // namespace
