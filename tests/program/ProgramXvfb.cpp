// The program itself on an X server with openbox (run by xvfb-run-test.sh
// --wm), each case in a private home: a file or a picture dragged from
// another program onto the editor's preview opens there, the browser, the
// sidebar and the styles bar take no drop, a file handed over by a second
// start waits while Save As, Page Setup, File > Open (which keeps the keys),
// an Export's save or an open is under way and opens once the whole command
// has returned, the Export window writes what it shows: it follows a style
// or another layout, shows and writes the whole photo whatever layer the
// editor shows, and closes when the photo it was opened for is replaced
// or its page is left, the browser has the keys after a start, a photo
// handed over during Picture Full Screen leaves full screen and has the keys,
// and an iPhoto library's album and events show their photos in every view.
// Damaged files (DamagedFiles, a test of its own): a damaged Photoshop file
// opened from the command line, and a file that crashes its decoder handed
// over, opened by Return in the browser and by Quick Look, are told by a
// message naming them, the program goes on and after the hand-over the
// unsaved photo in the editor stays; an EPS file
// that never finishes drawing holds no key in the column view, Quick Look
// and Get Info of it take their keys at once, and the keys and close box
// that leave or quit act at once during its open.
// The program reports what it did through its checkpoints (PD_CHECKPOINT_TIMES)
// and the window manager's lists; what is on the screen is read back from it.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <time.h>
#include <vector>

#include "tests/support/PhotoLibrary.h"
#include "tests/support/RealProgram.h"
#include "tests/support/Screenshot.h"

namespace {

TEST_F(RealProgram, AFileDroppedOnThePreviewOpensThere) {
  const QString autumn = photo("Autumn.jpg", kAutumn);
  const struct {
    const char* name;
    QString file;
    QColor colour;
  } cases[] = {{"a JPEG", photo("Harbour.jpg", kHarbour), kHarbour},
               {"an EPS file", eps("Sea.eps", kSea), kSea}};
  start({autumn});
  ASSERT_TRUE(eventually([&] { return shows(kAutumn); }));
  int shown = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(drop({c.file}, middle()), 0) << "the preview took the drop";
    ++shown;
    EXPECT_TRUE(eventually([&] { return checkpoints("Photo shown in the editor") == shown; }));
    EXPECT_TRUE(eventually([&] { return shows(c.colour); })) << "the dropped photo is shown";
  }
}

TEST_F(RealProgram, APictureDroppedOnThePreviewOpensAsANewPhoto) {
  const QString file = picture();
  start({photo("Autumn.jpg", kAutumn)});
  EXPECT_NE(drop({"--picture", file}, middle()), 0);
  EXPECT_TRUE(eventually([&] { return checkpoints("Photo shown in the editor") == 2; }));
  EXPECT_TRUE(eventually([&] { return shows(kPicture); }));
}

TEST_F(RealProgram, TheBrowserTheSidebarAndTheStylesBarTakeNoDrop) {
  const QString harbour = photo("Harbour.jpg", kHarbour);
  start({});
  const QRect inside = geometry(main_);
  EXPECT_EQ(drop({harbour}, inside.center(), false), 0) << "the browser";
  EXPECT_EQ(drop({harbour}, QPoint(inside.left() + 60, inside.center().y()), false), 0)
      << "the sidebar";
  EXPECT_EQ(checkpoints("Photo shown in the editor"), 0);
  ASSERT_TRUE(handOver({photo("Autumn.jpg", kAutumn)}));
  ASSERT_TRUE(eventually([&] { return shows(kAutumn); }));
  EXPECT_EQ(drop({harbour}, QPoint(inside.center().x(), inside.bottom() - 90), false), 0)
      << "the styles bar";
  EXPECT_EQ(checkpoints("Photo shown in the editor"), 1);
  EXPECT_TRUE(shows(kAutumn));
}

// A file handed over while a dialog is up waits for it; the photo under the
// dialog stays until it has closed, then the file opens.
TEST_F(RealProgram, AFileHandedOverWaitsForSaveAs) {
  const QString file = picture();
  const QString harbour = photo("Harbour.jpg", kHarbour);
  start({photo("Autumn.jpg", kAutumn)});
  // A dropped picture is a new photo, changed and without a file: Save asks where.
  EXPECT_NE(drop({"--picture", file}, middle()), 0);
  ASSERT_TRUE(eventually([&] { return shows(kPicture); }));
  ASSERT_TRUE(keys(main_, "ctrl+s"));
  ASSERT_TRUE(eventually([&] { return !windows("Save As").isEmpty(); }));
  const WId saveAs = windows("Save As").front();
  const int written = checkpoints("Preparing data");

  ASSERT_TRUE(handOver({harbour}));
  ASSERT_TRUE(eventually([&] { return checkpoints("Hand-over handled") == 1; }))
      << "the hand-over was not taken while Save As was up";
  EXPECT_EQ(windowCount(), 2) << "nothing more was asked over Save As";
  EXPECT_EQ(checkpoints("Photo shown in the editor"), 2);
  EXPECT_EQ(checkpoints("Preparing data"), written) << "the handed-over photo opened";

  ASSERT_TRUE(keys(saveAs, "Return"));
  EXPECT_TRUE(eventually([&] { return checkpoints("Photo shown in the editor") == 3; }));
  EXPECT_TRUE(eventually([&] { return shows(kHarbour); }));
  EXPECT_TRUE(QFileInfo(path("data/com.kelvanto.plumoraduvida/My Plumora Duvida/"
                             "New Image from Darg & Drop.plumPhoto"))
                  .isDir())
      << "Save As wrote the dropped picture's package";
  EXPECT_EQ(windowCount(), 1);
}

TEST_F(RealProgram, AFileHandedOverWaitsForPageSetup) {
  const QString harbour = photo("Harbour.jpg", kHarbour);
  start({photo("Autumn.jpg", kAutumn)});
  ASSERT_TRUE(keys(main_, "ctrl+shift+p"));
  ASSERT_TRUE(eventually([&] { return !windows("Page Setup").isEmpty(); }));
  const WId pageSetup = windows("Page Setup").front();
  const int written = checkpoints("Preparing data");

  ASSERT_TRUE(handOver({harbour}));
  ASSERT_TRUE(eventually([&] { return checkpoints("Hand-over handled") == 1; }));
  EXPECT_EQ(checkpoints("Photo shown in the editor"), 1) << "nothing opened under Page Setup";
  // Opening an image file writes its working copy first.
  EXPECT_EQ(checkpoints("Preparing data"), written) << "the handed-over photo opened";

  ASSERT_TRUE(keys(pageSetup, "Escape"));
  EXPECT_TRUE(eventually([&] { return checkpoints("Photo shown in the editor") == 2; }));
  EXPECT_TRUE(eventually([&] { return shows(kHarbour); }));
}

// A style or border file among the user's own that is a link to a device, or
// a FIFO, is passed over at the start: no message names the device, and the
// editor opens the photo.
TEST_F(RealProgram, SpecialFilesAmongTheUsersStylesAndBordersArePassedOver) {
  const QString elements = path("data/com.kelvanto.plumoraduvida/");
  for (const char* folder : {"1-Click Styles", "Borders"})
    ASSERT_TRUE(QDir().mkpath(elements + folder));
  ASSERT_TRUE(QFile::link("/dev/null", elements + "1-Click Styles/Warm Glow.oneClick"));
  ASSERT_TRUE(QFile::link("/dev/zero", elements + "Borders/Gold Leaf.plumBorder"));
  ASSERT_EQ(
      ::mkfifo(QFile::encodeName(elements + "1-Click Styles/Pipe.oneClick").constData(), 0600), 0);
  start({photo("Autumn.jpg", kAutumn)});
  EXPECT_TRUE(eventually([&] { return shows(kAutumn); }));
  EXPECT_EQ(windowCount(), 1) << "a message over the editor";
}

// A photo whose name is not UTF-8 ("café" in Latin-1): File > Open lists it
// and opens it by its shown name, and Export proposes that name readably.
TEST_F(RealProgram, APhotoNamedInLatin1OpensFromFileOpenAndExportsUnderAReadableName) {
  const QString harbour = photo("Harbour.jpg", kHarbour);
  const QByteArray latin1 = QFile::encodeName(path("Pictures/")) + "caf\xE9.jpg";
  ASSERT_EQ(::rename(QFile::encodeName(harbour).constData(), latin1.constData()), 0);
  ASSERT_TRUE(giveKeyboard(0xe9)) << "no spare key for \"é\"";
  start({photo("Autumn.jpg", kAutumn)});
  ASSERT_TRUE(keys(main_, "ctrl+o"));
  ASSERT_TRUE(eventually([&] { return !windows("Open").isEmpty(); }));
  const WId open = windows("Open").front();
  ASSERT_EQ(QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(open), "type",
                                          "--delay", "60", "café.jpg"}),
            0);
  ASSERT_TRUE(keys(open, "Return"));
  EXPECT_TRUE(eventually([&] { return checkpoints("Photo shown in the editor") == 2; }));
  EXPECT_TRUE(eventually([&] { return shows(kHarbour); }));

  // Export with its own choices: the file is written beside the photo.
  ASSERT_TRUE(keys(main_, "ctrl+shift+e"));
  ASSERT_TRUE(eventually([&] { return !windows("Export").isEmpty(); }));
  ASSERT_TRUE(keys(windows("Export").front(), "Return"));
  ASSERT_TRUE(eventually([&] { return !windows("Save As").isEmpty(); }));
  ASSERT_TRUE(keys(windows("Save As").front(), "Return"));
  EXPECT_TRUE(eventually([&] { return QFile::exists(path("Pictures/café.jpg")); }))
      << QDir(path("Pictures")).entryList().join(", ").toStdString();
}

TEST_F(RealProgram, ExportClosesWhenItsPhotoIsReplaced) {
  const QString harbour = photo("Harbour.jpg", kHarbour);
  start({photo("Autumn.jpg", kAutumn)});
  ASSERT_TRUE(keys(main_, "ctrl+shift+e"));
  ASSERT_TRUE(eventually([&] { return !windows("Export").isEmpty(); }));
  ASSERT_TRUE(handOver({harbour}));
  EXPECT_TRUE(eventually([&] { return checkpoints("Photo shown in the editor") == 2; }));
  EXPECT_TRUE(eventually([&] { return windows("Export").isEmpty(); }))
      << "the Export window of the replaced photo is still open";
  EXPECT_TRUE(shows(kHarbour));
}

// A photo handed over during View > Picture Full Screen: full screen is left
// first, the photo handed over shows in the editor, and the keys go to the
// main window.
TEST_F(RealProgram, AHandOverDuringPictureFullScreenLeavesFullScreen) {
  const QString harbour = photo("Harbour.jpg", kHarbour);
  start({photo("Autumn.jpg", kAutumn)});
  ASSERT_TRUE(eventually([&] { return shows(kAutumn); }));
  const qint64 me = program_.processId();
  const auto fullScreen = [&] {
    const QList<WId> found = shownWindows(me, "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN");
    return found.isEmpty() ? WId(0) : found.front();
  };
  // View, once its menu is open: past Show Colors and Before & After.
  ASSERT_TRUE(keys(main_, "alt+v"));
  ASSERT_TRUE(eventually(
      [&] { return !shownWindows(me, "_NET_WM_WINDOW_TYPE", "_POPUP_MENU").isEmpty(); }));
  ASSERT_EQ(QProcess::execute("xdotool", {"key", "--delay", "100", "Down", "Down", "Return"}), 0);
  ASSERT_TRUE(eventually([&] { return fullScreen() != 0 && activeWindow() == fullScreen(); }))
      << windowsShown();
  const QRect screen = geometry(fullScreen());
  ASSERT_TRUE(eventually([&] {
    const QImage patch = onScreen(QRect(screen.center() - QPoint(20, 20), QSize(40, 40)));
    return !patch.isNull() && near(patch.pixelColor(20, 20), kAutumn);
  })) << "the full-screen view shows the photo";

  ASSERT_TRUE(handOver({harbour}));
  EXPECT_TRUE(eventually([&] { return checkpoints("Photo shown in the editor") == 2; }))
      << said_.toStdString();
  EXPECT_TRUE(eventually([&] { return fullScreen() == 0; })) << "still full screen\n"
                                                             << windowsShown();
  EXPECT_TRUE(eventually([&] { return activeWindow() == main_; }))
      << "the main window is not the active one";
  EXPECT_TRUE(eventually([&] { return shows(kHarbour); })) << "the photo handed over is not seen";
  // Export's keys, to whichever window has the keys, as a user's key press goes.
  ASSERT_EQ(QProcess::execute("xdotool", {"key", "--clearmodifiers", "ctrl+shift+e"}), 0);
  EXPECT_TRUE(eventually([&] { return !windows("Export").isEmpty(); }))
      << "the keys did not reach the main window";
}

// After a start, with no argument or a folder given, the keys are the
// browser's: Right selects the first photo and Return opens it.
TEST_F(RealProgram, AfterAStartTheBrowserHasTheKeys) {
  const QString autumn = photo("Autumn.jpg", kAutumn);
  QDir(home_.path()).mkpath("Trip");
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(kHarbour);
  ASSERT_TRUE(image.save(path("Trip/Harbour.jpg"), nullptr, 95));
  const struct {
    const char* start;
    QStringList arguments;
    QColor colour;
  } cases[] = {{"no argument: Pictures", {}, kAutumn},
               {"a folder given", {path("Trip")}, kHarbour}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    start(c.arguments, true);
    // What the keys do waits for nothing but the window manager's focus.
    ASSERT_TRUE(eventually([&] { return activeWindow() == main_; }));
    ASSERT_TRUE(keys(main_, "Right"));
    ASSERT_TRUE(keys(main_, "Return"));
    EXPECT_TRUE(eventually([&] { return checkpoints("Photo shown in the editor") == 1; }))
        << said_.toStdString();
    EXPECT_TRUE(eventually([&] { return shows(c.colour); }));
    stop();
  }
}

// A file handed over while File > Open is up waits for it, and the chooser
// keeps the keys: Escape closes it, and the file opens then.
TEST_F(RealProgram, FileOpenKeepsTheKeysAfterAHandOver) {
  const QString harbour = photo("Harbour.jpg", kHarbour);
  start({photo("Autumn.jpg", kAutumn)});
  ASSERT_TRUE(keys(main_, "ctrl+o"));
  ASSERT_TRUE(eventually([&] { return !windows("Open").isEmpty(); }));
  const WId open = windows("Open").front();
  ASSERT_TRUE(eventually([&] { return activeWindow() == open; }));
  ASSERT_TRUE(handOver({harbour}));
  ASSERT_TRUE(eventually([&] { return checkpoints("Hand-over handled") == 1; }));
  EXPECT_TRUE(eventually([&] { return activeWindow() == open; }))
      << "the chooser is no longer the active window";
  // Escape to whichever window has the keys, as a user's key press goes.
  ASSERT_EQ(QProcess::execute("xdotool", {"key", "--clearmodifiers", "Escape"}), 0);
  EXPECT_TRUE(eventually([&] { return windows("Open").isEmpty(); })) << "Escape did not reach it";
  EXPECT_TRUE(eventually([&] { return checkpoints("Photo shown in the editor") == 2; }));
  EXPECT_TRUE(eventually([&] { return shows(kHarbour); }));
}

// Files of scripts/make-odd-images that end or hang their decoder, in the real program.

TEST_F(DamagedFiles, OneGivenOnTheCommandLineIsToldAndTheProgramGoesOn) {
  for (const char* name : {"rgb-2-channels.psd", "rgb-1-channel.psd", "huge-png4000.ico"}) {
    SCOPED_TRACE(name);
    const QString file = odd(name);
    // The start's own open tells, over its main window, before its start-up is over.
    program_.setProcessEnvironment(env_);
    program_.start(QStringLiteral(PD_PROGRAM), {file});
    ASSERT_TRUE(program_.waitForStarted(kWait));
    ASSERT_TRUE(eventually([&] { return messagesNaming(name) == 1; })) << said_.toStdString();
    EXPECT_TRUE(lastMessage().contains("Unable To Open")) << lastMessage().toStdString();
    EXPECT_TRUE(alive());
    // The main window: the largest of the program's (the message's has its name too).
    ASSERT_TRUE(eventually([&] { return windowCount() >= 2; }));
    for (WId w : windows("Plumora Duvida"))
      if (!main_ || geometry(w).width() * geometry(w).height() >
                        geometry(main_).width() * geometry(main_).height())
        main_ = w;
    dismissMessage();
    ASSERT_TRUE(eventually([&] { return checkpoints("Start-up finished") == 1; }));
    // The program goes on: the next photo opens.
    ASSERT_TRUE(handOver({photo("Autumn.jpg", kAutumn)}));
    EXPECT_TRUE(eventually([&] { return shows(kAutumn); }));
    EXPECT_TRUE(alive());
    program_.kill();
    program_.waitForFinished(kWait);
    said_.clear();
    main_ = 0;
    QFile::remove(file);
  }
}

// A file whose decoder crashes, with an unsaved photo in the editor, a new
// start each: handed over, opened by Return in the browser and shown by Quick
// Look, the browser reached by a hand-over of the folder. Each road asks the
// save question first (answered Don't Save); the file is told by a message
// naming it and the program goes on. A hand-over's failed open leaves the
// unsaved photo in the editor, still unsaved. The reader refuses the damaged
// Photoshop files before any decoder sees them: a good one named for the
// helper's test hook crashes the helper that reads it instead.
TEST_F(DamagedFiles, OneHandedOverOrOpenedInTheBrowserIsTold) {
  const QString autumn = photo("Autumn.jpg", kAutumn);
  const struct {
    const char* road;
    QString file;
    const char* open; // in the browser; nullptr: handed over
  } roads[] = {
      {"a hand-over", odd("rgb.psd", "segv-here.psd"), nullptr},
      {"Return", path("Pictures/segv-here.psd"), "Return"},
      {"Quick Look", path("Pictures/segv-here.psd"), "ctrl+y"},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    const QString name = QFileInfo(r.file).fileName();
    start({autumn});
    unsavedPhoto();
    if (r.open) {
      ASSERT_NO_FATAL_FAILURE(browsePictures());
      // The second cell: the file (its names in order).
      ASSERT_TRUE(click(cell(1)));
      ASSERT_TRUE(keys(main_, r.open));
    } else {
      ASSERT_TRUE(handOver({r.file}));
      ASSERT_NO_FATAL_FAILURE(dontSave());
    }
    ASSERT_TRUE(eventually([&] { return messagesNaming(name) == 1; })) << said_.toStdString();
    EXPECT_TRUE(lastMessage().contains("couldn't be used because")) << lastMessage().toStdString();
    EXPECT_TRUE(alive());
    dismissMessage();
    EXPECT_TRUE(alive());
    // Quick Look (titled with the file's name) closes on its key.
    if (!windows(name).isEmpty()) {
      ASSERT_TRUE(keys(windows(name).front(), "space"));
      ASSERT_TRUE(eventually([&] { return windows(name).isEmpty(); }));
    }
    if (!r.open)
      expectTheUnsavedPhoto();
    program_.kill();
    program_.waitForFinished(kWait);
    said_.clear();
  }
}

// An EPS file whose PostScript never ends, clicked in the column view: the
// keys go on at once (the next file's preview is there long before the
// draw's limit), and the program stays.
TEST_F(DamagedFiles, AnEpsThatNeverEndsHoldsNoKeyInTheColumnView) {
  odd("never-ends.eps");
  photo("Harbour.jpg", kHarbour);
  start({path("Pictures")}, true, "Thumbnails made");
  ASSERT_TRUE(keys(main_, "ctrl+3"));
  // The column's second cell: the EPS file (its names in order).
  ASSERT_TRUE(click(QPoint(288, 340)));
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(keys(main_, "h"));
  // The preview of the harbour fills a good part of the window's right side.
  const QRect window = geometry(main_);
  const QRect preview(window.center().x(), window.top(), window.width() / 2, window.height());
  const auto harbourShown = [&] { return pixelsNear(kHarbour, preview) > 2000; };
  ASSERT_TRUE(eventually(harbourShown)) << "the next file's preview never came";
  EXPECT_LT(clock.elapsed(), 5000) << "the keys waited for the EPS file";
  EXPECT_TRUE(alive());
}

// A key answered while a read goes on: in tens of milliseconds as a rule,
// a few hundred on a loaded machine; one that waited for the read waits for
// its whole time limit, many seconds.
constexpr double kAnswersWithin = 1000;

// Quick Look and Get Info of an EPS file whose drawing never ends, asked
// during the folder's first pass: while a helper reads the file the window
// takes its closing key at once (by the program's clock), and Ctrl+Q ends
// the program without waiting for the read, with no helper left.
TEST_F(DamagedFiles, QuickLookAndGetInfoOfAnEpsThatNeverEndsTakeTheirKeysAtOnce) {
  const QString file = odd("never-ends.eps");
  photo("Harbour.jpg", kHarbour);
  const struct {
    const char* window;
    const char* open;
    QString title;
    const char* shown;
    const char* close;
    const char* closed;
  } cases[] = {
      {"Quick Look", "ctrl+y", "never-ends.eps", "Quick Look shown", "space", "Quick Look closed"},
      {"Get Info", "ctrl+i", "never-ends.eps info", "Info shown", "Escape", "Info closed"},
  };
  for (const auto& c : cases)
    for (const bool quit : {false, true}) {
      SCOPED_TRACE(std::string(c.window) + (quit ? ", then Ctrl+Q" : ", then its key"));
      ASSERT_NO_FATAL_FAILURE(start({path("Pictures")}, true))
          << program_.errorString().toStdString();
      // The second cell: the EPS file (its names in order).
      ASSERT_TRUE(click(cell(1)));
      ASSERT_TRUE(eventually([&] { return checkpoints("Selection changed to 1") >= 1; }));
      const int asked = checkpoints("Picture asked of a helper: " + file);
      ASSERT_TRUE(keys(main_, c.open));
      ASSERT_TRUE(eventually([&] {
        return checkpoints(QString(c.shown) + ": " + c.title) == 1 &&
               checkpoints("Picture asked of a helper: " + file) > asked;
      })) << said_.toStdString();
      EXPECT_EQ(checkpoints("Thumbnails made"), 0) << "the first pass was over";
      ASSERT_TRUE(eventually([&] { return !windows(c.title).isEmpty(); })) << windowsShown();
      const WId shown = windows(c.title).front();
      ASSERT_EQ(QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(shown)}),
                0);
      ASSERT_TRUE(eventually([&] { return activeWindow() == shown; }));
      const std::vector<pid_t> helpers = helpersOf(program_.processId());
      ASSERT_FALSE(helpers.empty());
      // Timed from xdotool's end, a moment after the key went out: the
      // start of a program on a loaded machine is no part of the answer.
      ASSERT_EQ(QProcess::execute("xdotool", {"key", "--clearmodifiers", "--delay", "0",
                                              quit ? "ctrl+q" : c.close}),
                0);
      const double sent = monotonicMs();
      if (quit) {
        expectCleanEnd(helpers, sent, kQuitsWithin, "the quit waited for the read");
      } else {
        ASSERT_TRUE(eventually([&] { return checkpoints(c.closed) == 1; })) << said_.toStdString();
        EXPECT_LT(checkpointTime(c.closed) - sent, kAnswersWithin) << "the key waited";
        EXPECT_TRUE(eventually([&] { return windows(c.title).isEmpty(); }));
        EXPECT_TRUE(alive());
      }
      stop();
      main_ = 0;
    }
}

// The editor's open of an EPS file whose drawing never ends, given on the
// command line: as its panel shows, the keys and the close box that leave or
// quit cancel the read and then do what they say at once, and Escape cancels
// it and leaves the browser as it was.
TEST_F(DamagedFiles, TheOpenPanelsLeavingKeysActAtOnce) {
  const QString file = odd("never-ends.eps");
  const struct {
    const char* keys;
    bool quits;
  } cases[] = {
      {"ctrl+q", true},
      {"ctrl+w", true}, // in the browser, closing the window quits
      {"alt+F4", true}, // the window manager's close, as the close box
      {"Escape", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    program_.setProcessEnvironment(env_);
    program_.start(QStringLiteral(PD_PROGRAM), {file});
    ASSERT_TRUE(program_.waitForStarted(kWait));
    // The files given are opened at the end of the start-up, its main window shown.
    ASSERT_TRUE(eventually([&] {
      return checkpoints("Main window painted") == 1 &&
             said_.contains("Progress shown: Opening Image never-ends");
    })) << said_.toStdString();
    ASSERT_TRUE(eventually([&] { return !windows("Plumora Duvida").isEmpty(); }));
    main_ = windows("Plumora Duvida").front();
    ASSERT_TRUE(
        QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(main_)}) == 0);
    const std::vector<pid_t> helpers = helpersOf(program_.processId());
    ASSERT_FALSE(helpers.empty());
    const double sent = monotonicMs();
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "--clearmodifiers", c.keys}), 0);
    if (c.quits) {
      expectCleanEnd(helpers, sent, kQuitsWithin, "the key waited for the read");
    } else {
      // The read given up: a photo handed over now opens, as it does once
      // the command under way is over.
      ASSERT_TRUE(handOver({photo("Autumn.jpg", kAutumn)}));
      EXPECT_TRUE(eventually([&] { return checkpoints("Photo shown in the editor") == 1; }, 5000))
          << "the open went on after Escape";
      EXPECT_TRUE(alive());
      stop();
    }
    said_.clear();
    main_ = 0;
  }
}

} // namespace

// A file handed over while Export saves waits until the save has wholly
// returned, its progress panel too: the file written under the name typed
// holds the photo Export showed, and the handed-over photo opens after.
TEST_F(RealProgram, AFileHandedOverWhileExportSavesOpensOnceTheExportIsWritten) {
  const QString harbour = photo("Harbour.jpg", kHarbour);
  start({photo("Autumn.jpg", kAutumn)});
  ASSERT_TRUE(keys(main_, "ctrl+shift+e"));
  ASSERT_TRUE(eventually([&] { return !windows("Export").isEmpty(); }));
  ASSERT_TRUE(keys(windows("Export").front(), "Return"));
  ASSERT_TRUE(eventually([&] { return !windows("Save As").isEmpty(); }));
  const WId saveAs = windows("Save As").front();

  ASSERT_TRUE(handOver({harbour}));
  ASSERT_TRUE(eventually([&] { return checkpoints("Hand-over handled") == 1; }));
  EXPECT_EQ(checkpoints("Photo shown in the editor"), 1) << "nothing opened under Save As";
  ASSERT_TRUE(keys(saveAs, "ctrl+a"));
  ASSERT_TRUE(type(saveAs, "Written.jpg"));
  ASSERT_TRUE(keys(saveAs, "Return"));
  EXPECT_TRUE(eventually([&] { return checkpoints("Photo shown in the editor") == 2; }));
  EXPECT_TRUE(eventually([&] { return shows(kHarbour); })) << "the handed-over photo opened";
  const QString written = path("Pictures/Written.jpg");
  ASSERT_TRUE(QFile::exists(written))
      << QDir(path("Pictures")).entryList().join(", ").toStdString();
  EXPECT_TRUE(near(meanColour(written), kAutumn))
      << "the file holds " << meanColour(written).name().toStdString();
  EXPECT_TRUE(windows("Export").isEmpty()) << "Export closed after its save";
}

// Opening another photo while the shown one is changed, by File > Open and by
// Open Recent: a file handed over while the save question is up, or while
// the chooser is, waits until the whole command has returned. The photo
// chosen opens, then the handed-over one, after one question.
TEST_F(RealProgram, WhatComesDuringAnOpenOpensAfterThePhotoChosen) {
  const QString file = picture();
  const QString harbour = photo("Harbour.jpg", kHarbour);
  const QString sea = photo("Sea.jpg", kSea);
  // Sea in the recent list.
  QDir().mkpath(path("config"));
  QFile prefs(path("config/com.kelvanto.plumoraduvida.plist"));
  ASSERT_TRUE(prefs.open(QIODevice::WriteOnly));
  prefs.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>RecentItemCount</key><integer>1</integer><key>RecentItem0</key><string>" +
               sea.toHtmlEscaped() + "</string></dict></plist>\n")
                  .toUtf8());
  prefs.close();
  enum class Command { FileOpen, OpenRecent };
  enum class Arrival { HandedOverUnderTheQuestion, HandedOverUnderTheChooser };
  const struct {
    const char* name;
    Command command;
    Arrival arrival;
  } cases[] = {
      {"File > Open, handed over under the question", Command::FileOpen,
       Arrival::HandedOverUnderTheQuestion},
      {"File > Open, handed over under the chooser", Command::FileOpen,
       Arrival::HandedOverUnderTheChooser},
      {"Open Recent, handed over under the question", Command::OpenRecent,
       Arrival::HandedOverUnderTheQuestion},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start({photo("Autumn.jpg", kAutumn)});
    // A dropped picture is a new photo, changed: opening another asks first.
    EXPECT_NE(drop({"--picture", file}, middle()), 0);
    ASSERT_TRUE(eventually(
        [&] { return checkpoints("Photo shown in the editor") == 2 && shows(kPicture); }));
    const auto arrive = [&] {
      ASSERT_TRUE(handOver({harbour}));
      ASSERT_TRUE(eventually([&] { return checkpoints("Hand-over handled") == 1; }));
    };
    if (c.command == Command::FileOpen) {
      ASSERT_TRUE(keys(main_, "ctrl+o"));
      ASSERT_TRUE(eventually([&] { return !windows("Open").isEmpty(); }));
      const WId open = windows("Open").front();
      if (c.arrival == Arrival::HandedOverUnderTheChooser)
        arrive();
      ASSERT_TRUE(type(open, "Sea.jpg"));
      ASSERT_TRUE(keys(open, "Return"));
    } else {
      // File (New From iSight Camera... lit first), past Open... to Open
      // Recent, into it: Sea.
      ASSERT_TRUE(keys(main_, "alt+f Down Down Right Return"));
    }
    ASSERT_TRUE(eventually([&] { return windows("Open").isEmpty() && other() != 0; }))
        << "the save question";
    const WId question = other();
    if (c.arrival != Arrival::HandedOverUnderTheChooser)
      arrive();
    EXPECT_EQ(checkpoints("Photo shown in the editor"), 2) << "nothing opened under it";
    ASSERT_TRUE(keys(question, "alt+d")) << "Don't Save";
    EXPECT_TRUE(eventually([&] { return checkpoints("Photo shown in the editor") == 4; }))
        << "the photo chosen, then the one that came meanwhile";
    EXPECT_TRUE(eventually([&] { return shows(kHarbour); })) << "what came meanwhile is last";
    EXPECT_EQ(windowCount(), 1) << "a second question";
    stop();
  }
}

// A style clicked while Export of the photo is open: Export's preview follows
// at once, and Save writes the styled photo the preview shows.
TEST_F(RealProgram, ExportOfThePhotoFollowsAStyleAndWritesWhatItShows) {
  const QString autumn = ramp("Autumn.jpg", kAutumn, kPicture);
  start({autumn});
  const WId exporting = openExport(true);
  ASSERT_NE(exporting, 0u);
  ASSERT_TRUE(eventually([&] { return checkpoints("Export preview drawn") == 1; }));
  const QImage plain = placed(exportPreview(exporting), QSize(800, 600));
  // Clear Day, the first style of the bar.
  const QRect inside = geometry(main_);
  ASSERT_TRUE(click(QPoint(inside.left() + 230, inside.bottom() - 100)));
  ASSERT_TRUE(eventually([&] { return checkpoints("Export preview drawn") == 2; }))
      << "the preview follows the style\n"
      << windowsShown() << said_.toStdString();
  const QImage shown = placed(exportPreview(exporting), QSize(800, 600));
  EXPECT_GT(apart(plain, shown), 3.0) << "the style shows";
  const QString written = saveExportAs(exporting, "Styled.jpg");
  ASSERT_TRUE(QFile::exists(written)) << windowsShown() << said_.toStdString();
  EXPECT_LT(apart(QImage(written), shown), 3.0) << "the file holds what the preview showed";
  EXPECT_GT(apart(QImage(written), QImage(autumn)), 3.0) << "the file holds the styled photo";
}

// Another layout chosen while Export of the page is open: Export follows with
// the new page, of another shape, and Save writes it as its preview shows it.
TEST_F(RealProgram, ExportOfThePageFollowsAnotherLayoutAndWritesWhatItShows) {
  start({ramp("Autumn.jpg", kAutumn, kPicture)});
  ASSERT_TRUE(keys(main_, "ctrl+p"));
  ASSERT_TRUE(eventually([&] { return checkpoints("Layouts shown") == 1; }));
  const WId exporting = openExport(true);
  ASSERT_NE(exporting, 0u);
  ASSERT_TRUE(eventually([&] { return checkpoints("Export preview drawn") == 1; }));
  // Scrapbook, the fourth layout of the chooser: a page across.
  // Choosing it again changes nothing, so a click that came before the
  // chooser took clicks is given again.
  const QRect inside = geometry(main_);
  const QPoint scrapbook(inside.left() + 166 + 3 * 128 + 64, inside.bottom() - 100);
  bool followed = false;
  for (int tries = 0; tries < 3 && !followed; ++tries) {
    ASSERT_TRUE(click(scrapbook));
    followed = eventually([&] { return checkpoints("Export preview drawn") == 2; }, kWait / 3);
  }
  ASSERT_TRUE(followed) << "the preview follows the layout\n"
                        << windowsShown() << said_.toStdString();
  const QImage canvas = exportPreview(exporting);
  const QString written = saveExportAs(exporting, "Page.jpg");
  ASSERT_TRUE(QFile::exists(written));
  const QImage page(written);
  EXPECT_GT(page.width(), page.height()) << "the page across, not the sheet's upright one";
  EXPECT_LT(apart(page, placed(canvas, page.size())), 6.0)
      << "the file holds the page the preview showed";
}

// Print and layouts left while Export of its page is open: the page is gone,
// and Export closes rather than save nothing.
TEST_F(RealProgram, ExportOfThePageClosesWhenPrintAndLayoutsIsLeft) {
  start({photo("Autumn.jpg", kAutumn)});
  ASSERT_TRUE(keys(main_, "ctrl+p"));
  ASSERT_TRUE(eventually([&] { return checkpoints("Layouts shown") == 1; }));
  ASSERT_NE(openExport(false), 0u);
  // The toolbar's Close Print & Layout, last of the row.
  const QRect inside = geometry(main_);
  ASSERT_TRUE(click(QPoint(inside.right() - 24, inside.top() + 41)));
  ASSERT_TRUE(eventually([&] { return shows(kAutumn); })) << "back in the editor";
  EXPECT_TRUE(eventually([&] { return windows("Export").isEmpty(); }))
      << "the Export window of the page left is still open";
}

// Print from the browser of a whole folder, Ctrl+A then File > Print: print
// and layouts opens on a page drawn with every photo of the folder in its
// set, and with All Images chosen on a page showing each, no paint or key
// waits for a picture on the way (the guard is on), and Ctrl+Q ends the
// program cleanly. Ordinary photos of one to six million pixels, and
// many small ones.
TEST_F(RealProgram, PrintFromTheBrowserDrawsEveryPhotoOfTheFolderAndQuits) {
  const struct {
    const char* what;
    int photos;
    QSize smallest, largest;
  } cases[] = {
      {"nineteen photos", 19, QSize(1200, 900), QSize(3000, 2000)},
      {"many small photos", 250, QSize(160, 120), QSize(160, 120)},
  };
  env_.insert("PD_GUARD_GUI_WAITS", "1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = path(QString("Pictures/") + c.what);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int i = 0; i < c.photos; ++i) {
      const double f = c.photos > 1 ? double(i) / (c.photos - 1) : 0;
      QImage image(int(c.smallest.width() + f * (c.largest.width() - c.smallest.width())),
                   int(c.smallest.height() + f * (c.largest.height() - c.smallest.height())),
                   QImage::Format_RGB32);
      image.fill(QColor::fromHsv((i * 37) % 360, 180, 220));
      // A band of another colour, so that each photo holds a little detail.
      for (int y = image.height() / 3; y < image.height() / 2; ++y)
        for (int x = 0; x < image.width(); x += 2)
          image.setPixel(x, y, qRgb((i * 53) % 256, 40, 90));
      ASSERT_TRUE(image.save(folder + QString("/%1.jpg").arg(i, 3, 10, QChar('0')), nullptr, 85));
    }
    start({folder}, true);
    // The whole screen, so that the page's slots are larger than the small
    // photos' thumbnails and take their larger pictures.
    QProcess::execute("xdotool", {"windowsize", "--sync", QString::number(main_), "100%", "100%"});
    ASSERT_TRUE(keys(main_, "ctrl+a"));
    ASSERT_TRUE(eventually([&] {
      return checkpoints(QString("Selection changed to %1").arg(c.photos)) >= 1;
    })) << said_.toStdString();
    ASSERT_TRUE(keys(main_, "ctrl+p"));
    const QString drawn = QString("Layouts page drawn with %1 images").arg(c.photos);
    ASSERT_TRUE(eventually([&] { return checkpoints(drawn) >= 1; }, 3 * kWait))
        << windowsShown() << said_.toStdString();
    // All Images, the seventh layout of the chooser (after the six shipped
    // ones): a page with a slot for each photo. A click that came before the
    // chooser took clicks is given again.
    const QRect inside = geometry(main_);
    const QPoint allImages(inside.left() + 166 + 6 * 128 + 64, inside.bottom() - 100);
    bool followed = false;
    for (int tries = 0; tries < 4 && !followed; ++tries) {
      ASSERT_TRUE(click(allImages));
      followed = eventually([&] { return checkpoints(drawn) >= 2; }, kWait / 3);
    }
    ASSERT_TRUE(followed) << "the page of all images\n" << windowsShown() << said_.toStdString();
    // The page as drawn, for review.
    SaveScreenshotIfKept(QString("program-print-") + c.what + ".png");
    ASSERT_TRUE(keys(main_, "ctrl+q"));
    ASSERT_TRUE(program_.waitForFinished(kWait)) << "the program is still running";
    said_ += QString::fromUtf8(program_.readAllStandardError());
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit) << said_.toStdString();
    EXPECT_EQ(program_.exitCode(), 0) << said_.toStdString();
    EXPECT_FALSE(said_.contains("Wait guard")) << said_.toStdString();
    said_.clear();
  }
}

// An iPhoto library in Pictures: its album "Library (6)" and its events,
// chosen in the sidebar, show their photos from the library's thumbnails in
// the icon, list and column views, at the icons' own size.
TEST_F(RealProgram, TheLibrarysAlbumAndEventsShowTheirPhotosInEveryView) {
  ASSERT_FALSE(WritePhotoLibrary(path("Pictures").toStdString()).empty());
  // A paint that waits for a file's picture ends the program, naming it.
  env_.insert("PD_GUARD_GUI_WAITS", "1");
  start({}, true, "Photo library listed");
  const QRect inside = geometry(main_);
  // Where each view draws its entries, in the main window's inside: the icon
  // view's grid, the list's icon column, the column view's grid. What a step
  // leaves on the screen fails the next step's check, so a check passes on
  // the new view only.
  const QRect icons(225, 105, 515, 295), list(196, 110, 24, 130), columns(222, 105, 138, 455);
  const std::vector<const char*> top = {"Sand & Sea", "Dunes", "Summit"},
                                 bottom = {"Lake", "Bridge", "Market"};
  std::vector<const char*> all = top;
  all.insert(all.end(), bottom.begin(), bottom.end());
  // An event is drawn with its first photo's thumbnail.
  const std::vector<const char*> events = {"Sand & Sea", "Summit", "Bridge"};
  const auto count = [&](const QRect& region, const PhotoLibraryPhoto& p) {
    return pixelsNear(QColor(p.thumbnail), region.translated(inside.topLeft()));
  };
  // Whether the region shows the thumbnails of those photos (and of no other
  // of the library unless others may show).
  const auto showing = [&](const QRect& region, const std::vector<const char*>& captions,
                           bool others) {
    for (const PhotoLibraryPhoto& p : PhotoLibraryPhotos()) {
      const bool wanted = std::any_of(captions.begin(), captions.end(),
                                      [&](const char* c) { return QString(c) == p.caption; });
      const bool shown = count(region, p) > 20;
      if (shown != wanted && (wanted || !others))
        return false;
    }
    return true;
  };
  const auto seen = [&](const QRect& region) {
    std::string out;
    for (const PhotoLibraryPhoto& p : PhotoLibraryPhotos())
      out += std::string(p.caption) + ": " + std::to_string(count(region, p)) + "\n";
    return out;
  };
  // The sidebar's rows, 20 pixels each from 64 below the window's top:
  // IPHOTO, Events (3), Library (6), Best of (2), ...
  const auto row = [&](int index) { return inside.topLeft() + QPoint(60, 74 + 20 * index); };
  const struct {
    const char* shown;
    int sidebarRow;   // clicked first, unless -1
    const char* keys; // then typed, unless empty
    bool scroll;      // then the wheel turned down over the column view to its end
    QRect region;
    std::vector<const char*> photos;
    bool others; // whether other photos of the library may show too
  } steps[] = {
      {"Library (6) as icons", 2, "", false, icons, all, false},
      {"Library (6) as a list", -1, "ctrl+2", false, list, all, false},
      // The column view's grid holds three at a time.
      {"Library (6) in columns", -1, "ctrl+3", false, columns, top, false},
      {"Library (6) in columns, scrolled to the end", -1, "", true, columns, bottom, true},
      {"Events (3) in columns", 1, "", false, columns, events, false},
      {"Events (3) as icons", -1, "ctrl+1", false, icons, events, false},
      {"Events (3) as a list", -1, "ctrl+2", false, list, events, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.shown);
    if (step.sidebarRow >= 0) {
      ASSERT_TRUE(click(row(step.sidebarRow)));
    }
    if (*step.keys) {
      ASSERT_TRUE(keys(main_, step.keys));
    }
    if (step.scroll) {
      ASSERT_TRUE(wheelDown(inside.topLeft() + columns.center(), 20));
    }
    const bool shown = eventually([&] {
      return program_.state() != QProcess::Running ||
             showing(step.region, step.photos, step.others);
    });
    ASSERT_EQ(program_.state(), QProcess::Running) << "the program ended\n"
                                                   << (checkpoints(QString()), said_.toStdString());
    EXPECT_TRUE(shown) << seen(step.region);
  }
}

// How much of the picture is grey, in parts of one.
double greyPart(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  if (rgb.isNull())
    return 0;
  qint64 n = 0;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb p = rgb.pixel(x, y);
      n += std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) < 16;
    }
  return double(n) / (qint64(rgb.width()) * rgb.height());
}

// Grayscale switched on in the top layer in Advanced Options, then the bottom
// layer shown in the editor, in colour: Export's preview and its file are
// the whole photo, grey, not the layer the editor shows.
TEST_F(RealProgram, ExportOfThePhotoIsTheWholePhotoWhateverLayerTheEditorShows) {
  const QString autumn = ramp("Autumn.jpg", kAutumn, kSea);
  start({autumn});
  const QRect inside = geometry(main_);
  // The middle of the editor's preview, the effect panel open beside it or not.
  const auto editorShows = [&] {
    return onScreen(QRect(inside.topLeft() + QPoint(210, 250), QSize(100, 100)));
  };
  // Once the editor has slid in, the photo in colour.
  ASSERT_TRUE(eventually([&] { return greyPart(editorShows()) < 0.01; }));
  ASSERT_TRUE(advancedOptions()) << windowsShown();
  // The panel's rows are 25 pixels each from 123 below the window's top:
  // Fixing Tools, Auto Contrast, ..., and 23 rows below Auto Contrast
  // Grayscale. Auto Contrast's row is clicked right of its name to give the
  // panel the keys; Down goes from row to row and Space switches the module on.
  const QPoint autoContrast = inside.topLeft() + QPoint(710, 161);
  ASSERT_TRUE(click(autoContrast));
  QStringList toGrayscale(23, "Down");
  toGrayscale << "space";
  ASSERT_TRUE(keys(main_, toGrayscale.join(' ')));
  ASSERT_TRUE(eventually([&] { return greyPart(editorShows()) > 0.99; }))
      << "the top layer's Grayscale is not seen";
  // The panel's Bottom Layer.
  ASSERT_TRUE(click(inside.topLeft() + QPoint(724, 81)));
  ASSERT_TRUE(eventually([&] { return greyPart(editorShows()) < 0.01; }))
      << "the editor does not show the bottom layer";

  const WId exporting = openExport(true);
  ASSERT_NE(exporting, 0u);
  ASSERT_TRUE(eventually([&] { return checkpoints("Export preview drawn") >= 1; }))
      << said_.toStdString();
  const QImage shown = placed(exportPreview(exporting), QSize(800, 600));
  EXPECT_GT(greyPart(shown), 0.99) << "Export previews the layer the editor shows";
  const QString written = saveExportAs(exporting, "Whole.jpg");
  ASSERT_TRUE(QFile::exists(written)) << windowsShown() << said_.toStdString();
  EXPECT_GT(greyPart(QImage(written)), 0.99) << "the file is not the grey photo";
  EXPECT_LT(apart(QImage(written), shown), 3.0) << "the file holds what the preview showed";
}
