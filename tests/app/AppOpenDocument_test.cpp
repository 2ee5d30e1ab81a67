/*
 * Follows files from the moment they are handed to the application until they land in a catalogue,
 * the main window or a waiting list. Fake catalogues and a fake layout reader decide whether a
 * file can be read and record what is added, while the base fixture records dialogs, window calls
 * and a common list of events that shows their order. Part of the tests run real Qt event loops,
 * since a file handed over during a dialog or a command must wait until that has returned. Timers
 * place each hand-over inside the loop in question, and snapshots of the events show what had
 * happened by then.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include "app/ServiceSettings.h"

#include "app/otherSharedComponents.h"
#include "platform/framework/Text.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Gives the same name and category for any file it reads, so the files in the tests need no real
// content.
class FakeStyles : public IStyleCatalogue {
public:
  void Load() override { ++loads; }
  bool Read(const FolderItemRef&, Style& style, std::string& failure) override {
    if (!readable) {
      // Written as the middle of a sentence, without a full stop: the dialog puts "The file
      // couldn't be used because" before it and the stop after it.
      failure = "the 1-Click Style file is damaged at byte 9, in its name";
      return false;
    }
    style.Name = "Warm Glow";
    style.Category = 3;
    return true;
  }
  FolderItemRef usersCustomWondersFolder() override { return folder; }
  void Add(const Style& style, const FolderItemRef& file) override {
    // Records the file's name at the time of adding, which shows whether the catalogue got the
    // original or the renamed file, as in "Warm Glow from Warm 3.oneClick".
    added.push_back(style.Name + " from " + file->Name());
    addedFiles.push_back(file);
  }
  // Only category 3, the one Read hands out, has a name.
  std::string CategoryName(int32_t category) override { return category == 3 ? "Vintage" : ""; }
  void currentCategory(int32_t category) override { current = category; }

  bool readable = true;
  FolderItemRef folder;
  int loads = 0;
  // Stands for no category chosen yet, so a test can tell that the application left it alone.
  int32_t current = -1;
  std::vector<std::string> added;
  std::vector<FolderItemRef> addedFiles;
};

class FakeBorders : public IBorderCatalogue {
public:
  void Load() override { ++loads; }
  bool Read(const FolderItemRef&, std::string& name, std::string& failure) override {
    // The name is filled in even when the read fails. The dialog for a broken border must still
    // show the file's name, so the caller may not rely on this one after a failure.
    name = "Gold Leaf";
    if (!readable)
      failure = "the Border file is damaged: its frame picture cannot be read";
    return readable;
  }
  FolderItemRef UsersCustomBorderFolder() override { return folder; }
  void Add(const FolderItemRef& file) override { added.push_back(file); }

  bool readable = true;
  FolderItemRef folder;
  int loads = 0;
  std::vector<FolderItemRef> added;
};

class FakeLayouts : public ILayoutReader {
public:
  bool Read(const FolderItemRef&, std::string& name, std::string& failure) override {
    // The long name has 2 to the power of 20 characters, 1,048,576 in all, far more than a dialog
    // could show.
    name = longName ? std::string(1 << 20, 'N') : "Four Square";
    if (!readable)
      failure = "the layout file is cut short: its last line ends inside an object";
    return readable;
  }
  bool longName = false;
  bool readable = true;
};

class OpenDocument : public AppTest {
protected:
  void SetUp() override {
    // The base goes first, as the lines below already need the application and the temporary
    // folder.
    AppTest::SetUp();
    styles->folder = temp("data/" + App::ApplicationIdentifier() + "/1-Click Styles");
    borders->folder = temp("data/" + App::ApplicationIdentifier() + "/Borders");
    app().StyleCatalogue = styles;
    app().BorderCatalogue = borders;
    app().LayoutReader = layouts;
    // Without this, OpenDocument would only put its files on the waiting list.
    app().MainWindowOpen = true;
  }

  // The fixture and the application share these objects, so a test can change how they answer, or
  // read their records, after set-up.
  std::shared_ptr<FakeStyles> styles = std::make_shared<FakeStyles>();
  std::shared_ptr<FakeBorders> borders = std::make_shared<FakeBorders>();
  std::shared_ptr<FakeLayouts> layouts = std::make_shared<FakeLayouts>();
};

TEST_F(OpenDocument, EachKindTakesItsOwnRoad) {
  // Writing a file inside it creates the package, which on disk is a folder.
  makeFile("in/package.plumPhoto/Contents/PkgInfo", "APPL????");
  const FolderItemRef files[] = {makeFile("in/Warm.oneClick"),   temp("in/package.plumPhoto"),
                                 makeFile("in/Gold.plumBorder"), makeFile("in/Four.cLay"),
                                 makeFile("in/photo.jpg"),       makeFile("in/Title.plumEffects"),
                                 makeFile("in/Places.sbit"),     makeFile("in/Help.plumhlnk")};
  for (const FolderItemRef& f : files)
    app().OpenDocument(f);
  EXPECT_EQ(styles->added, std::vector<std::string>{"Warm Glow from Warm.oneClick"});
  ASSERT_EQ(borders->added.size(), 1u);
  // The border catalogue is given the file in its own folder, so the move comes before the adding.
  EXPECT_EQ(borders->added[0]->NativePath(), borders->folder->NativePath() + "/Gold.plumBorder");
  EXPECT_TRUE(
      temp("data/" + App::ApplicationIdentifier() + "/Combiner Layouts/Four.cLay")->Exists());
  // Of all these files only the layout changes the window's mode, with -1 and then 2; the style
  // and the border leave it alone because no photo is open.
  EXPECT_EQ(mainWindow->modes, (std::vector<int32_t>{-1, 2}));
  // The remaining kinds go to the window's open in the order they were handed over. The style,
  // border and layout must not turn up here.
  EXPECT_EQ(mainWindow->opened,
            (std::vector<std::string>{"package.plumPhoto", "photo.jpg", "Title.plumEffects",
                                      "Places.sbit", "Help.plumhlnk"}));
  EXPECT_EQ(mainWindow->saveQuestions, 0) << "the window's open asks, not the shell";
}

TEST_F(OpenDocument, AStyleWithNoPhotoOpenIsInstalledWithoutChangingTheWindow) {
  FolderItemRef file = makeFile("in/Warm.oneClick");
  app().OpenDocument(file);
  EXPECT_EQ(styles->loads, 1);
  EXPECT_TRUE(styles->folder->Child("Warm.oneClick")->Exists());
  // The file is moved, not copied, so nothing stays behind at its old place.
  EXPECT_FALSE(temp("in/Warm.oneClick")->Exists());
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Message, "\"Warm Glow\" is now added to the 1-Click Styles");
  EXPECT_EQ(dialogs[0].Explanation,
            "The 1-Click Style \"Warm Glow\" was successfully added to the list and it now "
            "avilable for use in the \"Vintage\" category.");
  EXPECT_EQ(dialogs[0].Icon, MessageDialog::GraphicNote);
  // With no photo open there is nothing to apply a style to, so the mode, the current category and
  // the styles bar all keep their starting values.
  EXPECT_TRUE(mainWindow->modes.empty());
  EXPECT_EQ(styles->current, -1);
  EXPECT_EQ(mainWindow->stylesBarCategory, -1);
}

TEST_F(OpenDocument, AStyleWithAPhotoOpenShowsItsCategoryInTheEditorAfterTheMessage) {
  // The one difference from the test before: an open photo makes the new style's category, 3,
  // appear in both the bar and the catalogue.
  mainWindow->hasDocument = true;
  app().OpenDocument(makeFile("in/Warm.oneClick"));
  EXPECT_EQ(mainWindow->stylesBarCategory, 3);
  EXPECT_EQ(styles->current, 3);
  EXPECT_EQ(mainWindow->stylesListUpdates, 1);
  EXPECT_EQ(mainWindow->modes, std::vector<int32_t>{1});
  // The first event is the dialog, so the user has read the message before the window changes.
  EXPECT_EQ(events.front().rfind("dialog ", 0), 0u);
}

TEST_F(OpenDocument, ATakenNameGetsTheNextFreeNameAndTheCatalogueTheMovedFile) {
  makeFile("data/" + App::ApplicationIdentifier() + "/1-Click Styles/Warm.oneClick", "mine");
  makeFile("data/" + App::ApplicationIdentifier() + "/1-Click Styles/Warm 2.oneClick", "mine too");
  app().OpenDocument(makeFile("in/Warm.oneClick", "new"));
  // The three contents differ in length, which tells the files apart: "mine" has 4 bytes, "mine
  // too" 8 and "new" 3. Both older files are intact and the new one took the first free number, 3.
  EXPECT_EQ(styles->folder->Child("Warm.oneClick")->Length(), 4u);
  EXPECT_EQ(styles->folder->Child("Warm 2.oneClick")->Length(), 8u);
  EXPECT_EQ(styles->folder->Child("Warm 3.oneClick")->Length(), 3u);
  EXPECT_EQ(styles->added, std::vector<std::string>{"Warm Glow from Warm 3.oneClick"});
}

TEST_F(OpenDocument, AFailedMoveShowsTheFailureAndAddsNothing) {
  // The styles folder cannot be made: a file lies in its place.
  makeFile("data/" + App::ApplicationIdentifier() + "/1-Click Styles", "in the way");
  app().OpenDocument(makeFile("in/Warm.oneClick"));
  EXPECT_TRUE(styles->added.empty());
  // A failed move leaves the user's file where it was, and the catalogue must not list it.
  EXPECT_TRUE(temp("in/Warm.oneClick")->Exists());
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Message,
            "Sorry I was unable to open the 1-Click Style called \"Warm.oneClick\".");
  EXPECT_EQ(dialogs[0].Explanation, "The file couldn't be used because it could not be moved into "
                                    "the folder \"" +
                                        styles->folder->NativePath() + "\".");
}

TEST_F(OpenDocument, AnUnreadableStyleOrBorderStaysWhereItWas) {
  styles->readable = false;
  borders->readable = false;
  app().OpenDocument(makeFile("in/Broken.oneClick"));
  app().OpenDocument(makeFile("in/Broken.plumBorder"));
  ASSERT_EQ(dialogs.size(), 2u);
  // The file's name is shown, not the one stored inside it, because a failed read yields no name
  // to depend on.
  EXPECT_EQ(dialogs[0].Message,
            "Sorry I was unable to open the 1-Click Style called \"Broken.oneClick\".");
  EXPECT_EQ(dialogs[0].Explanation, "The file couldn't be used because the 1-Click Style file is "
                                    "damaged at byte 9, in its name.");
  EXPECT_EQ(dialogs[1].Message, "Sorry I was unable to open the Border \"Broken.plumBorder\".");
  EXPECT_EQ(dialogs[1].Explanation, "The file couldn't be used because the Border file is "
                                    "damaged: its frame picture cannot be read.");
  // Reading comes before moving, so a file that cannot be read never leaves its folder.
  EXPECT_TRUE(temp("in/Broken.oneClick")->Exists());
  EXPECT_TRUE(temp("in/Broken.plumBorder")->Exists());
  EXPECT_TRUE(styles->added.empty());
  EXPECT_TRUE(borders->added.empty());
  EXPECT_TRUE(mainWindow->modes.empty());
}

TEST_F(OpenDocument, ABorderIsInstalledAndTheWindowKeepsItsMode) {
  app().OpenDocument(makeFile("in/Gold.plumBorder"));
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Message, "\"Gold Leaf\" is now added to the Borders");
  EXPECT_EQ(dialogs[0].Explanation,
            "The Border \"Gold Leaf\" was successfully added to the list and it now avilable for "
            "use in the Borders Effect within the \"Advanced\" panel of the Editor.");
  // A border is used from a panel of the editor, so installing one does not switch the window.
  EXPECT_TRUE(mainWindow->modes.empty());
}

TEST_F(OpenDocument, ALayoutSetsUpTheLayoutsEditorAndSwitchesToItAlsoWhenItCannotBeRead) {
  app().OpenDocument(makeFile("in/Four.cLay"));
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Message, "\"Four Square\" is now added to the Layouts");
  layouts->readable = false;
  app().OpenDocument(makeFile("in/Bad.cLay"));
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[1].Message, "Sorry I was unable to open the layout \"Bad.cLay\".");
  EXPECT_EQ(dialogs[1].Explanation, "The file couldn't be used because the layout file is cut "
                                    "short: its last line ends inside an object.");
  // Unlike a broken style or border, a broken layout still switches the window, but its file stays
  // in place all the same.
  EXPECT_TRUE(temp("in/Bad.cLay")->Exists());
  // The editor is set up (-1) before each switch into print and layouts.
  EXPECT_EQ(mainWindow->modes, (std::vector<int32_t>{-1, 2, -1, 2}));
  EXPECT_EQ(events.back(), "dialog Sorry I was unable to open the layout \"Bad.cLay\".");
}

TEST_F(OpenDocument, ALongNameIsShownCut) {
  layouts->longName = true;
  app().OpenDocument(makeFile("in/Long.cLay"));
  ASSERT_EQ(dialogs.size(), 1u);
  // The cut name is kShownNameCharacters long plus one ellipsis, and the same cut form appears in
  // the message and in the explanation.
  const std::string shown = std::string(kShownNameCharacters, 'N') + "…";
  EXPECT_EQ(dialogs[0].Message, "\"" + shown + "\" is now added to the Layouts");
  EXPECT_NE(dialogs[0].Explanation.find("\"" + shown + "\" was"), std::string::npos);
}

TEST_F(OpenDocument, ASecondStartBringsTheWindowForwardBeforeItOpensItsFiles) {
  const FolderItemRef photo = makeFile("in/photo.jpg");
  // A second start without files still brings the window forward, as the user asked for the
  // application.
  app().SecondStart({});
  EXPECT_EQ(events, std::vector<std::string>{"show"});
  events.clear();
  app().SecondStart({photo->NativePath()});
  EXPECT_EQ(events, (std::vector<std::string>{"show", "open photo.jpg"}));
  // Before the window is open the files wait, and start-up shows it.
  events.clear();
  app().MainWindowOpen = false;
  app().SecondStart({photo->NativePath()});
  EXPECT_TRUE(events.empty());
  // The file joins the waiting list, and the window is neither shown nor asked to open anything.
  EXPECT_EQ(app().openTheseDocuments.size(), 1u);
}

// A file handed over while a dialog is up waits until the dialog has closed
// and the call that showed it has returned, also when that call shows another
// dialog first; then it takes its turn.
TEST_F(OpenDocument, AFileHandedOverWhileADialogIsUpWaitsForItToClose) {
  const FolderItemRef photo = makeFile("in/photo.jpg");
  const std::vector<std::string> handed = {"show", "open photo.jpg"};
  // One round shows a single dialog, the next shows two in a row from the same call, so the gap
  // between two dialogs is covered as well.
  for (const int dialogsInTurn : {1, 2}) {
    SCOPED_TRACE(dialogsInTurn);
    events.clear();
    std::vector<std::vector<std::string>> seen;
    for (int shown = 1; shown <= dialogsInTurn; ++shown) {
      QDialog dialog;
      dialog.setModal(true);
      // Runs inside the dialog's own loop, as exec has not started yet when the timer is set.
      // Tying it to the dialog means it cannot fire after the dialog is gone.
      QTimer::singleShot(0, &dialog, [&] {
        if (shown == 1)
          app().SecondStart({photo->NativePath()});
        // The hand-over's own turn of the loop, then the dialog closes.
        QTimer::singleShot(0, &dialog, [&] {
          // Taken one turn after the hand-over, so an open that had merely been put off to the
          // next turn would show up here.
          seen.push_back(events);
          dialog.accept();
        });
      });
      dialog.exec();
      // Taken after exec has returned but before the showing call has, when the file must still be
      // waiting. Each dialog thus leaves two snapshots.
      seen.push_back(events);
    }
    for (const std::vector<std::string>& s : seen)
      EXPECT_EQ(s, std::vector<std::string>{"show"}) << "nothing asked or opened meanwhile";
    // Only now does the application's turn come round; the limit of 5000 milliseconds keeps a file
    // that is never opened from hanging the test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return events.size() == handed.size(); }, 5000));
    EXPECT_EQ(events, handed);
  }
}

// A file handed over while a command waits in an event loop of its own (an
// open that keeps the windows painted while Ghostscript draws) waits until
// that command has returned.
TEST_F(OpenDocument, AFileHandedOverWhileACommandWaitsInItsOwnLoopWaitsForIt) {
  const FolderItemRef photo = makeFile("in/photo.jpg");
  events.clear();
  std::vector<std::string> seenInCommand;
  // Plays the part of the application's main loop, so that the command's loop below is nested in
  // it as in a real run.
  QEventLoop application;
  QTimer::singleShot(0, &application, [&] {
    // The command: a loop inside the application's, as a painted wait runs.
    QEventLoop wait;
    QTimer::singleShot(0, &wait, [&] {
      app().SecondStart({photo->NativePath()});
      // A pause of 100 milliseconds lets the inner loop turn many times, giving a file that does
      // not wait properly ample chance to open too soon.
      QTimer::singleShot(100, &wait, [&] {
        seenInCommand = events;
        wait.quit();
      });
    });
    wait.exec();
    application.quit();
  });
  application.exec();
  EXPECT_EQ(seenInCommand, std::vector<std::string>{"show"})
      << "nothing asked or opened during the command";
  // Both the command and its loops have ended, so the waiting file may now open.
  EXPECT_TRUE(QTest::qWaitFor([&] { return events.size() == 2; }, 5000));
  EXPECT_EQ(events, (std::vector<std::string>{"show", "open photo.jpg"}));
}

// A file handed over while a command runs the events itself, at the level of
// the application's own loop (a progress panel keeps the windows painted
// while the command writes), and an Open Recent or a drop that comes the same
// way, wait until the command has returned; then they take their turns in
// the order they came.
TEST_F(OpenDocument, WhatArrivesWhileACommandRunsEventsWaitsForItsReturn) {
  const FolderItemRef photo = makeFile("in/photo.jpg");
  const FolderItemRef dropped = makeFile("in/dropped.jpg");
  events.clear();
  std::vector<std::string> seenInCommand;
  QEventLoop application;
  QTimer::singleShot(0, &application, [&] {
    // The command: what arrives in its event turns, then the turns it runs.
    bool arrived = false;
    // The context is the outer loop and no inner loop is started. The command runs events at the
    // main loop's own level, so the depth of nested loops cannot tell that it is still busy.
    QTimer::singleShot(0, &application, [&] {
      app().SecondStart({photo->NativePath()});
      // Stands for an Open Recent or a drop. It is queued behind the photo from the second start
      // and must keep that place.
      app().TakeTurn([&] { mainWindow->OpenImage(dropped, nullptr, ""); });
      arrived = true;
    });
    while (!arrived)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Three more rounds of events after the arrival, during which neither item may run.
    for (int turn = 0; turn < 3; ++turn)
      QCoreApplication::processEvents();
    seenInCommand = events;
    application.quit();
  });
  application.exec();
  EXPECT_EQ(seenInCommand, std::vector<std::string>{"show"})
      << "nothing asked or opened during the command";
  EXPECT_TRUE(QTest::qWaitFor([&] { return events.size() == 3; }, 5000));
  // The window was shown at once, and the two opens follow in the order they arrived.
  EXPECT_EQ(events, (std::vector<std::string>{"show", "open photo.jpg", "open dropped.jpg"}));
}

// The save question is the window's, asked where it leaves the photo: the
// shell hands the file on and asks nothing itself, so that it is asked once.
TEST_F(OpenDocument, APhotoGoesToTheWindowsOpenWhichAsksItself) {
  // Even with a cancelled save prepared, the photo and the folder both arrive, because the shell
  // never puts the question.
  mainWindow->cancelSave = true;
  app().OpenDocument(makeFile("in/photo.jpg"));
  app().OpenDocument(makeFolder("in/Trip"));
  EXPECT_EQ(mainWindow->saveQuestions, 0);
  EXPECT_EQ(mainWindow->opened, std::vector<std::string>{"photo.jpg"});
  EXPECT_EQ(mainWindow->folders, std::vector<std::string>{"Trip"});
}

// The files of one second start each take a turn of the main loop of their
// own, the first at once; a quit meanwhile drops those still waiting.
TEST_F(OpenDocument, ASecondStartsFilesTakeTurnsOfTheirOwnAndAQuitDropsTheRest) {
  std::vector<std::string> paths;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
    paths.push_back(makeFile(std::string("in/") + name)->NativePath());
  app().SecondStart(paths);
  EXPECT_EQ(mainWindow->opened, std::vector<std::string>{"a.jpg"}) << "the others wait";
  // The other three need the loop to run; the names are compared afterwards to show that they kept
  // their order.
  ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow->opened.size() == 4; }, 5000));
  EXPECT_EQ(mainWindow->opened, (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));

  mainWindow->opened.clear();
  // Opens a.jpg before it returns and leaves three files waiting, so the quit below can drop only
  // those three.
  app().SecondStart(paths);
  // Ctrl+Q during the first open is delivered before the next turn.
  app().Quit(0);
  // Lets the loop run for a while, so that a file still waiting after the quit would have time to
  // open and be noticed.
  QTest::qWait(100);
  EXPECT_EQ(mainWindow->opened, std::vector<std::string>{"a.jpg"});
}

TEST_F(OpenDocument, FilesWaitWhileTheMainWindowIsNotOpenAndNilIsIgnored) {
  app().MainWindowOpen = false;
  FolderItemRef f = makeFile("in/photo.jpg");
  app().OpenDocument(f);
  app().OpenDocument(f);
  app().OpenDocument(nullptr);
  // The same file handed over twice is kept twice, while the null one adds nothing, so the list
  // holds two.
  EXPECT_EQ(app().openTheseDocuments.size(), 2u);
  EXPECT_TRUE(mainWindow->opened.empty());
}

TEST_F(OpenDocument, WhatEscapesAHandlerReachesTheErrorReporterAndIsHandled) {
  ServiceSettings::SetForTesting(std::map<std::string, std::string>{
      {ServiceSettings::kPublisherWebSite, "https://kv.example"}});
  EXPECT_TRUE(app().Event_UnhandledException(NilObjectException("no picture")));
  // Qt does not support exceptions passing through its event loop, so GuardEvent catches what a
  // handler throws, reports it and returns false. When nothing is thrown, the handler's own result
  // comes back, as the last check shows.
  const bool delivered = App::GuardEvent([]() -> bool { throw OutOfBoundsException("index 9"); });
  EXPECT_FALSE(delivered);
  // Each asked the user, who chose to send the report it then showed.
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].Message, "Plumora Duvida Encountered an error");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reported(0, "type"), "Error Report");
  // The exception's own text must be in the report; the two texts differ, so the order of the
  // reports is checked too.
  EXPECT_NE(reported(0, "errorReport").find("no picture"), std::string::npos);
  EXPECT_NE(reported(1, "errorReport").find("index 9"), std::string::npos);
  EXPECT_TRUE(App::GuardEvent([] { return true; }));
}

} // namespace

namespace {

// Both inputs are folders on disk, but only the plain one goes to the browser; the package is
// opened like a single file.
TEST_F(OpenDocument, AFolderIsShownInTheBrowserAndAPackageIsNot) {
  makeFile("in/Trip/photo.jpg");
  makeFile("in/package.plumPhoto/Contents/PkgInfo", "APPL????");
  app().OpenDocument(temp("in/Trip"));
  app().OpenDocument(temp("in/package.plumPhoto"));
  EXPECT_EQ(mainWindow->folders, std::vector<std::string>{"Trip"});
  EXPECT_EQ(mainWindow->opened, std::vector<std::string>{"package.plumPhoto"});
}

} // namespace
