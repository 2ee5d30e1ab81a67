// The pictures the program's windows read for themselves, through the real
// program on an X server with openbox (run by xvfb-run-test.sh --wm, so with
// the wait guard on), each case in a private home: the Plum Card's stamp and
// background chosen from a photo arrive while the card takes its keys (an
// empty stamp stands in meanwhile), a damaged one is told, and one from an
// EPS file that never ends leaves Ctrl+Q acting at once; the Overlay
// effect's picture arrives in the editor, which takes its keys meanwhile;
// Quick Look of a photo comes while two Get Info panels read such files; and
// a panel's read
// that runs out of time shows no message, so the next key goes where the
// user types it. The program reports what it did through its checkpoints
// (PD_CHECKPOINT_TIMES) and the window manager's lists; input comes from
// xdotool and what the card shows is read back from the screen.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "tests/support/RealProgram.h"

namespace {

const QColor kStampPhoto(0x20, 0x40, 0xe0);
const QColor kBackgroundPhoto(0x30, 0xc0, 0xb0);
// The empty stamp that stands in while a stamp's picture is read.
const QColor kEmptyStamp(0xe4, 0xe4, 0xe4);

// File > Share Via > Plum Card..., by the keys: six enabled items down in the editor's File menu.
const QString kPlumCard = "alt+f Down Down Down Down Down Down Right Return";
// The card's canvas in its window, and in the canvas the part of the stamp
// no postmark covers, and a part of the card only the background shows in.
constexpr QPoint kCanvas(0, 50);
const QRect kStampPart(600, 30, 20, 50);
const QRect kBackgroundPart(600, 260, 30, 40);
// Where a click chooses the stamp, and where the options button is.
constexpr QPoint kStampClick(610, 60);
constexpr QPoint kOptions(70, 389);
// A plain photo's picture read while other reads go on: half a second as a
// rule, a few on a loaded machine; one that waits for the others' reads
// waits for their limit, 15 s.
constexpr double kPictureWithin = 5000;
// A quit that waits for no read: a fraction of a second as a rule, over a
// second on a loaded machine, and seconds more for the sanitized program,
// whose end checks its whole heap for leaks; one that waits for the read
// waits for its limit, 15 s and more.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kQuitsAtOnce = 10000;
#else
constexpr double kQuitsAtOnce = 5000;
#endif
// A key answered while a read goes on, its message shown: tens of
// milliseconds as a rule, a second or so on a loaded machine; one that waits
// for the read waits for its limit, a minute.
constexpr double kAnswersAtOnce = 5000;

class Pictures : public DamagedFiles {
protected:
  // A photo of one colour in the user's Pictures folder.
  QString plain(const QString& name, QColor colour, QSize size = QSize(600, 400)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString file = path("Pictures/" + name);
    EXPECT_TRUE(image.save(file, nullptr, 95));
    return file;
  }

  // The program's one managed window that is neither the main window nor the one given.
  WId third(WId besides) {
    QList<WId> found;
    for (WId w : managedWindows())
      if (w != main_ && w != besides && ownerOf(w) == program_.processId())
        found << w;
    return found.size() == 1 ? found.front() : 0;
  }

  // The Plum Card of the photo in the editor, once the manager shows it.
  WId openCard() {
    if (!keys(main_, kPlumCard) ||
        !eventually([&] { return !windows("Plum Card Maker").isEmpty(); }))
      return 0;
    const WId card = windows("Plum Card Maker").front();
    return eventually([&] { return activeWindow() == card; }) ? card : 0;
  }

  // How many pixels of the part of the card's canvas are near the colour.
  int cardShows(WId card, QColor colour, const QRect& part) {
    return pixelsNear(colour, part.translated(geometry(card).topLeft() + kCanvas));
  }

  // The file chosen in the open dialog the step opened: its path typed into
  // the name field, then Return.
  void choose(WId card, const std::function<void()>& opening, const QString& file) {
    opening();
    WId dialog = 0;
    ASSERT_TRUE(eventually([&] { return (dialog = third(card)) != 0; })) << windowsShown();
    ASSERT_TRUE(eventually([&] { return activeWindow() == dialog; })) << windowsShown();
    ASSERT_TRUE(type(dialog, file));
    ASSERT_TRUE(keys(dialog, "Return"));
    // Gone from the manager's list (a message the pick brings may follow it at once).
    ASSERT_TRUE(eventually([&] { return !managedWindows().contains(dialog); }))
        << "the dialog stays\n"
        << windowsShown();
  }
  void chooseStamp(WId card, const QString& file) {
    choose(
        card, [&] { ASSERT_TRUE(::click(geometry(card).topLeft() + kCanvas + kStampClick)); },
        file);
  }
  void chooseBackground(WId card, const QString& file) {
    choose(
        card,
        [&] {
          ASSERT_TRUE(::click(geometry(card).topLeft() + kOptions));
          // The options menu: Scale, Post Mark, Stamp, Background Color, Background Image.
          ASSERT_EQ(QProcess::execute("xdotool", {"key", "--delay", "100", "Down", "Down", "Down",
                                                  "Down", "Down", "Return"}),
                    0);
        },
        file);
  }

  // Whether the editor's preview shows the colour, left of the effect panel.
  bool editorShows(QColor colour) {
    return pixelsNear(colour, QRect(geometry(main_).topLeft() + QPoint(200, 250), QSize(60, 60))) >
           800;
  }

  // Ctrl+Q to the window: the program ends at once with status 0, no helper left.
  void quitAtOnce(WId from) {
    const std::vector<pid_t> helpers = helpersOf(program_.processId());
    ASSERT_EQ(QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(from)}), 0);
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "--clearmodifiers", "--delay", "0", "ctrl+q"}),
              0);
    const double sent = monotonicMs();
    ASSERT_TRUE(program_.waitForFinished(kWait)) << said_.toStdString();
    EXPECT_LT(monotonicMs() - sent, kQuitsAtOnce) << "the quit waited for the read\n"
                                                  << said_.toStdString();
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit) << said_.toStdString();
    EXPECT_EQ(program_.exitCode(), 0) << said_.toStdString();
    for (pid_t helper : helpers)
      EXPECT_TRUE(
          eventually([helper] { return !QFile::exists(QString("/proc/%1").arg(helper)); }, 2000))
          << "helper " << helper << " outlives the program";
  }
};

// The stamp and the background of the card from a photo: the pick returns at
// once, the empty stamp stands in while the stamp is read, and the card then
// shows each picture; the card is sent from what it shows.
TEST_F(Pictures, TheCardsStampAndBackgroundArriveFromAPhoto) {
  const QString stamp = plain("Stamp.jpg", kStampPhoto);
  const QString background = plain("Background.jpg", kBackgroundPhoto, QSize(1280, 632));
  start({plain("Autumn.jpg", kAutumn)});
  const WId card = openCard();
  ASSERT_TRUE(card) << windowsShown();
  ASSERT_NO_FATAL_FAILURE(chooseStamp(card, stamp));
  ASSERT_TRUE(eventually([&] { return checkpoints("Picture arrived: " + stamp) == 1; }))
      << said_.toStdString();
  EXPECT_TRUE(eventually([&] { return cardShows(card, kStampPhoto, kStampPart) > 150; }))
      << "the card does not show the stamp";
  ASSERT_NO_FATAL_FAILURE(chooseBackground(card, background));
  ASSERT_TRUE(eventually([&] { return checkpoints("Picture arrived: " + background) == 1; }))
      << said_.toStdString();
  EXPECT_TRUE(eventually([&] { return cardShows(card, kBackgroundPhoto, kBackgroundPart) > 250; }))
      << "the card does not show the background";
  EXPECT_GT(cardShows(card, kStampPhoto, kStampPart), 150) << "the stamp went";
  EXPECT_EQ(messagesNaming("Stamp.jpg") + messagesNaming("Background.jpg"), 0);
  quitAtOnce(card);
}

// A stamp from a file whose reader refuses it: told by the card's message
// naming it, and the stamp shown before stays.
TEST_F(Pictures, AStampThatDoesNotOpenIsToldAndTheStampStays) {
  const QString stamp = plain("Stamp.jpg", kStampPhoto);
  const QString damaged = odd("rgb-2-channels.psd");
  start({plain("Autumn.jpg", kAutumn)});
  const WId card = openCard();
  ASSERT_TRUE(card) << windowsShown();
  ASSERT_NO_FATAL_FAILURE(chooseStamp(card, stamp));
  ASSERT_TRUE(eventually([&] { return cardShows(card, kStampPhoto, kStampPart) > 150; }));
  ASSERT_NO_FATAL_FAILURE(chooseStamp(card, damaged));
  ASSERT_TRUE(eventually([&] { return messagesNaming("rgb-2-channels.psd") == 1; }))
      << said_.toStdString();
  EXPECT_TRUE(lastMessage().contains("Cannot use the file rgb-2-channels.psd as a stamp"))
      << lastMessage().toStdString();
  ASSERT_TRUE(eventually([&] { return third(card) != 0 && activeWindow() == third(card); }));
  ASSERT_TRUE(keys(third(card), "Return"));
  ASSERT_TRUE(eventually([&] { return third(card) == 0; }));
  // Once the message, which may lie over it, is gone.
  EXPECT_TRUE(eventually([&] { return cardShows(card, kStampPhoto, kStampPart) > 150; }))
      << "the stamp went";
  quitAtOnce(card);
}

// An EPS file whose drawing never ends chosen as the stamp or the
// background: the pick returns at once, the card shows (the empty stamp in
// the stamp's place), and Ctrl+Q ends the program at once.
TEST_F(Pictures, AnEndlessStampOrBackgroundLeavesCtrlQActingAtOnce) {
  const QString file = odd("never-ends.eps");
  for (const bool asStamp : {true, false}) {
    SCOPED_TRACE(asStamp ? "the stamp" : "the background");
    start({plain("Autumn.jpg", kAutumn)});
    const WId card = openCard();
    ASSERT_TRUE(card) << windowsShown();
    if (asStamp)
      ASSERT_NO_FATAL_FAILURE(chooseStamp(card, file));
    else
      ASSERT_NO_FATAL_FAILURE(chooseBackground(card, file));
    ASSERT_TRUE(eventually([&] { return checkpoints("Picture asked of a helper: " + file) == 1; }))
        << said_.toStdString();
    if (asStamp) {
      EXPECT_TRUE(eventually([&] { return cardShows(card, kEmptyStamp, kStampPart) > 150; }))
          << "no empty stamp in the stamp's place";
    }
    EXPECT_EQ(checkpoints("No picture arrived: " + file), 0) << "the read was over";
    quitAtOnce(card);
    said_.clear();
  }
}

// Advanced Options' Overlay switched on (orange over the photo), its Select
// Picture button and a photo chosen: the pick returns at once, and the editor
// shows the photo laid over once it arrives. An EPS file that never ends
// chosen instead leaves the editor taking its keys: Ctrl+Q asks about the
// changed photo at once.
TEST_F(Pictures, TheOverlaysPictureArrivesWhileTheEditorGoesOn) {
  const QColor orange(0xff, 0x80, 0x00);
  const QString photo = plain("Overlay.jpg", kStampPhoto);
  const QString endless = odd("never-ends.eps");
  const QString autumn = plain("Autumn.jpg", kAutumn);
  for (const QString& file : {photo, endless}) {
    SCOPED_TRACE(file.toStdString());
    start({autumn});
    ASSERT_TRUE(advancedOptions()) << windowsShown();
    // The panel turned down to the Color Adjustments, where Overlay's row is
    // clicked: the module on, with its rows below it.
    ASSERT_TRUE(wheelDown(geometry(main_).topLeft() + QPoint(640, 400), 20));
    ASSERT_TRUE(click(QPoint(600, 540)));
    ASSERT_TRUE(eventually([&] { return editorShows(orange); })) << "Overlay is not on";
    const QString prompt = "Select the picture to overlay onto this layer";
    ASSERT_TRUE(click(QPoint(649, 606)));
    ASSERT_TRUE(eventually([&] { return !windows(prompt).isEmpty(); })) << windowsShown();
    const WId dialog = windows(prompt).front();
    ASSERT_TRUE(type(dialog, file));
    ASSERT_TRUE(keys(dialog, "Return"));
    ASSERT_TRUE(eventually([&] { return windows(prompt).isEmpty(); })) << windowsShown();
    ASSERT_TRUE(eventually([&] { return checkpoints("Picture asked of a helper: " + file) == 1; }))
        << said_.toStdString();
    if (file == photo) {
      ASSERT_TRUE(eventually([&] { return checkpoints("Picture arrived: " + photo) == 1; }))
          << said_.toStdString();
      EXPECT_TRUE(eventually([&] { return editorShows(kStampPhoto); }))
          << "the editor does not show the picture laid over";
    } else {
      const int asked = messagesNaming("Do you want to save the changes");
      ASSERT_EQ(QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(main_)}),
                0);
      ASSERT_EQ(QProcess::execute("xdotool", {"key", "--clearmodifiers", "--delay", "0", "ctrl+q"}),
                0);
      const double sent = monotonicMs();
      ASSERT_TRUE(eventually([&] {
        return messagesNaming("Do you want to save the changes") > asked;
      })) << said_.toStdString();
      double shown = -1;
      for (const QString& line : said_.split('\n'))
        if (line.contains(" Message shown: Do you want to save the changes"))
          shown = line.section(' ', 1, 1).toDouble();
      EXPECT_LT(shown - sent, kAnswersAtOnce) << "the key waited for the read";
      EXPECT_EQ(checkpoints("No picture arrived: " + endless), 0) << "the read was over";
    }
    EXPECT_TRUE(alive());
    stop();
    main_ = 0;
  }
}

// A picture copied in another program and pasted into the editor (Edit >
// Paste) is laid over the photo by the Overlay effect as it came, the copy
// the program keeps of it not read back.
TEST_F(Pictures, APastedPictureIsLaidOverAtOnce) {
  const QString copied = path("copied.png");
  QImage picture(300, 200, QImage::Format_RGB32);
  picture.fill(kStampPhoto);
  ASSERT_TRUE(picture.save(copied));
  start({plain("Autumn.jpg", kAutumn)});
  ASSERT_TRUE(eventually([&] { return editorShows(kAutumn); }));
  OutsideDrag source({"--clipboard", copied});
  ASSERT_TRUE(source.Start()) << source.Failure().toStdString();
  ASSERT_TRUE(keys(main_, "ctrl+v"));
  EXPECT_TRUE(eventually([&] { return editorShows(kStampPhoto); }))
      << "the pasted picture is not laid over the photo";
  EXPECT_TRUE(alive());
}

// Two Get Info panels whose pictures never end, then Quick Look of a plain
// photo: its picture comes while they read, long before their reads' limit.
// Asked during the folder's first pass, as a user does.
TEST_F(Pictures, QuickLookComesWhileTwoPanelsReadEndlessFiles) {
  const QString endless[] = {odd("never-ends.eps", "a-loop.eps"),
                             odd("never-ends.eps", "b-loop.eps")};
  const QString photo = plain("c-photo.jpg", kHarbour);
  start({path("Pictures")}, true);
  // The panels stay above the browser: the next file is selected by its key.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(i == 0 ? click(cell(0)) : keys(main_, "Right"));
    ASSERT_TRUE(eventually([&] { return checkpoints("Selection changed to 1") >= i + 1; }));
    ASSERT_TRUE(keys(main_, "ctrl+i"));
    const QString name = QFileInfo(endless[i]).fileName();
    ASSERT_TRUE(eventually([&] {
      return checkpoints("Info shown: " + name + " info") == 1 &&
             checkpoints("Picture asked of a helper: " + endless[i]) == 1;
    })) << said_.toStdString();
  }
  ASSERT_TRUE(keys(main_, "Right"));
  ASSERT_TRUE(eventually([&] { return checkpoints("Selection changed to 1") >= 3; }));
  ASSERT_EQ(QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(main_)}), 0);
  ASSERT_EQ(QProcess::execute("xdotool", {"key", "--clearmodifiers", "--delay", "0", "ctrl+y"}), 0);
  const double sent = monotonicMs();
  ASSERT_TRUE(eventually([&] { return checkpointTime("Picture arrived: " + photo) > 0; }))
      << said_.toStdString();
  EXPECT_LT(checkpointTime("Picture arrived: " + photo) - sent, kPictureWithin)
      << "Quick Look's picture waited for the panels' reads";
  for (const QString& file : endless)
    EXPECT_EQ(checkpoints("No picture arrived: " + file), 0) << "a panel's read was over";
  EXPECT_EQ(checkpoints("Thumbnails made"), 0) << "the first pass was over";
  EXPECT_TRUE(alive());
}

// A Get Info panel on an EPS file that never ends, left open while the user
// goes on to Quick Look of another photo: when the panel's read runs out of
// time it shows no picture and no message, and the Space typed next closes
// Quick Look.
TEST_F(Pictures, APanelsFailedReadShowsNoMessage) {
  const QString endless = odd("never-ends.eps", "a-loop.eps");
  const QString photo = plain("b-photo.jpg", kHarbour);
  start({path("Pictures")}, true);
  ASSERT_TRUE(click(cell(0)));
  ASSERT_TRUE(eventually([&] { return checkpoints("Selection changed to 1") >= 1; }));
  ASSERT_TRUE(keys(main_, "ctrl+i"));
  ASSERT_TRUE(eventually([&] { return checkpoints("Info shown: a-loop.eps info") == 1; }))
      << said_.toStdString();
  ASSERT_TRUE(keys(main_, "Right"));
  ASSERT_TRUE(eventually([&] { return checkpoints("Selection changed to 1") >= 2; }));
  ASSERT_TRUE(keys(main_, "ctrl+y"));
  ASSERT_TRUE(eventually([&] { return checkpoints("Picture arrived: " + photo) == 1; }))
      << said_.toStdString();
  // The panel's read gives up at its limit (a thumbnail's, 15 s).
  ASSERT_TRUE(
      eventually([&] { return checkpoints("No picture arrived: " + endless) == 1; }, 4 * kWait))
      << said_.toStdString();
  const QList<WId> quickLook = windows("b-photo.jpg");
  ASSERT_EQ(quickLook.size(), 1) << windowsShown();
  ASSERT_TRUE(keys(quickLook.front(), "space"));
  EXPECT_TRUE(eventually([&] { return checkpoints("Quick Look closed") == 1; }))
      << "the Space went elsewhere\n"
      << said_.toStdString();
  EXPECT_EQ(messagesNaming("a-loop.eps"), 0) << lastMessage().toStdString();
  EXPECT_FALSE(windows("a-loop.eps info").isEmpty()) << "the panel closed";
  EXPECT_TRUE(alive());
}

} // namespace
