// Hand-offs and writes that fail, through the real program on an X server
// with openbox (run by xvfb-run-test.sh --wm), each case in a private home:
// a mail tool (a stand-in xdg-email) that gives up seconds after its start
// is told, for the Plum Card and for Share > e-mail..., and the card stays
// with its message until a later Send has been taken; a user's cache on a
// read-only disk, or on a full one without room for a folder, is told by
// both and nothing is handed on; a post with the data disk full names the
// full disk in the share window; the border editor given a picture cut short
// names the file and why, and the border selector stays as it was. The
// program reports what it did through its checkpoints (PD_CHECKPOINT_TIMES)
// and the window manager's list; input comes from xdotool.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

#include "tests/support/ProgramInAHome.h"
#include "tests/support/ScratchDisk.h"
#include "tests/support/Screenshot.h"

namespace {

using namespace OnScreen;

// The card's Send button, in its window.
const QPoint kSend(550, 389);

class HandOffs : public ProgramInAHome {
protected:
  // A stand-in xdg-email: keeps a copy of each attachment as sent/<n>.jpg,
  // n counting the calls from 0, then runs the shell text then.
  void mailer(const QString& then) {
    ASSERT_TRUE(QDir(home_.path()).mkpath("sent"));
    QFile tool(path("bin/xdg-email"));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write(QString("#!/bin/sh\nPATH=/usr/bin:/bin\n"
                       "for a in \"$@\"; do file=$a; done\n"
                       "n=$(ls '%1' | wc -l)\n"
                       "cp \"$file\" '%1/'$n.part && mv '%1/'$n.part '%1/'$n.jpg\n")
                   .arg(path("sent"))
                   .toUtf8() +
               then.toUtf8() + "\n");
    tool.close();
    ASSERT_TRUE(tool.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
  }

  int sent() { return int(QDir(path("sent")).entryList({"*.jpg"}, QDir::Files).size()); }

  // Runs events until the program has shown a message that begins with the
  // text; false when it ended first or the time ran out.
  bool shown(const QString& text) {
    const QString line = " Message shown: " + text;
    return QTest::qWaitFor(
               [&] {
                 said_ += QString::fromUtf8(program_.readAllStandardError());
                 return said_.contains(line) || program_.state() == QProcess::NotRunning;
               },
               kWait) &&
           said_.contains(line);
  }

  // The program's managed window that is neither the main window nor except; 0 for none.
  xcb_window_t otherThan(xcb_window_t except) {
    const auto pid = static_cast<uint32_t>(program_.processId());
    for (uint32_t w :
         WindowSystem::detail::cardinals(WindowSystem::detail::root(), "_NET_CLIENT_LIST"))
      if (w != main_ && w != except && WindowSystem::Cardinal("_NET_WM_PID", w) == pid)
        return w;
    return 0;
  }

  // Answers the message shown over the window (the main one for 0) by its
  // button's key, once the manager has framed it and the screen is taken
  // for review as shot, and waits until it has gone.
  void dismissMessage(xcb_window_t over, const QString& shot) {
    xcb_window_t box = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          box = otherThan(over);
          return box && WindowSystem::Cardinal("_NET_FRAME_EXTENTS", box);
        },
        kWait))
        << how();
    ASSERT_TRUE(WindowSystem::ManagerSync(kWait));
    screenshot(shot);
    ASSERT_TRUE(xdotool(
        {"windowactivate", "--sync", QString::number(box), "key", "--clearmodifiers", "Return"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !otherThan(over); }, kWait)) << how();
  }

  // The screen as the case shows it, for review.
  void screenshot(const QString& name) {
    SaveScreenshotIfKept("handoff-" + name + ".png");
  }

  // A folder of the home on a disk of the kind, for the program started next
  // (which runs in the test's own mount namespace); nullptr, after the skip's
  // reason, without the rights to mount.
  std::unique_ptr<ScratchDisk> disk(const QString& folder, ScratchDisk::Kind kind) {
    EXPECT_TRUE(QDir(home_.path()).mkpath(folder));
    auto made = std::make_unique<ScratchDisk>(path(folder).toStdString(), kind);
    if (!made->Available()) {
      skipped_ = made->Why();
      return nullptr;
    }
    return made;
  }

  std::string skipped_;
};

// A road to the mail program, from the editor's main window.
struct MailRoad {
  const char* what;
  const char* keys;
  const char* card;  // the window to click Send in; nullptr: none
  const char* named; // the attachment's name
};

const MailRoad kRoads[] = {
    {"the Plum Card", "alt+f Down Down Down Down Down Down Right Return", "Plum Card Maker",
     "PlumCard.jpg"},
    {"the photo by e-mail", "alt+f Down Down Down Down Down Down Right Down Return", nullptr,
     "photo.jpg"},
};

void PrintTo(const MailRoad& r, std::ostream* os) {
  *os << r.what;
}

std::string nameOf(const char* what) {
  QString name = QString::fromLatin1(what);
  name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
  return name.toStdString();
}

class ALateFailure : public HandOffs, public ::testing::WithParamInterface<MailRoad> {};

// The mail tool gives up (no mail program, status 3) five seconds after its
// start, long after a mail program it started would have shown the message:
// that is told, and the card stays, its message kept, so that the next
// Send, taken at once, mails the very same card and closes it.
TEST_P(ALateFailure, IsToldAndTheCardStaysWithItsMessage) {
  const MailRoad& road = GetParam();
  ASSERT_NO_FATAL_FAILURE(mailer("if [ $n = 0 ]; then sleep 5; exit 3; fi"));
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(run(keys(road.keys)));
  xcb_window_t card = 0;
  if (road.card) {
    card = awaitWindow(road.card);
    ASSERT_TRUE(card) << how();
    // The message field has the keys, its text selected: typed over.
    ASSERT_TRUE(xdotool({"windowactivate", "--sync", QString::number(card), "type", "--delay", "40",
                         "Greetings from the sea"}));
    ASSERT_NO_FATAL_FAILURE(run(click(road.card, kSend)));
  }
  ASSERT_TRUE(shown(QString("Unable to send \"%1\" by e-mail: no e-mail program is set up on "
                            "this computer to take it.")
                        .arg(road.named)))
      << how();
  EXPECT_EQ(sent(), 1);
  if (road.card) {
    EXPECT_EQ(windowTitled(road.card), card) << "the card went with the failed hand-off";
  }
  ASSERT_NO_FATAL_FAILURE(
      dismissMessage(card, QString::fromStdString(nameOf(road.what)) + "-late-failure"));
  if (road.card) {
    ASSERT_NO_FATAL_FAILURE(run(click(road.card, kSend)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !windowTitled(road.card); }, kWait))
        << "the card stays after a hand-off that was taken; " << how();
    ASSERT_EQ(sent(), 2);
    QFile first(path("sent/0.jpg")), second(path("sent/1.jpg"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    EXPECT_TRUE(first.readAll() == second.readAll()) << "the card changed between the Sends";
  }
  ASSERT_NO_FATAL_FAILURE(quitFrom(main_));
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(Roads, ALateFailure, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return nameOf(info.param.what); });

// A user's cache that is read-only, or full with no room for a folder.
struct NoPlace {
  MailRoad road;
  ScratchDisk::Kind kind;
  const char* why;
};

void PrintTo(const NoPlace& c, std::ostream* os) {
  *os << c.road.what << ", " << c.why;
}

class NoPlaceForTheFile : public HandOffs, public ::testing::WithParamInterface<NoPlace> {};

// With no place for the file in the user's cache the hand-off says why,
// naming the folder as a save does; nothing reaches the mail tool, and the
// card stays.
TEST_P(NoPlaceForTheFile, IsToldAndNothingIsHandedOn) {
  const NoPlace& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(mailer(""));
  const std::unique_ptr<ScratchDisk> cache = disk("cache", c.kind);
  if (!cache)
    GTEST_SKIP() << skipped_;
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_TRUE(cache->Spoil());
  ASSERT_NO_FATAL_FAILURE(run(keys(c.road.keys)));
  xcb_window_t card = 0;
  if (c.road.card) {
    card = awaitWindow(c.road.card);
    ASSERT_TRUE(card) << how();
    ASSERT_NO_FATAL_FAILURE(run(click(c.road.card, kSend)));
  }
  ASSERT_TRUE(shown(QString("Unable to send \"%1\" by e-mail: the folder \"~/cache/plumora-duvida/"
                            "Handed Off\" could not be written: %2.")
                        .arg(c.road.named, c.why)))
      << how();
  ASSERT_NO_FATAL_FAILURE(
      dismissMessage(card, QString::fromStdString(nameOf(c.road.what) + "-" + nameOf(c.why))));
  EXPECT_EQ(sent(), 0);
  if (c.road.card) {
    EXPECT_EQ(windowTitled(c.road.card), card);
  }
  ASSERT_NO_FATAL_FAILURE(quitFrom(main_));
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(
    Disks, NoPlaceForTheFile,
    ::testing::Values(
        NoPlace{kRoads[0], ScratchDisk::ReadOnly, "the disk is read-only"},
        NoPlace{kRoads[0], ScratchDisk::FullToTheLastFolder, "there is no space left on the disk"},
        NoPlace{kRoads[1], ScratchDisk::ReadOnly, "the disk is read-only"},
        NoPlace{kRoads[1], ScratchDisk::FullToTheLastFolder, "there is no space left on the disk"}),
    [](const auto& info) { return nameOf(info.param.road.what) + "_" + nameOf(info.param.why); });

class AFullDataDisk : public HandOffs, public ::testing::WithParamInterface<ScratchDisk::Kind> {};

// A post with the data disk full (with room for a folder or without) says
// in the share window that the disk is full, as a save does.
TEST_P(AFullDataDisk, IsNamedByTheShareWindow) {
  const std::unique_ptr<ScratchDisk> data = disk("data", GetParam());
  if (!data)
    GTEST_SKIP() << skipped_;
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_TRUE(data->Spoil());
  ASSERT_NO_FATAL_FAILURE(run(keys(kShareVia + " Down Down Return")));
  ASSERT_NO_FATAL_FAILURE(run(click("Post Photo to facebook", kPost)));
  EXPECT_TRUE(reported("Share window failed: unable to create the file to upload: the folder "
                       "\"~/data/com.kelvanto.plumoraduvida/CleanOnQuit\" could not be written: "
                       "there is no space left on the disk"))
      << how();
  ASSERT_TRUE(WindowSystem::ManagerSync(kWait));
  screenshot(GetParam() == ScratchDisk::Full ? "share-full-disk" : "share-full-disk-no-folder");
  ASSERT_NO_FATAL_FAILURE(quitFrom(main_));
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(Disks, AFullDataDisk,
                         ::testing::Values(ScratchDisk::Full, ScratchDisk::FullToTheLastFolder),
                         [](const auto& info) {
                           return std::string(info.param == ScratchDisk::Full ? "Full"
                                                                              : "NoRoomForAFolder");
                         });

// Places in the editor's main window with Advanced Options shown: the effect
// list, its Borders row once the list is turned to its end and the Borders
// module's button (which the border chosen names); Add Border... in the
// border selector.
const QPoint kEffectList(650, 468);
const QPoint kBordersRow(580, 581);
const QPoint kChooseBorder(649, 607);
const QPoint kAddBorder(60, 380);

// "Add Border..." of a PNG file cut short: the editor shown while it was read
// closes, a message over the selector names the file and why as an open of
// it does, and the selector stays as it was, with the keys, adding nothing.
TEST_F(HandOffs, TheBorderEditorTellsAPictureCutShort) {
  QImage picture(300, 200, QImage::Format_RGB32);
  picture.fill(QColor(0xc0, 0x80, 0x20));
  const QString torn = path("Pictures/torn.png");
  ASSERT_TRUE(picture.save(torn));
  std::filesystem::resize_file(torn.toStdString(),
                               std::filesystem::file_size(torn.toStdString()) / 2);
  // The editor opens with its effect list shown, as the user left it, so that
  // no slide is under way when the clicks come (each acts where the one
  // before left the list).
  ASSERT_TRUE(QDir(home_.path()).mkpath("config"));
  QFile settings(path("config/com.kelvanto.plumoraduvida.plist"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                 "<key>MainWindow.AdvancedPanel.Visible</key><true/></dict></plist>\n");
  settings.close();
  ASSERT_NO_FATAL_FAILURE(start(false));
  const QPoint inside = insideOf(main_);
  ASSERT_TRUE(ServerPointer::wheelDown(inside + kEffectList, 200, 5));
  ASSERT_TRUE(ServerPointer::click(inside + kBordersRow));
  ASSERT_TRUE(ServerPointer::click(inside + kChooseBorder));
  const xcb_window_t selector = awaitWindow("Borders");
  ASSERT_TRUE(selector) << how();
  ASSERT_NO_FATAL_FAILURE(run(click("Borders", kAddBorder)));
  const xcb_window_t chooser = awaitWindow("Select either");
  ASSERT_TRUE(chooser) << how();
  ASSERT_TRUE(xdotool(
      {"windowactivate", "--sync", QString::number(chooser), "type", "--delay", "40", torn}));
  ASSERT_TRUE(xdotool({"windowactivate", "--sync", QString::number(chooser), "key", "--delay",
                       "100", "--clearmodifiers", "Return"}));
  ASSERT_TRUE(shown("Plumora Duvida Was Unable To Open The File \"torn.png\". The file couldn't "
                    "be used because the file's PNG data is damaged."))
      << how();
  EXPECT_FALSE(windowTitled("Border Editor")) << "the editor stays";
  ASSERT_NO_FATAL_FAILURE(dismissMessage(selector, "border-editor-cut-short"));
  EXPECT_EQ(windowTitled("Borders"), selector);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return WindowSystem::Cardinal("_NET_ACTIVE_WINDOW") == selector; }, kWait))
      << "the selector does not have the keys back";
  const QDir borders(path("data/com.kelvanto.plumoraduvida/Borders"));
  EXPECT_TRUE(borders.entryList(QDir::Files).isEmpty())
      << borders.entryList().join(", ").toStdString();
}

} // namespace
