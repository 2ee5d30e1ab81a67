#include "sharing/PlumCardMaker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include "FakeService.h"
#include "app/App.h"
#include "app/menus/HandOff.h"
#include "document/FolderitemExtensions.h"
#include "platform/framework/FileDialogs.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/SelectColor.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ScratchDisk.h"
#include "tests/support/StandInPrograms.h"
#include "thumbnails/PictureRequests.h"

namespace {

PictureRef photoOf(int w, int h) {
  auto p = std::make_shared<Picture>(w, h);
  p->image().fill(Qt::red);
  return p;
}

TEST(PlumCardMaker, ShowCoversThePanel) {
  struct Case {
    int w, h, nw, nh;
    double ox, oy;
  } cases[] = {{2000, 1000, 632, 316, 106, 0},
               {840, 1000, 420, 500, 0, 92},
               {4000, 3000, 421, 316, 0.5, 0},
               {1200, 600, 631, 315, 105.5, -0.5}};
  for (const Case& c : cases) {
    PlumCardMaker card;
    card.Show(photoOf(c.w, c.h));
    ASSERT_TRUE(card.thePicture);
    EXPECT_EQ(card.thePicture->Width(), c.nw) << c.w;
    EXPECT_EQ(card.thePicture->Height(), c.nh) << c.w;
    EXPECT_DOUBLE_EQ(card.imageOffset->Left.DoubleValue(), c.ox) << c.w;
    EXPECT_DOUBLE_EQ(card.imageOffset->Right.DoubleValue(), c.oy) << c.w;
    card.Close();
  }
}

TEST(PlumCardMaker, ArrowsAndDragsStayWithinTheLimits) {
  PlumCardMaker card;
  card.Show(photoOf(840, 1000)); // 420 by 500: x limit 0, y limit 184
  auto key = [&](char code) {
    QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(code)));
    (void)e;
  };
  (void)key;
  card.imageOffset = Pair::Create(0, 184);
  card.ActionButton_MenuAction(nullptr);
  // Drag far up and back: the photo stops at the edge and comes back at once.
  ASSERT_TRUE(card.DisplayArea.MouseDown(100, 100));
  card.DisplayArea.MouseDrag(100, 0);
  EXPECT_EQ(card.imageOffset->Right.IntegerValue(), 184);
  card.DisplayArea.MouseDrag(100, 10);
  EXPECT_EQ(card.imageOffset->Right.IntegerValue(), 174);
  card.DisplayArea.MouseDrag(0, 10);
  EXPECT_EQ(card.imageOffset->Left.IntegerValue(), 0);
  EXPECT_FALSE(card.DisplayArea.KeyDown(std::string(1, char(30))));
  EXPECT_EQ(card.imageOffset->Right.IntegerValue(), 175);
  EXPECT_FALSE(card.DisplayArea.KeyDown(std::string(1, char(28))));
  EXPECT_EQ(card.imageOffset->Left.IntegerValue(), 0);
  card.Close();
}

TEST(PlumCardMaker, StampHitsAreStrict) {
  PlumCardMaker card;
  card.Show(photoOf(800, 400));
  // Once the first stamp is there: the empty one stands in while it comes.
  ASSERT_TRUE(RunLoopUntil([&] { return !card.StampComing(); }, 10000));
  card.Stamp = photoOf(84, 84);
  int chosen = 0;
  SetOpenFolderItemAnswerForTesting([&](const std::string&) {
    ++chosen;
    return FolderItemRef();
  });
  const int edge = 640 - 84 - 10;
  EXPECT_TRUE(card.DisplayArea.MouseDown(edge, 50));      // on the edge: a drag
  EXPECT_FALSE(card.DisplayArea.MouseDown(edge + 1, 50)); // inside: the stamp
  EXPECT_TRUE(card.DisplayArea.MouseDown(edge + 5, 10));
  SetOpenFolderItemAnswerForTesting(nullptr);
  EXPECT_EQ(chosen, 1);
  card.Close();
}

TEST(PlumCardMaker, LayersOfTheCard) {
  PlumCardMaker card;
  card.Show(photoOf(2000, 1000));
  card.Stamp = nullptr;
  card.PrintPostMark = false;
  card.textField.setPlainText("");
  card.background = Color(0, 0, 255);
  PictureRef c = card.Generate();
  EXPECT_EQ(c->Width(), 640);
  EXPECT_EQ(c->Height(), 316);
  EXPECT_EQ(c->image().pixelColor(100, 100), QColor(255, 0, 0)); // the photo
  EXPECT_EQ(c->image().pixelColor(600, 300), QColor(0, 0, 255)); // the background
  card.ScaleMode = 1;
  card.background = std::monostate{};
  c = card.Generate();
  EXPECT_EQ(c->image().pixelColor(200, 20), QColor(255, 255, 255)); // above the fitted photo
  EXPECT_EQ(c->image().pixelColor(200, 158), QColor(255, 0, 0));
  card.Close();
}

TEST(PlumCardMaker, OptionsMenuAndMailing) {
  QTemporaryDir dir;
  // A recording xdg-email on the search path.
  const QString tool = dir.filePath("xdg-email");
  QFile script(tool);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(QString("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1'\n")
                   .arg(dir.filePath("args.txt"))
                   .toUtf8());
  script.close();
  script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", dir.path().toUtf8() + ":" + path);
  // The card lies in the cache, where the quit leaves it for the mail program.
  const EnvScope cache("XDG_CACHE_HOME", dir.filePath("cache").toStdString());
  App::Instance().usersFullName = "";
  App::Instance().usersEmailApp = "Mail";

  PlumCardMaker card;
  card.Show(photoOf(800, 400));
  MenuItemRef menu = card.OptionsMenu();
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->Count(), 8);
  EXPECT_EQ(menu->Item(0)->Tag.StringValue(), "SCALE");
  EXPECT_TRUE(menu->Item(1)->Checked);
  card.ActionButton_MenuAction(menu->Item(0));
  EXPECT_EQ(card.ScaleMode, 1);
  EXPECT_TRUE(menu->Item(0)->Checked);
  card.ActionButton_MenuAction(menu->Item(1));
  EXPECT_FALSE(card.PrintPostMark);
  card.SaveButton_Action();
  qputenv("PATH", path);
  // The mail tool runs on its own.
  ASSERT_TRUE(RunLoopUntil([&] { return QFile::exists(dir.filePath("args.txt")); }));
  RunLoopUntil([] { return false; }, 200);
  QFile args(dir.filePath("args.txt"));
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(args.readAll());
  EXPECT_TRUE(text.contains(" has sent you a Plum Card\n")) << text.toStdString();
  EXPECT_TRUE(text.contains(dir.filePath("cache/plumora-duvida/Handed Off/")))
      << text.toStdString();
  EXPECT_TRUE(text.contains("/PlumCard.jpg\n")) << text.toStdString();
  EXPECT_TRUE(card.IsClosed());
}

// Sending closes the card only once the mail program has taken it: the
// desktop's mail tool has ended well, however long it ran. A hand-off that
// failed, at once or when the tool gave up seconds later, says so and why,
// and the card stays as it was, its message kept, for another try.
TEST(PlumCardMaker, AFailedHandOffToTheMailProgramSaysWhyAndKeepsTheCard) {
  const struct {
    const char* what;
    const char* tool; // the xdg-email on the search path; nullptr: none
    bool closes;
    const char* told;
  } cases[] = {
      {"taken", "exit 0", true, ""},
      {"taken once the mail program it started ended", "sleep 1", true, ""},
      {"no mail program",
       "echo \"xdg-email: no method available for opening 'mailto:'\" >&2; exit 3", false,
       "Unable to send \"PlumCard.jpg\" by e-mail: no e-mail program is set up on this computer "
       "to take it."},
      {"no mail program, seconds after the start", "sleep 4; exit 3", false,
       "Unable to send \"PlumCard.jpg\" by e-mail: no e-mail program is set up on this computer "
       "to take it."},
      {"failed", "exit 4", false,
       "Unable to send \"PlumCard.jpg\" by e-mail: xdg-email ended "
       "with status 4."},
      {"no xdg-email", nullptr, false,
       "Unable to send \"PlumCard.jpg\" by e-mail: xdg-email was not found."},
  };
  std::vector<std::string> told;
  SetMsgBoxSinkForTesting([&](const std::string& text) { told.push_back(text); });
  App::Instance().usersEmailApp = "Mail";
  QTemporaryDir cacheHome;
  const EnvScope cache("XDG_CACHE_HOME", cacheHome.path().toStdString());
  const QByteArray path = qgetenv("PATH");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    if (c.tool) {
      QFile script(dir.filePath("xdg-email"));
      ASSERT_TRUE(script.open(QIODevice::WriteOnly));
      script.write(QByteArray("#!/bin/sh\nPATH=/usr/bin:/bin\n") + c.tool + "\n");
      script.close();
      script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    qputenv("PATH", dir.path().toUtf8());
    told.clear();
    PlumCardMaker card;
    card.Show(photoOf(800, 400));
    card.textField.setPlainText("Greetings from the sea");
    card.SaveButton_Action();
    qputenv("PATH", path);
    ASSERT_TRUE(RunLoopUntil([&] { return card.IsClosed() || !told.empty(); }, 20000));
    EXPECT_EQ(card.IsClosed(), c.closes);
    EXPECT_EQ(told.empty() ? std::string() : told.front(), c.told);
    if (!card.IsClosed()) {
      EXPECT_TRUE(card.SaveButton.isEnabled()) << "ready for another try";
      EXPECT_EQ(card.textField.toPlainText(), "Greetings from the sea");
      card.Close();
    }
  }
  SetMsgBoxSinkForTesting(nullptr);
}

// While the desktop's mail tool runs the card stays, Send waiting; closed by
// the user meanwhile, it goes, and a failure that comes later is told all the same.
TEST(PlumCardMaker, ACardClosedWhileTheMailToolRunsStillHearsItFail) {
  std::vector<std::string> told;
  SetMsgBoxSinkForTesting([&](const std::string& text) { told.push_back(text); });
  App::Instance().usersEmailApp = "Mail";
  QTemporaryDir dir;
  const EnvScope cache("XDG_CACHE_HOME", dir.filePath("cache").toStdString());
  // It gives up once the test lets it.
  QFile script(dir.filePath("xdg-email"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(QString("#!/bin/sh\nPATH=/usr/bin:/bin\ntouch '%1'\n"
                       "while [ ! -e '%2' ]; do sleep 0.05; done\nexit 4\n")
                   .arg(dir.filePath("started"), dir.filePath("go"))
                   .toUtf8());
  script.close();
  script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", dir.path().toUtf8());
  QPointer<PlumCardMaker> card = PlumCardMaker::Open(photoOf(800, 400));
  ASSERT_TRUE(card);
  card->SaveButton_Action();
  qputenv("PATH", path);
  ASSERT_TRUE(RunLoopUntil([&] { return QFile::exists(dir.filePath("started")); }, 10000));
  EXPECT_FALSE(card->IsClosed());
  EXPECT_FALSE(card->SaveButton.isEnabled()) << "a second Send while the first is under way";
  card->Close();
  QFile(dir.filePath("go")).open(QIODevice::WriteOnly);
  ASSERT_TRUE(RunLoopUntil([&] { return !told.empty(); }, 10000));
  EXPECT_EQ(told, std::vector<std::string>{"Unable to send \"PlumCard.jpg\" by e-mail: xdg-email "
                                           "ended with status 4."});
  SetMsgBoxSinkForTesting(nullptr);
}

// With no place for the card in the user's cache (a read-only or full disk)
// Send says why, runs no mail tool, and the card stays.
TEST(PlumCardMaker, SendWithNoPlaceForTheCardSaysWhyAndKeepsTheCard) {
  App::Instance().usersEmailApp = "Mail";
  for (const ScratchDisk::Kind kind : {ScratchDisk::ReadOnly, ScratchDisk::FullToTheLastFolder}) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("cache"));
    ScratchDisk disk(dir.filePath("cache").toStdString(), kind);
    if (!disk.Available())
      GTEST_SKIP() << disk.Why();
    ASSERT_TRUE(disk.Spoil());
    const EnvScope cache("XDG_CACHE_HOME", dir.filePath("cache").toStdString());
    StandInPrograms programs;
    programs.Install("xdg-email");
    PlumCardMaker card;
    card.Show(photoOf(800, 400));
    std::vector<std::string> told;
    SetMsgBoxSinkForTesting([&](const std::string& text) { told.push_back(text); });
    card.SaveButton_Action();
    SetMsgBoxSinkForTesting(nullptr);
    ASSERT_EQ(told.size(), 1u);
    const std::string why = kind == ScratchDisk::ReadOnly ? "the disk is read-only"
                                                          : "there is no space left on the disk";
    EXPECT_EQ(told[0], "Unable to send \"PlumCard.jpg\" by e-mail: the folder \"" +
                           FolderitemExtensions::RelativePath(HandOff::Root()) +
                           "\" could not be written: " + why + ".");
    EXPECT_FALSE(card.IsClosed());
    EXPECT_TRUE(card.SaveButton.isEnabled());
    EXPECT_FALSE(programs.Ran("xdg-email"));
    card.Close();
  }
}

// A card the program keeps open is let go when the windows are released,
// before the application object goes.
TEST(PlumCardMaker, AnOpenCardEndsWhenTheWindowsAreReleased) {
  const QPointer<PlumCardMaker> card = PlumCardMaker::Open(photoOf(800, 400));
  ASSERT_TRUE(card);
  ReleaseSharedWindows();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(card);
}

// The stamp and the background of files chosen come once read, the pick
// returning at once: the empty stamp stands in for a stamp on its way, one
// that does not open says so and leaves the stamp shown before, and a
// colour chosen meanwhile is not replaced by the picture still coming.
TEST(PlumCardMaker, TheStampAndTheBackgroundComeOnceRead) {
  QTemporaryDir dir;
  const auto write = [&](const char* name, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(dir.filePath(name)));
    return FolderItem::FromPath(dir.filePath(name).toStdString());
  };
  const FolderItemRef blue = write("blue.png", QSize(200, 200), QColor(0, 0, 255));
  const FolderItemRef green = write("green.png", QSize(1280, 632), QColor(0, 200, 0));
  QFile bad(dir.filePath("bad.png"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a picture");
  bad.close();
  std::vector<std::string> told;
  SetMsgBoxSinkForTesting([&](const std::string& text) { told.push_back(text); });
  FolderItemRef chosen;
  SetOpenFolderItemAnswerForTesting([&](const std::string&) { return chosen; });
  // The middle of the stamp, right of the postmark, on the card.
  const auto stampShows = [](PlumCardMaker& card) {
    return card.Generate()->image().pixelColor(640 - 10 - 30, 10 + 42);
  };

  PlumCardMaker card;
  card.Show(photoOf(800, 400));
  ASSERT_TRUE(RunLoopUntil([&] { return !card.StampComing(); }, 10000));
  const PictureRef sample = card.Stamp;
  ASSERT_TRUE(sample);
  chosen = blue;
  card.ChooseStamp();
  EXPECT_TRUE(card.StampComing());
  EXPECT_EQ(card.Stamp, sample);
  EXPECT_EQ(stampShows(card), QColor(0xE4, 0xE4, 0xE4)) << "no empty stamp meanwhile";
  ASSERT_TRUE(RunLoopUntil([&] { return !card.StampComing(); }, 10000));
  EXPECT_EQ(stampShows(card), QColor(0, 0, 255));
  const PictureRef made = card.Stamp;

  chosen = FolderItem::FromPath(dir.filePath("bad.png").toStdString());
  card.ChooseStamp();
  ASSERT_TRUE(RunLoopUntil([&] { return !card.StampComing(); }, 10000));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Cannot use the file bad.png as a stamp becasue I was unable to open the "
                     "image file.");
  EXPECT_EQ(card.Stamp, made);

  MenuItemRef menu = card.OptionsMenu();
  ASSERT_TRUE(menu);
  chosen = green;
  card.ActionButton_MenuAction(menu->Item(4));
  EXPECT_TRUE(card.BackgroundComing());
  ASSERT_TRUE(RunLoopUntil([&] { return !card.BackgroundComing(); }, 10000));
  EXPECT_EQ(card.Generate()->image().pixelColor(630, 300), QColor(0, 200, 0));

  chosen = blue;
  card.ActionButton_MenuAction(menu->Item(4));
  SetSelectColorAnswerForTesting([](Color& c, const std::string&) {
    c = Color(200, 0, 0);
    return true;
  });
  card.ActionButton_MenuAction(menu->Item(3));
  SetSelectColorAnswerForTesting(nullptr);
  EXPECT_FALSE(card.BackgroundComing());
  ASSERT_TRUE(RunLoopUntil([] { return PictureRequests::Shared().Pending() == 0; }, 10000));
  EXPECT_EQ(card.Generate()->image().pixelColor(630, 300), QColor(200, 0, 0));
  card.Close();
  SetOpenFolderItemAnswerForTesting(nullptr);
  SetMsgBoxSinkForTesting(nullptr);
}

} // namespace
