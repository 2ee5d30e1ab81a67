/*
 * Runs the application's start through Event_Open and checks what it leaves behind: checkpoints,
 * window, menus, preferences and folders. Tests prepare queued documents, preferences, files on
 * disk or a held modifier key before that call, because the start acts on them while it runs.
 * Results are read from the recorders of AppTest, and work that the start puts off is reached by
 * running the event loop. The last test needs no start and checks the rule for when an update
 * check is due.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

#include "app/AboutBox.h"
#include "app/Preferences.h"
#include "app/ServiceSettings.h"
#include "app/SharedWindow.h"
#include "app/menus/HandOff.h"
#include "app/otherSharedComponents.h"
#include "imagefiles/iconObject.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/SpecialFolder.h"
#include "tests/app/AppTestSupport.h"
#include "uikit/windows/AnimationCore.h"

namespace {

// Keeps the silent flag of each check, so an empty vector means that no check ran and {true} means
// exactly one, made silently. The addresses the tests read are set on it by the start.
class FakeUpdateWindow : public IUpdateWindow {
public:
  void CheckForUpdate(bool silent) override { checks.push_back(silent); }
  std::vector<bool> checks;
};

class Startup : public AppTest {};

// Compared whole and in order, so a step added, removed or reworded in the start has to be changed
// here too. Spelling and the trailing space after "files" must match to the letter. The empty last
// text marks the end of the announcements.
const std::vector<std::string> kCheckpoints = {"Begin Initalizing",
                                               "Preparing preferences",
                                               "Automated move of the library",
                                               "Init Cocoa",
                                               "Register Apple Help",
                                               "Show the about Box",
                                               "Start the animation core",
                                               "Restoring Page Setup",
                                               "Loading user details",
                                               "Preparing the Menus",
                                               "Builing Recent Menu",
                                               "Removing some menu items",
                                               "Showing the mainwindow",
                                               "Checking for a newer version",
                                               "Fire the auto check engine",
                                               "Preparing to open 0 files ",
                                               ""};

TEST_F(Startup, AnnouncesEveryStepAndEndsWithTheMainWindowUp) {
  app().Event_Open();
  EXPECT_EQ(checkpoints, kCheckpoints);
  EXPECT_EQ(mainWindow->shows, 1);
  EXPECT_TRUE(app().MainWindowOpen);
  // A start that succeeds leaves -1; the one without readable resources further down leaves 1.
  EXPECT_EQ(app().QuitCode(), -1);
  EXPECT_EQ(Preferences::ID, "com.kelvanto.plumoraduvida");
  EXPECT_TRUE(AnimationCore::AnimTimer());
  // The splash is closed, and the menus are prepared.
  EXPECT_FALSE(SharedWindow<AboutBox>::Exists());
  EXPECT_EQ(MenuBar::Item("HelpAboutappName")->Text, "About Plumora Duvida");
  EXPECT_EQ(MenuBar::Item("HelpCheckforUpdates")->Text, "Update Plumora Duvida...");
  // Looking up an item that the start removed gives null, which is how the removal shows.
  for (const char* gone : {"menuskFileShareAddtoiPhoto", "FileSharecurrentiChat",
                           "ViewBrowseMyDuvida", "UntitledSeparator2"})
    EXPECT_FALSE(MenuBar::Item(gone)) << gone;
  EXPECT_FALSE(app().hasiPhoto);
  EXPECT_TRUE(MenuBar::Item("ShareViaPlumCard")->Icon) << "the card's stamp";
  EXPECT_TRUE(dataFolder()->Child("CleanOnQuit")->Directory());
  ASSERT_TRUE(app().PageSetup);
  EXPECT_GT(app().PageSetup->Width(), 0);
}

// Up to 128 pixels: the window manager reads every picture of it before it
// maps a window.
TEST_F(Startup, EveryWindowTakesTheProgramsIconAtEverySizeItIsDrawn) {
  // The icon belongs to the whole process and may be left from an earlier test's start. Clearing
  // it makes sure that the sizes below come from this one.
  QGuiApplication::setWindowIcon(QIcon());
  app().Event_Open();
  const QList<QSize> sizes = QGuiApplication::windowIcon().availableSizes();
  for (int edge : {16, 22, 24, 32, 48, 64, 128})
    EXPECT_TRUE(sizes.contains(QSize(edge, edge))) << edge;
  for (const QSize& size : sizes)
    EXPECT_LE(size.width(), 128) << size.width();
  // A widget without an icon of its own reports the application's, so one plain window stands for
  // the others.
  QWidget window;
  EXPECT_EQ(window.windowIcon().availableSizes(), sizes);
}

TEST_F(Startup, RemovesTheTemporaryFolderAKilledRunLeft) {
  const FolderItemRef base = temp("tmp"); // the fixture's $TMPDIR
  // Provides a process id that was real and is no longer running. The child leaves through _exit
  // so that it runs none of the exit handlers copied from the test process, and waitpid reaps it,
  // because an unreaped child still counts as an existing process.
  const pid_t killed = ::fork();
  ASSERT_GE(killed, 0);
  if (killed == 0)
    ::_exit(0);
  ASSERT_EQ(::waitpid(killed, nullptr, 0), killed);
  // The owner file names the dead process, which marks the folder as left over. Its parent is the
  // folder expected to go, while the temporary folder around it has to stay.
  const FolderItemRef left =
      makeFile("tmp/plumora-duvida-Kq81zT/.owner", std::to_string(killed) + " 1\n");
  makeFile("tmp/plumora-duvida-Kq81zT/postcard.jpg");
  app().Event_Open();
  EXPECT_FALSE(left->Parent()->Exists());
  EXPECT_TRUE(base->Exists());
}

// What was handed to another program a week ago or longer goes; what was
// handed over since stays for the program that may still read it.
TEST_F(Startup, RemovesWhatWasHandedToAnotherProgramAWeekAgo) {
  // Each call has to give a folder of its own: the old file's parent is expected to vanish while
  // the recent file stays.
  const FolderItemRef old = HandOff::Child("PlumCard.jpg");
  const FolderItemRef recent = HandOff::Child("Sand & Sea.jpg");
  for (const FolderItemRef& file : {old, recent})
    std::ofstream(file->path()) << "card";
  const auto eightDaysAgo =
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(8 * 24);
  // The times are set back after both files are written, since creating a file renews its folder's
  // time. File and folder both become eight days old, one day past the limit of a week.
  std::filesystem::last_write_time(old->path(), eightDaysAgo);
  std::filesystem::last_write_time(old->path().parent_path(), eightDaysAgo);
  app().Event_Open();
  EXPECT_FALSE(old->Parent()->Exists());
  EXPECT_TRUE(recent->Exists());
}

TEST_F(Startup, TheSystemIconsOfTheMenusComeAfterTheFirstPaint) {
  iconObjectRef mail = iconObject::Create();
  mail->SetImageFromIcon("message/rfc822", "");
  // Found out beforehand because the icon theme differs between machines. The last check compares
  // with this value, so the test holds with or without a mail icon in the theme.
  const bool themeHasIt = static_cast<bool>(mail->BestIcon(16));
  QWidget window;
  // Sends the paint event straight to the widget, so no window has to be shown, then runs the
  // event loop once so that work posted by the paint gets its turn.
  auto paint = [&window] {
    QPaintEvent event(QRect(0, 0, 1, 1));
    QApplication::sendEvent(&window, &event);
    QApplication::processEvents();
  };
  paint(); // What earlier start-ups left waiting runs now.
  // Cleared so that an icon found later can only have been set by this start.
  MenuBar::Item("menuShareviaemail")->Icon = nullptr;
  app().Event_Open();
  EXPECT_FALSE(MenuBar::Item("menuShareviaemail")->Icon);
  // Neither the opening screen's paint nor that of a control inside a window
  // being built is the first window's.
  QWidget inside(&window);
  for (QWidget* w : {static_cast<QWidget*>(&AboutBox::Instance()), &inside}) {
    QPaintEvent event(QRect(0, 0, 1, 1));
    QApplication::sendEvent(w, &event);
    QApplication::processEvents();
  }
  EXPECT_FALSE(MenuBar::Item("menuShareviaemail")->Icon);
  paint();
  EXPECT_EQ(static_cast<bool>(MenuBar::Item("menuShareviaemail")->Icon), themeHasIt);
}

TEST_F(Startup, LoadsTheUserDetailsWithTheirDefaults) {
  Preferences::Value("usersCopyright") = "(c) Ana";
  app().Event_Open();
  EXPECT_EQ(app().usersCopyright, "(c) Ana");
  EXPECT_EQ(app().usersContactLink, "");
  EXPECT_EQ(app().usersEmailApp, "Mail");
  EXPECT_TRUE(app().userTagImages);
  // An empty full name is the account's, which is not stored.
  EXPECT_FALSE(app().usersFullName.empty());
  // The default comes back only when nothing is stored under the key; a stored empty name would
  // read as "".
  EXPECT_EQ(Preferences::Value("usersFullName", "none").StringValue(), "none");
}

TEST_F(Startup, OpensTheQueuedFilesInArrivalOrderOnceTheWindowIsUp) {
  const FolderItemRef a = makeFile("a.jpg"), b = makeFile("b.png"), c = makeFile("c.tif");
  // Before Event_Open a document is only queued, so the window has opened nothing yet.
  for (const FolderItemRef& f : {a, b, c})
    app().OpenDocument(f);
  EXPECT_EQ(app().openTheseDocuments.size(), 3u);
  EXPECT_TRUE(mainWindow->opened.empty());
  app().Event_Open();
  // The first at once, the others in turns of the main loop of their own.
  EXPECT_EQ(mainWindow->opened, std::vector<std::string>{"a.jpg"});
  // Runs the event loop for up to five seconds, since files two and three open in later turns of
  // it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow->opened.size() == 3; }, 5000));
  EXPECT_EQ(mainWindow->opened, (std::vector<std::string>{"a.jpg", "b.png", "c.tif"}));
  const auto preparing =
      std::find(checkpoints.begin(), checkpoints.end(), "Preparing to open 3 files ");
  // Cut off at the step that counts the files, so the checkpoints before it do not matter here. Of
  // the two empty texts in a row, the first ends file 1 and the second ends the start itself;
  // files 2 and 3 follow after that.
  const std::vector<std::string> tail(preparing, checkpoints.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Preparing to open 3 files ", "Open file 1 of 3", "",
                                            "", "Open file 2 of 3", "", "Open file 3 of 3", ""}))
      << "each announced as it opens, and the start over";
  // The queue is kept.
  EXPECT_EQ(app().openTheseDocuments.size(), 3u);
  // An event that is missing would stand at end(), so a window never shown fails the comparison.
  const auto show = std::find(events.begin(), events.end(), "show");
  const auto firstOpen = std::find(events.begin(), events.end(), "open a.jpg");
  EXPECT_LT(show, firstOpen);
}

// A main window that opens on the start's folder, as the real one does.
struct StartFolderCase {
  // Names in order of arrival; one without a dot is made as a folder, any other as a file.
  std::vector<std::string> given;
  // Empty when the window is to find no start folder.
  std::string windowOpensOn;
  // Names that reach ShowFolder and OpenImage once the window exists.
  std::vector<std::string> shownAfter, openedAfter;
};

class StartFolder : public Startup, public ::testing::WithParamInterface<StartFolderCase> {};

TEST_P(StartFolder, AFolderGivenFirstIsWhereTheWindowOpensAndIsNotShownAgain) {
  const StartFolderCase& c = GetParam();
  for (const std::string& name : c.given)
    app().OpenDocument(name.find('.') == std::string::npos ? makeFolder(name) : makeFile(name));
  std::string opensOn;
  // Stands in for a window that reads the start folder while it is being made. Taking it with
  // std::exchange leaves null behind, which tells the start that this folder needs no ShowFolder
  // call.
  app().MainWindowMaker = [this, &opensOn] {
    if (const FolderItemRef f = std::exchange(app().StartFolder, nullptr))
      opensOn = f->Name();
    return mainWindow;
  };
  app().Event_Open();
  // The start folder counts as one of the files: for trip and a.jpg the text waited for is "Open
  // file 2 of 2". Waiting for the last announcement makes sure that the whole queue was handled
  // before the checks.
  const std::string last =
      "Open file " + std::to_string(c.given.size()) + " of " + std::to_string(c.given.size());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return std::find(checkpoints.begin(), checkpoints.end(), last) != checkpoints.end(); },
      5000));
  EXPECT_EQ(opensOn, c.windowOpensOn);
  EXPECT_EQ(mainWindow->folders, c.shownAfter);
  EXPECT_EQ(mainWindow->opened, c.openedAfter);
  EXPECT_EQ(app().StartFolder, nullptr);
}

// Only a folder in first place becomes the start folder. With a.jpg ahead of trip the window opens
// on nothing and trip is shown afterwards; with trip and later, only later is shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartFolder,
    ::testing::Values(StartFolderCase{{"trip"}, "trip", {}, {}},
                      StartFolderCase{{"trip", "a.jpg"}, "trip", {}, {"a.jpg"}},
                      StartFolderCase{{"a.jpg", "trip"}, "", {"trip"}, {"a.jpg"}},
                      StartFolderCase{{"trip", "later"}, "trip", {"later"}, {}}));

TEST_F(Startup, AWindowThatDoesNotTakeTheStartFolderIsShownItAfterwards) {
  // The fixture's window maker never looks at StartFolder, so the start still finds it set and
  // passes it to ShowFolder.
  app().OpenDocument(makeFolder("trip"));
  app().Event_Open();
  EXPECT_EQ(mainWindow->folders, std::vector<std::string>{"trip"});
  EXPECT_EQ(app().StartFolder, nullptr);
}

TEST_F(Startup, UnreadableResourcesSayWhyAndEndWithStatusOneAndNoWindow) {
  setenv("PD_RESOURCES_DIR", temp("no resources here")->NativePath().c_str(), 1);
  // Has to follow setenv: folders already looked up are forgotten, so the start finds the
  // resources folder anew from the changed variable.
  otherSharedComponents::ResetFoldersForTesting();
  app().Event_Open();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Plumora Duvida is unable to access its resources. Please ensure that you "
                         "have read Permissions for Plumora Duvida in the Get Info dialog within "
                         "the finder.");
  EXPECT_EQ(app().QuitCode(), 1);
  EXPECT_EQ(mainWindow->shows, 0);
  // The start breaks off after the animation core. The steps from the page setup on are not
  // announced, and neither is the empty text that ends a full start.
  EXPECT_EQ(std::find(checkpoints.begin(), checkpoints.end(), "Restoring Page Setup"),
            checkpoints.end());
  EXPECT_EQ(checkpoints.back(), "Start the animation core");
}

TEST_F(Startup, WithoutTheOptionKeyNoFolderQuestionIsAsked) {
  Keyboard::SetModifiersForTesting(Qt::NoModifier);
  app().Event_Open();
  EXPECT_EQ(std::find(checkpoints.begin(), checkpoints.end(), "Moving the library"),
            checkpoints.end());
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(Startup, WithTheOptionKeyAnExistingDocumentsFolderCanBeChosen) {
  Keyboard::SetModifiersForTesting(Qt::AltModifier);
  FolderItemRef library = makeFolder("library");
  // This subfolder makes the picked folder acceptable. The folder recorded is the picked one, not
  // the subfolder.
  makeFolder("library/My Plumora Duvida");
  // With no answers queued the fixture takes the action button, here "Choose Existing...", and the
  // folder chooser then returns library.
  folderChoices = {library};
  app().Event_Open();
  ASSERT_FALSE(dialogs.empty());
  EXPECT_EQ(dialogs[0].Message, "Change Plumora Duvida Documents Folder Location");
  EXPECT_EQ(dialogs[0].ActionButton.Caption, "Choose Existing...");
  EXPECT_EQ(dialogs[0].CancelButton.Caption, "Cancel");
  EXPECT_EQ(dialogs[0].AlternateActionButton.Caption, "Create New...");
  // Index 2 is where a start without the key announces "Automated move of the library"; the
  // question takes its place.
  EXPECT_EQ(checkpoints[2], "Moving the library");
  EXPECT_EQ(otherSharedComponents::userElementsFolder()->NativePath(), library->NativePath());
}

TEST_F(Startup, ChoosingAnExistingFolderWithoutADocumentsFolderStoresNothing) {
  Keyboard::SetModifiersForTesting(Qt::AltModifier);
  // Has no "My Plumora Duvida" inside, so the pick is turned down and the preference still reads
  // as its default.
  folderChoices = {makeFolder("plain")};
  app().Event_Open();
  EXPECT_EQ(Preferences::Value("userElementsFolder", "").StringValue(), "");
}

TEST_F(Startup, CreateNewRecordsAPlumoraDuvidaFolderInThePickedOne) {
  Keyboard::SetModifiersForTesting(Qt::AltModifier);
  FolderItemRef picked = makeFolder("picked");
  folderChoices = {picked};
  // Presses "Create New...", which records a path below the picked folder instead of the picked
  // folder itself.
  answers = {"alternate"};
  app().Event_Open();
  EXPECT_EQ(Preferences::Value("userElementsFolder", "").StringValue(),
            picked->NativePath() + "/Plumora Duvida");
}

TEST_F(Startup, MovesEveryItemOfTheOlderFolderIntoTheUserElementsFolder) {
  makeFile("home/Documents/Plumora Duvida/one.jpg");
  // A .plumPhoto document is a folder here, and it has to move as one item with its contents.
  makeFile("home/Documents/Plumora Duvida/two.plumPhoto/Contents/PkgInfo");
  makeFile("home/Documents/Plumora Duvida/taken.txt", "older");
  makeFile("data/" + App::ApplicationIdentifier() + "/taken.txt", "newer");
  app().Event_Open();
  EXPECT_TRUE(dataFolder()->Child("one.jpg")->Exists());
  EXPECT_TRUE(dataFolder()->Child("two.plumPhoto")->Directory());
  EXPECT_FALSE(temp("home/Documents/Plumora Duvida/one.jpg")->Exists());
  // An item whose name is taken stays where it was; the older folder stays.
  EXPECT_TRUE(temp("home/Documents/Plumora Duvida/taken.txt")->Exists());
  EXPECT_EQ(dataFolder()->Child("taken.txt")->Length(), 5u);
}

TEST_F(Startup, NothingMovesOnceTheDocumentsFolderExists) {
  // With this subfolder in place the whole step is skipped, its checkpoint included, so even an
  // item whose name is free stays in the older folder.
  makeFolder("data/" + App::ApplicationIdentifier() + "/My Plumora Duvida");
  makeFile("home/Documents/Plumora Duvida/one.jpg");
  app().Event_Open();
  EXPECT_TRUE(temp("home/Documents/Plumora Duvida/one.jpg")->Exists());
  EXPECT_EQ(std::find(checkpoints.begin(), checkpoints.end(), "Automated move of the library"),
            checkpoints.end());
}

TEST_F(Startup, ADueCheckReadsTheRegularFeedSilentlyAndStoresTheTime) {
  // The fixture starts with empty settings, so the site has to be given. The feed and licence
  // addresses checked below are this site with fixed paths appended.
  ServiceSettings::SetForTesting(std::map<std::string, std::string>{
      {ServiceSettings::kPublisherWebSite, "https://kv.example"}});
  auto update = std::make_shared<FakeUpdateWindow>();
  app().UpdateWindowMaker = [update] { return update; };
  // Taken before the start so that the stored time cannot be earlier; the second subtracted below
  // allows for rounding.
  const Date before;
  app().Event_Open();
  EXPECT_EQ(update->checks, std::vector<bool>{true});
  EXPECT_EQ(update->UpdateFileURL, "https://kv.example/plumoraduvida/updateMac.xml");
  EXPECT_EQ(update->LicenseFileURL,
            "https://kv.example/legal/sla/Plumora Duvida License Agreement.txt");
  EXPECT_EQ(update->ApplicationName, "Plumora Duvida");
  EXPECT_GE(Preferences::Value("UpdateCheckLastCheck", 0).DoubleValue(), before.TotalSeconds() - 1);
}

TEST_F(Startup, WithoutAStoredCheckAPeriodicCheckIsNotDue) {
  ServiceSettings::SetForTesting(std::map<std::string, std::string>{
      {ServiceSettings::kPublisherWebSite, "https://kv.example"}});
  auto update = std::make_shared<FakeUpdateWindow>();
  app().UpdateWindowMaker = [update] { return update; };
  Preferences::Value("UpdateCheckPeriod") = 2;
  app().Event_Open();
  EXPECT_TRUE(update->checks.empty());
  // The default of -1 shows that a check that is not due writes no time either.
  EXPECT_EQ(Preferences::Value("UpdateCheckLastCheck", -1).DoubleValue(), -1);
}

struct DueCase {
  int32_t period;
  Date last;
  Date now;
  bool due;
};

TEST(UpdateCheckDue, FollowsThePeriodAndTheCalendarYear) {
  // Period 0 is due at once. Period 1 goes by the calendar day: 9:00 to 22:00 is not due, but 8:00
  // the next day is, after only 23 hours. Period 2 is not due after 7 days but is after 8, and
  // period 3 not after 30 but after 31. Period 4 goes by the calendar year, so one day from 31
  // December to 1 January is enough while 355 days within 2026 are not. The unlisted period 9 is
  // not due.
  const DueCase cases[] = {
      {0, Date(2026, 3, 1, 9), Date(2026, 3, 1, 10), true},
      {1, Date(2026, 3, 1, 9), Date(2026, 3, 1, 22), false},
      {1, Date(2026, 3, 1, 9), Date(2026, 3, 2, 8), true},
      {1, Date(2025, 12, 31, 23), Date(2026, 1, 1, 1), true},
      {2, Date(2026, 1, 10), Date(2026, 1, 17), false},
      {2, Date(2026, 1, 10), Date(2026, 1, 18), true},
      {3, Date(2026, 1, 10), Date(2026, 2, 9), false},
      {3, Date(2026, 1, 10), Date(2026, 2, 10), true},
      {4, Date(2026, 1, 10), Date(2026, 12, 31), false},
      {4, Date(2025, 12, 31), Date(2026, 1, 1), true},
      {9, Date(2026, 1, 10), Date(2026, 6, 1), false},
  };
  // The streamed values name the failing row, as every row shares this one check.
  for (const DueCase& c : cases)
    EXPECT_EQ(App::UpdateCheckDue(c.period, c.last, c.now), c.due)
        << c.period << " " << c.last.SQLDateTime() << " " << c.now.SQLDateTime();
}

} // namespace
