// Share Via: the files each command writes and where it hands them, with
// stand-ins for the desktop's programs alone on PATH; the online services'
// offline sheet and upload renders.
#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "app/ProgressDialog.h"
#include "app/emailSelector.h"
#include "app/menus/CleanOnQuit.h"
#include "app/menus/HandOff.h"
#include "app/otherSharedComponents.h"
#include "document/FolderitemExtensions.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/Network.h"
#include "platform/framework/Screen.h"
#include "sharing/PlumCardMaker.h"
#include "sharing/plumDuvidaSharingGateway.h"
#include "tests/mainwindow/MainWindowTestSupport.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ScratchDisk.h"
#include "tests/support/StandInPrograms.h"

namespace {

namespace fs = std::filesystem;

// The first luminance quantizer of a baseline JPEG file: 16 scaled by the
// encoder's quality (the standard IJG scaling), 0 when there is none.
int firstQuantizer(const std::string& path) {
  // A file that cannot be opened reads as empty, finds no marker and gives 0.
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const size_t dqt = bytes.find("\xFF\xDB");
  // The value sits five bytes past the start of the marker: two for the marker, two for the
  // length, one for precision and table number. The size check keeps a cut-off file from being
  // read past its end.
  return dqt == std::string::npos || dqt + 5 >= bytes.size()
             ? 0
             : static_cast<unsigned char>(bytes[dqt + 5]);
}
// What the standard scaling makes of 16 at a quality from 1 to 100.
int quantizerAt(int quality) {
  // At quality 60 the scale is 200 - 120 = 80, at 75 it is 50. Quality must not be 0, which would
  // divide by zero.
  const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
  // Adding 50 rounds to the nearest whole number: 16 * 80 + 50 = 1330 gives 13 for quality 60, and
  // 16 * 50 + 50 = 850 gives 8 for quality 75.
  return (16 * scale + 50) / 100;
}

// Counts only visible windows, so one that is closed but not yet deleted is left out. The pointers
// are borrowed; the list says nothing about who owns the windows.
template <typename T> std::vector<T*> openWindows() {
  std::vector<T*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
      out.push_back(t);
  return out;
}

class Sharing : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    programs = std::make_unique<StandInPrograms>();
    doc = giveDocument(400, 300);
    // The space and the dot show how the commands differ: e-mail makes My_photo.jpg of it,
    // Bluetooth My photo.final.jpg, and the desktop picture My photo.jpg.
    doc->Name = "My photo.final";
    // Commands that send the preview need this picture; they hand it on without asking the
    // processor for a render.
    doc->PreviewAfter = Picture::Create(40, 30, 32);
    w().SwapDisplay(1);
    finishSlides();
    // With a program already chosen, the e-mail chooser does not open. Tests of the chooser empty
    // this first.
    app().usersEmailApp = "Mail";
  }
  void TearDown() override {
    // Upload and postcard windows are closed while the main window still exists, and their pending
    // events are run before it goes.
    for (auto* g : openWindows<plumDuvidaSharingGateway>())
      g->Close();
    for (auto* c : openWindows<PlumCardMaker>())
      c->Close();
    QApplication::processEvents();
    // Reset here and not in the tests, because a failed ASSERT leaves a test early and the setting
    // would reach the next one.
    Network::SetConnectedSourceForTesting(nullptr);
    SetScreenProviderForTesting(nullptr);
    programs.reset();
    MainWindowTest::TearDown();
  }

  // The path the program was given as its last argument.
  fs::path handedOn(const std::string& program) {
    const std::vector<std::string> args = programs->Arguments(program);
    // The file is the last argument of every program checked this way. An empty path means that
    // the program recorded no arguments.
    return args.empty() ? fs::path() : fs::path(args.back());
  }
  fs::path desktopPictures() {
    return fs::path(otherSharedComponents::userElementsFolder()->NativePath()) / "Desktop Pictures";
  }
  // Answers the e-mail program chooser: the program of index, or cancel for -1.
  void answerChooser(int index) {
    // The timer fires once the event loop runs, which is while the chooser waits for an answer. So
    // this must be called before the command that opens it, and index is captured by value because
    // this function has returned by then.
    QTimer::singleShot(0, [index] {
      emailSelector& chooser = emailSelector::Instance();
      if (index < 0) {
        chooser.cancelButton.click();
        return;
      }
      // Picking a program only marks it; the Select button confirms the choice.
      chooser.mailProgram[static_cast<size_t>(index)].click();
      chooser.SelectButton.click();
    });
  }

  std::unique_ptr<StandInPrograms> programs;
  std::shared_ptr<FakeDocument> doc;
};

TEST_F(Sharing, EachCommandWritesItsFileNameAtItsQuality) {
  for (const char* program : {"xdg-email", "bluetooth-sendto", "plasma-apply-wallpaperimage"})
    programs->Install(program);
  // The desktop's name decides which wallpaper program is used; KDE leads to
  // plasma-apply-wallpaperimage.
  EnvScope desktop("XDG_CURRENT_DESKTOP", "KDE");
  EXPECT_TRUE(w()._menuShareviaemail_Action());
  EXPECT_TRUE(w()._menuShareBluetoothDevice_Action());
  EXPECT_TRUE(w()._menuskFileShareSetasDesktopPicture_Action());
  struct Case {
    const char* program;
    const char* name;
    int quality;
  };
  for (const Case& c :
       {Case{"xdg-email", "My_photo.jpg", 60}, Case{"bluetooth-sendto", "My photo.final.jpg", 75},
        Case{"plasma-apply-wallpaperimage", "My photo.jpg", 70}}) {
    const fs::path file = handedOn(c.program);
    EXPECT_EQ(file.filename(), c.name) << c.program;
    // ASSERT, as the quality check below would only report a misleading 0 for a missing file.
    ASSERT_TRUE(fs::exists(file)) << c.program;
    // The expected values are 13 for quality 60, 8 for 75 and 10 for 70, far enough apart to tell
    // the three qualities from one another.
    EXPECT_EQ(firstQuantizer(file), quantizerAt(c.quality)) << c.program;
  }
  const std::vector<std::string> mail = programs->Arguments("xdg-email");
  ASSERT_EQ(mail.size(), 5u);
  EXPECT_EQ(mail[2], "Thought you'd like to see this photo");
  EXPECT_EQ(handedOn("plasma-apply-wallpaperimage").parent_path(), desktopPictures())
      << "kept beyond quit";
  // E-mail and Bluetooth send the preview that is already there, so three commands cause a single
  // render.
  EXPECT_EQ(processor().renders.size(), 1u) << "only the desktop picture is rendered";
}

TEST_F(Sharing, ALongNameIsCutToThirtyOneSafeCharacters) {
  programs->Install("xdg-email");
  doc->Name = "A very long holiday name, with commas & more.tif";
  EXPECT_TRUE(w()._menuShareviaemail_Action());
  // The extension goes, spaces and the comma become underscores, and the rest is cut after 31
  // characters. The comma and the space behind it give the double underscore, and the cut falls
  // right after "with_".
  EXPECT_EQ(handedOn("xdg-email").filename(), "A_very_long_holiday_name__with_.jpg");
}

TEST_F(Sharing, TheDesktopPictureIsAScreenSizedRender) {
  programs->Install("gsettings");
  EnvScope desktop("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
  SetScreenProviderForTesting([] {
    // The screen is 1440 by 900, of which 870 rows are free of panels.
    return std::vector<Screen>{{0, 0, 1440, 900, 0, 0, 1440, 870}};
  });
  doc->original = Picture::Create(4000, 3000, 32);
  EXPECT_TRUE(w()._menuskFileShareSetasDesktopPicture_Action());
  ASSERT_EQ(processor().renders.size(), 1u);
  // A 4000 by 3000 photo fits 1440 by 900 at the smaller factor, 900 / 3000 = 0.3, giving 1200 by
  // 900. Measured against the free 870 rows it would be 1160 by 870, so the full screen counts.
  EXPECT_EQ(processor().renders[0].width, 1200);
  EXPECT_EQ(processor().renders[0].height, 900);
  EXPECT_TRUE(processor().renders[0].soft);
  const fs::path file = desktopPictures() / "My photo.jpg";
  // Reads the size from the file itself, so the written picture is checked and not just the
  // request to render it.
  EXPECT_EQ(QImageReader(QString::fromStdString(file.string())).size(), QSize(1200, 900));
  const auto calls = programs->Calls("gsettings");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0][2], "picture-uri");
  // gsettings takes the address as a quoted string, and in the fully encoded form the space in My
  // photo.jpg becomes %20.
  EXPECT_EQ(calls[0][3], "'" +
                             QUrl::fromLocalFile(QString::fromStdString(file.string()))
                                 .toString(QUrl::FullyEncoded)
                                 .toStdString() +
                             "'");
}

TEST_F(Sharing, AnotherDesktopIsToldAndNothingIsWritten) {
  // Installed on purpose: the refusal has to come from the desktop's name, not from a missing
  // program.
  programs->Install("gsettings");
  EnvScope desktop("XDG_CURRENT_DESKTOP", "LXQt");
  EXPECT_TRUE(w()._menuskFileShareSetasDesktopPicture_Action());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Plumora Duvida cannot set the desktop picture on this desktop.");
  // Not even the folder is made, so the desktop is checked before any work on the file.
  EXPECT_FALSE(fs::exists(desktopPictures()));
  EXPECT_TRUE(processor().renders.empty());
}

TEST_F(Sharing, AShareFileThatCannotBeWrittenEndsTheCommandAfterItsMessage) {
  programs->Install("plasma-apply-wallpaperimage");
  EnvScope desktop("XDG_CURRENT_DESKTOP", "KDE");
  // A folder standing where the file should go makes the write fail without touching any
  // permissions.
  fs::create_directories(desktopPictures() / "My photo.jpg");
  EXPECT_TRUE(w()._menuskFileShareSetasDesktopPicture_Action());
  ASSERT_EQ(messages.size(), 1u);
  // rfind with position 0 tests only whether the message begins with this text; the reason that
  // follows is left open.
  EXPECT_EQ(messages[0].rfind("Unable to save the image to the file \"My photo.jpg\"", 0), 0u);
  EXPECT_FALSE(programs->Ran("plasma-apply-wallpaperimage"));
}

TEST_F(Sharing, EmailAsksForTheProgramFirstAndACancelSendsNothing) {
  programs->Install("xdg-email");
  app().usersEmailApp = "";
  answerChooser(-1);
  // True after a cancel as well: the command was dealt with, though nothing was sent.
  EXPECT_TRUE(w()._menuShareviaemail_Action());
  EXPECT_FALSE(programs->Ran("xdg-email"));
  // A cancel must not store a choice, so the next attempt asks again, as the second answer relies
  // on.
  EXPECT_EQ(app().usersEmailApp, "");
  answerChooser(1);
  EXPECT_TRUE(w()._menuShareviaemail_Action());
  EXPECT_EQ(app().usersEmailApp, "Entourage");
  EXPECT_EQ(handedOn("xdg-email").filename(), "My_photo.jpg");
}

// What a program was handed outlives the quit: each share in a private
// folder of its own under the user's cache.
TEST_F(Sharing, TwoSharesLeaveTwoPrivateFoldersThatTheQuitLeaves) {
  programs->Install("bluetooth-sendto");
  EXPECT_TRUE(w()._menuShareBluetoothDevice_Action());
  const fs::path first = handedOn("bluetooth-sendto");
  // The first share's record is removed, so what handedOn reads next can only come from the second
  // share.
  fs::remove(fs::path(programs->dir().filePath("records/bluetooth-sendto.args").toStdString()));
  EXPECT_TRUE(w()._menuShareBluetoothDevice_Action());
  const fs::path second = handedOn("bluetooth-sendto");
  // Both files have the same name; only the separate folders keep the second share from
  // overwriting a file that a program may still be reading.
  EXPECT_NE(first.parent_path(), second.parent_path());
  // The path is the root, then the private folder, then the file, hence two steps up.
  EXPECT_EQ(first.parent_path().parent_path(), HandOff::Root()->path());
  // The mask leaves only the ordinary permission bits, so a set-group bit inherited from the
  // parent folder does not matter. What remains has to be owner access alone.
  EXPECT_EQ(fs::status(first.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  // Runs the cleaning at quit by hand; the files handed on must survive it.
  CleanOnQuit::TearDown();
  EXPECT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(second));
}

// A hand-off that fails says why: the e-mail program's status, a missing or
// unstartable program.
TEST_F(Sharing, AHandOffThatFailsSaysWhy) {
  std::vector<std::string> told;
  // Collects the texts in this test's own list, which can be emptied between the three failures.
  SetMsgBoxSinkForTesting([&](const std::string& text) { told.push_back(text); });
  programs->Install("xdg-email", "exit 3");
  EXPECT_TRUE(w()._menuShareviaemail_Action());
  // The program starts well and fails only when it exits, so the command has already returned true
  // and the message follows through the event loop.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 10000));
  EXPECT_EQ(told.back(), "Unable to send \"My_photo.jpg\" by e-mail: no e-mail program is set up "
                         "on this computer to take it.");
  told.clear();
  // Without the program the start itself fails, and the message is there as soon as the command
  // returns; no waiting is needed.
  fs::remove(fs::path(programs->dir().filePath("bin/xdg-email").toStdString()));
  EXPECT_TRUE(w()._menuShareviaemail_Action());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Unable to send \"My_photo.jpg\" by e-mail: xdg-email was not found.");
  told.clear();
  // Neither sender was ever installed here, so the message names both programs that were looked
  // for.
  EXPECT_TRUE(w()._menuShareBluetoothDevice_Action());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Unable to send \"My photo.final.jpg\" by Bluetooth: neither "
                     "bluetooth-sendto nor blueman-sendto was found on this system.");
  // The sink refers to the local list and must be gone before the list is.
  SetMsgBoxSinkForTesting(nullptr);
}

// With no place for the file in the user's cache (a read-only disk, or a
// full one without room for a folder) each hand-off says why and runs nothing.
TEST_F(Sharing, AHandOffWithNoPlaceForItsFileSaysWhy) {
  // All three programs are present, so the disk is the only thing that can stop a hand-off.
  for (const char* program : {"xdg-email", "bluetooth-sendto", "plum-card-studio"})
    programs->Install(program);
  const struct {
    ScratchDisk::Kind kind;
    const char* why;
  } disks[] = {{ScratchDisk::ReadOnly, "the disk is read-only"},
               {ScratchDisk::FullToTheLastFolder, "there is no space left on the disk"}};
  for (const auto& d : disks) {
    SCOPED_TRACE(d.why);
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("cache"));
    // Declared after home and so destroyed before it: the disk is given up before the folder it
    // lies in is removed.
    ScratchDisk disk(home.filePath("cache").toStdString(), d.kind);
    // Where such a disk cannot be set up the test is skipped, and that ends the whole test, not
    // just this pass of the loop.
    if (!disk.Available())
      GTEST_SKIP() << disk.Why();
    ASSERT_TRUE(disk.Spoil());
    // Has to be set before HandOff::Root() is asked below, so that the expected text names the
    // folder on the spoiled disk.
    const EnvScope cache("XDG_CACHE_HOME", home.filePath("cache").toStdString());
    const std::string folder = "the folder \"" +
                               FolderitemExtensions::RelativePath(HandOff::Root()) +
                               "\" could not be written: " + d.why + ".";
    std::vector<std::string> told;
    SetMsgBoxSinkForTesting([&](const std::string& text) { told.push_back(text); });
    EXPECT_TRUE(w()._menuShareviaemail_Action());
    EXPECT_TRUE(w()._menuShareBluetoothDevice_Action());
    EXPECT_TRUE(w()._ShareViaPlumCard_Action());
    SetMsgBoxSinkForTesting(nullptr);
    // Comparing the whole list fixes the order and shows that each command speaks exactly once.
    EXPECT_EQ(told, (std::vector<std::string>{
                        "Unable to send \"My_photo.jpg\" by e-mail: " + folder,
                        "Unable to send \"My photo.final.jpg\" by Bluetooth: " + folder,
                        "Unable to hand \"PlumCardImage.jpg\" to plum-card-studio: " + folder}));
    for (const char* program : {"xdg-email", "bluetooth-sendto", "plum-card-studio"})
      EXPECT_FALSE(programs->Ran(program)) << program;
  }
}

// The card program's picture, which a full disk has no room for, says why,
// and the card program is not started.
TEST_F(Sharing, TheCardProgramsPictureThatCannotBeWrittenSaysWhy) {
  programs->Install("plum-card-studio");
  QTemporaryDir home;
  ASSERT_TRUE(QDir(home.path()).mkpath("cache"));
  // Unlike FullToTheLastFolder above, this kind is meant to let the folder be made and to fail on
  // the picture itself.
  ScratchDisk disk(home.filePath("cache").toStdString(), ScratchDisk::Full);
  if (!disk.Available())
    GTEST_SKIP() << disk.Why();
  ASSERT_TRUE(disk.Spoil());
  const EnvScope cache("XDG_CACHE_HOME", home.filePath("cache").toStdString());
  std::vector<std::string> told;
  SetMsgBoxSinkForTesting([&](const std::string& text) { told.push_back(text); });
  EXPECT_TRUE(w()._ShareViaPlumCard_Action());
  SetMsgBoxSinkForTesting(nullptr);
  // The message names the folder as the place that could not be written, just as when the folder
  // itself cannot be made.
  EXPECT_EQ(told, std::vector<std::string>{
                      "Unable to hand \"PlumCardImage.jpg\" to plum-card-studio: the folder \"" +
                      FolderitemExtensions::RelativePath(HandOff::Root()) +
                      "\" could not be written: there is no space left on the disk."});
  EXPECT_FALSE(programs->Ran("plum-card-studio"));
}

TEST_F(Sharing, TheBluetoothItemShowsOnlyWithASender) {
  MenuItemRef item = w().MenuBarItem("menuShareBluetoothDevice");
  // The item's visibility is worked out on an update, so each change of the installed programs
  // needs another one before it shows.
  MenuBar::Update();
  EXPECT_FALSE(item->Visible);
  // The second of the two known senders is enough on its own, both to show the item and to take
  // the file.
  programs->Install("blueman-sendto");
  MenuBar::Update();
  EXPECT_TRUE(item->Visible);
  EXPECT_TRUE(w()._menuShareBluetoothDevice_Action());
  EXPECT_EQ(handedOn("blueman-sendto").filename(), "My photo.final.jpg");
}

TEST_F(Sharing, TheCardProgramGetsThePreviewUnlessOptionIsHeld) {
  programs->Install("plum-card-studio");
  EXPECT_TRUE(w()._ShareViaPlumCard_Action());
  const fs::path file = handedOn("plum-card-studio");
  EXPECT_EQ(file.filename(), "PlumCardImage.jpg");
  // Quality 80 gives a scale of 40, and 16 * 40 + 50 = 690 makes the expected value 6.
  EXPECT_EQ(firstQuantizer(file), quantizerAt(80));
  EXPECT_TRUE(openWindows<PlumCardMaker>().empty());
  // Alt stands for the Option key. It opens the postcard window although the card program is
  // installed.
  Keyboard::SetModifiersForTesting(Qt::AltModifier);
  EXPECT_TRUE(w()._ShareViaPlumCard_Action());
  EXPECT_EQ(openWindows<PlumCardMaker>().size(), 1u);
  // Still the single call from before the key was held: the second command went to the window
  // instead.
  EXPECT_EQ(programs->Calls("plum-card-studio").size(), 1u);
}

TEST_F(Sharing, WithoutTheCardProgramThePostcardWindowOpensOnceAProgramIsChosen) {
  app().usersEmailApp = "";
  // No card program is installed, so the command turns to the postcard window, which first needs
  // an e-mail program. Cancelling that choice opens nothing.
  answerChooser(-1);
  EXPECT_TRUE(w()._ShareViaPlumCard_Action());
  EXPECT_TRUE(openWindows<PlumCardMaker>().empty());
  app().usersEmailApp = "Mail";
  EXPECT_TRUE(w()._ShareViaPlumCard_Action());
  // ASSERT, because the next line takes the first window from the list.
  ASSERT_EQ(openWindows<PlumCardMaker>().size(), 1u);
  EXPECT_TRUE(openWindows<PlumCardMaker>()[0]->thePicture);
}

TEST_F(Sharing, TheMissingApplicationsAndOtherModesDoNothing) {
  EXPECT_FALSE(w()._menuskFileShareAddtoiPhoto_Action());
  EXPECT_FALSE(w()._ShareAddtoAperture_Action());
  EXPECT_FALSE(w()._FileSharecurrentiChat_Action());
  // A sender is available, so it is the browser pane that makes the command below do nothing.
  programs->Install("bluetooth-sendto");
  w().SwapDisplay(0);
  finishSlides();
  EXPECT_FALSE(w()._menuShareBluetoothDevice_Action());
  EXPECT_FALSE(programs->Ran("bluetooth-sendto"));
}

TEST_F(Sharing, OfflineTheServicesShowTheSheetAndOpenNoWindow) {
  Network::SetConnectedSourceForTesting([] { return false; });
  EXPECT_TRUE(w()._menuskFileShareFacebook_Action());
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Message, "Plumora Duvida cannot upload the photo right now.");
  EXPECT_EQ(dialogs[0].Explanation,
            "Plumora Duvida was unable to connect to the internet, please check and make sure "
            "that you are connected before trying again.");
  EXPECT_FALSE(dialogs[0].CancelButton.Visible);
  EXPECT_FALSE(dialogs[0].AlternateActionButton.Visible);
  EXPECT_TRUE(openWindows<plumDuvidaSharingGateway>().empty());
  // The connection is checked before the photo is rendered, so being offline costs no work.
  EXPECT_TRUE(processor().renders.empty());
}

TEST_F(Sharing, UploadsAreRenderedFittedInto1024AndEachOpensItsOwnWindow) {
  Network::SetConnectedSourceForTesting([] { return true; });
  struct Case {
    int width, height;
    bool (MainWindow::*command)();
  };
  // The first photo shrinks by 0.256 to 1024 by 768. The second is enlarged by 1.28 to the same
  // size, so small photos are scaled up too. The upright third becomes 768 by 1024.
  const Case cases[] = {{4000, 3000, &MainWindow::_menuskFileShareFacebook_Action},
                        {800, 600, &MainWindow::_menuskFileShareFacebook_Action},
                        {600, 800, &MainWindow::_shareViaTwitter_Action}};
  size_t n = 0;
  for (const Case& c : cases) {
    doc->original = Picture::Create(c.width, c.height, 32);
    // The inner parentheses are needed because a call binds more tightly than the member pointer
    // operator.
    EXPECT_TRUE((w().*c.command)());
    // The count goes up inside the check, so the window count below is compared with the new
    // value.
    ASSERT_EQ(processor().renders.size(), ++n);
    const auto& render = processor().renders.back();
    EXPECT_EQ(render.width, c.width > c.height ? 1024 : 768) << c.width;
    EXPECT_EQ(render.height, c.width > c.height ? 768 : 1024) << c.width;
    EXPECT_FALSE(render.soft);
    const auto windows = openWindows<plumDuvidaSharingGateway>();
    ASSERT_EQ(windows.size(), n);
    // The progress window must be gone once the upload window is open.
    EXPECT_FALSE(ProgressDialog::Instance().isVisible());
  }
  std::vector<std::string> services;
  for (auto* g : openWindows<plumDuvidaSharingGateway>())
    services.push_back(g->serviceName);
  // Qt promises no order for its top-level windows, so the names are sorted before they are
  // compared.
  std::sort(services.begin(), services.end());
  // Two windows for the same service: a second upload opens a new window and does not take over
  // the first.
  EXPECT_EQ(services, (std::vector<std::string>{"facebook", "facebook", "twitter"}));
}

} // namespace
