/*
 * Checks the actions that hand a file to the desktop: mail, Bluetooth, reveal, alias, trash and
 * the script runner. StandInPrograms puts recording programs in place of the real tools, so the
 * tests can compare the arguments passed. Most actions return an empty string on success and a
 * message otherwise, while a failure that shows up later, once a tool has ended, reaches a
 * callback. Tests that wait for such a result use eventually, which keeps the event loop running.
 * Environment variables, the session bus and the startup volume are replaced for a test, so the
 * user's own are left alone.
 */
#include <QCoreApplication>
#include <QThread>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "document/FolderitemExtensions.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/Text.h"
#include "tests/support/EnvScope.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/StandInPrograms.h"

namespace FE = FolderitemExtensions;
namespace fs = std::filesystem;

namespace {

using StandIns = StandInPrograms;

// Quotes, a variable, backticks and spaces: if the name passed through a shell unquoted, it would
// arrive changed.
const std::string kAwkwardName = "it's a \"$HOME\" `date` photo.jpg";

// Handles events until the condition holds, at most ten seconds.
template <typename Condition> bool eventually(Condition holds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!holds() && std::chrono::steady_clock::now() < deadline) {
    // Callbacks and bus calls are delivered by the event loop; sleeping alone would keep them from
    // arriving.
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
  return holds();
}

} // namespace

// The program name is given in lower case here, so the match must ignore case. The subject holds
// quotes, a backslash and a dollar sign and must arrive as one unchanged argument.
TEST(FolderitemExtensionsActions, MailGoesToTheUsersMailProgramWithTheFileAttached) {
  StandIns programs;
  programs.Install("xdg-email");
  FolderItemRef photo = WriteFile(programs.dir(), kAwkwardName, "x");
  Shown shown;
  EXPECT_EQ(FE::SendViaEmail(*photo, "mail", "Subject \"with\" \\ and $x"), "");
  const std::vector<std::string> expected = {"--utf8", "--subject", "Subject \"with\" \\ and $x",
                                             "--attach", photo->NativePath()};
  EXPECT_EQ(programs.Arguments("xdg-email"), expected);
}

TEST(FolderitemExtensionsActions, EveryNamedMailProgramOpensAMessageAndNeverSendsIt) {
  for (const char* program : {"Mail", "Entourage", "Mailsmith", "Eudora", "GyazMail", "GYAZMAIL"}) {
    StandIns programs;
    programs.Install("xdg-email");
    FolderItemRef photo = WriteFile(programs.dir(), "photo.jpg", "x");
    EXPECT_EQ(FE::SendViaEmail(*photo, program, ""), "") << program;
    const std::vector<std::string> args = programs.Arguments("xdg-email");
    // Must hold before args[2] is read.
    ASSERT_EQ(args.size(), 5u) << program;
    EXPECT_EQ(args[2], "photo.jpg") << program; // an empty subject is the file's name
    // xdg-email only opens a message; no option of it sends one.
    for (const std::string& a : args)
      EXPECT_NE(a, "--send") << program;
  }
}

// Whether the desktop took the message is told once its mail tool has
// ended, however long after its start (a mail program it started itself
// runs meanwhile): "" when it ended well, else why not.
TEST(FolderitemExtensionsActions, TheMailHandOffIsToldWhenTheToolHasEnded) {
  // Covers three endings: a clean exit, exit status 3, which is told as a missing mail program,
  // and a shell that kills itself and so leaves no exit status.
  const struct {
    const char* what;
    const char* reply; // what the stand-in xdg-email does once called
    const char* told;
  } cases[] = {
      {"taken", "", ""},
      {"no mail program, seconds after the start", "sleep 4; exit 3",
       "Unable to send \"photo.jpg\" by e-mail: no e-mail program is set up on this computer to "
       "take it."},
      {"ended by a signal", "kill -KILL $$",
       "Unable to send \"photo.jpg\" by e-mail: xdg-email was ended before it handed the message "
       "on."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StandIns programs;
    programs.Install("xdg-email", c.reply);
    FolderItemRef photo = WriteFile(programs.dir(), "photo.jpg", "x");
    Shown shown;
    std::vector<std::string> told;
    // The empty result says only that the tool was started. The outcome comes later through the
    // callback, which writes to told, so told has to outlive the wait.
    EXPECT_EQ(FE::SendViaEmail(*photo, "Mail", "",
                               [&](const std::string& failure) { told.push_back(failure); }),
              "");
    ASSERT_TRUE(eventually([&] { return !told.empty(); }));
    // Comparing the whole list also shows that the outcome was told once and not twice.
    EXPECT_EQ(told, std::vector<std::string>{c.told});
  }
}

// Two different failures: first the tool is missing, then it is there but the mail program's name
// is unknown.
TEST(FolderitemExtensionsActions, MailFailsClearlyWithoutAProgram) {
  StandIns programs;
  FolderItemRef photo = WriteFile(programs.dir(), "photo.jpg", "x");
  Shown shown;
  EXPECT_NE(FE::SendViaEmail(*photo, "Mail", ""), "");
  programs.Install("xdg-email");
  const std::string unknown = FE::SendViaEmail(*photo, "Thunderbolt", "");
  EXPECT_NE(unknown.find("Thunderbolt"), std::string::npos);
  // The unknown name must be refused before the tool is started.
  EXPECT_FALSE(programs.Ran("xdg-email"));
  // One log line for each of the two failures.
  EXPECT_EQ(shown.log.size(), 2u);
}

TEST(FolderitemExtensionsActions, BluetoothHandsTheFileToTheSender) {
  StandIns programs;
  FolderItemRef photo = WriteFile(programs.dir(), kAwkwardName, "x");
  Shown shown;
  // Without a sender the message names the tool that is needed.
  EXPECT_NE(FE::SendViaBluetooth(*photo).find("bluetooth-sendto"), std::string::npos);
  programs.Install("bluetooth-sendto");
  EXPECT_EQ(FE::SendViaBluetooth(*photo), "");
  EXPECT_EQ(programs.Arguments("bluetooth-sendto"), std::vector<std::string>{photo->NativePath()});
}

// With both senders installed bluetooth-sendto wins; blueman-sendto is used when it is the only
// one.
TEST(FolderitemExtensionsActions, BluetoothTakesBluemansSenderWhenGnomesIsMissing) {
  struct Case {
    std::vector<const char*> installed;
    const char* used;
  };
  const Case cases[] = {{{"blueman-sendto"}, "blueman-sendto"},
                        {{"blueman-sendto", "bluetooth-sendto"}, "bluetooth-sendto"}};
  for (const Case& c : cases) {
    StandIns programs;
    // Asked before anything is installed, so a sender on the real computer must not be found.
    EXPECT_EQ(FE::BluetoothSender(), "");
    for (const char* program : c.installed)
      programs.Install(program);
    FolderItemRef photo = WriteFile(programs.dir(), "photo.jpg", "x");
    EXPECT_EQ(FE::BluetoothSender(),
              programs.dir().filePath(QString("bin/") + c.used).toStdString());
    EXPECT_EQ(FE::SendViaBluetooth(*photo), "");
    EXPECT_EQ(programs.Arguments(c.used), std::vector<std::string>{photo->NativePath()}) << c.used;
  }
}

TEST(FolderitemExtensionsActions, RevealOpensTheFolderThatHoldsTheFile) {
  // Points at a socket that does not exist, so no file manager can be asked and Reveal has to fall
  // back to opening the folder.
  EnvScope noBus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pd-no-bus");
  StandIns programs;
  // The subfolder makes the file's parent differ from the temporary folder itself.
  FolderItemRef photo = WriteFile(programs.dir(), "shots/" + kAwkwardName, "x");
  Shown shown;
  // With neither a bus nor xdg-open, there is no way left and a message comes back.
  EXPECT_NE(FE::Reveal(*photo), "");
  programs.Install("xdg-open");
  EXPECT_EQ(FE::Reveal(*photo), "");
  EXPECT_EQ(programs.Arguments("xdg-open"),
            std::vector<std::string>{photo->Parent()->NativePath()});
}

TEST(FolderitemExtensionsActions, RevealAsksTheFileManagerToShowTheFileSelected) {
  PrivateSessionBus bus;
  if (bus.Address().empty())
    GTEST_SKIP() << "dbus-daemon could not be started";
  FakeFileManager manager(bus.Address());
  ASSERT_TRUE(manager.Registered());
  StandIns programs;
  programs.Install("xdg-open");
  // The space and the # must be percent-encoded in the URL the file manager gets; a bare # would
  // begin a fragment and cut the name short.
  FolderItemRef photo = WriteFile(programs.dir(), "shots/Beach #1.jpg", "x");
  EXPECT_EQ(FE::Reveal(*photo), "");
  ASSERT_TRUE(eventually([&] { return !manager.Calls().empty(); }));
  EXPECT_EQ(manager.Calls()[0],
            QStringList{QUrl::fromLocalFile(QString::fromStdString(photo->NativePath()))
                            .toString(QUrl::FullyEncoded)});
  EXPECT_FALSE(programs.Ran("xdg-open")) << "the folder is not opened besides";
}

TEST(FolderitemExtensionsActions, RevealOpensTheFolderWhenNoFileManagerAnswers) {
  // The bus runs but no file manager is registered on it, unlike the test with a dead address.
  PrivateSessionBus bus;
  if (bus.Address().empty())
    GTEST_SKIP() << "dbus-daemon could not be started";
  StandIns programs;
  programs.Install("xdg-open");
  FolderItemRef photo = WriteFile(programs.dir(), "shots/photo.jpg", "x");
  EXPECT_EQ(FE::Reveal(*photo), "");
  // Reveal has already returned by then, so the fallback may start later and has to be waited for.
  ASSERT_TRUE(eventually([&] { return programs.Ran("xdg-open"); }));
  EXPECT_EQ(programs.Arguments("xdg-open"),
            std::vector<std::string>{photo->Parent()->NativePath()});
}

TEST(FolderitemExtensionsActions, MakeAliasLinksAnyNameUnchanged) {
  QTemporaryDir dir;
  // A backslash is an ordinary character in a Linux file name and must not be taken for a
  // separator.
  FolderItemRef target = WriteFile(dir, "back\\slash " + kAwkwardName, "content");
  FolderItemRef link = ItemIn(dir, "Favorites/" + target->Name());
  fs::create_directories(link->path().parent_path());
  Shown shown;
  EXPECT_EQ(FE::MakeAlias(*target, *link), "");
  // The link must hold the full target path, character for character.
  EXPECT_EQ(fs::read_symlink(link->path()), target->path());
  EXPECT_EQ(ReadWhole(*link), "content");
  EXPECT_NE(FE::MakeAlias(*target, *link), ""); // a link is already there
  // Only the second call failed, so there is one line.
  EXPECT_EQ(shown.log.size(), 1u);
}

TEST(FolderitemExtensionsActions, MoveToTrashUsesTheUsersTrash) {
  QTemporaryDir dir;
  // HOME and XDG_DATA_HOME both point into the temporary folder, so the file goes to a trash there
  // and not to the user's.
  EnvScope home("HOME", dir.path().toStdString());
  EnvScope data("XDG_DATA_HOME", dir.filePath("data").toStdString());
  ASSERT_TRUE(ItemIn(dir, "data")->CreateAsFolder());
  FolderItemRef photo = WriteFile(dir, "photo.jpg", "x");
  EXPECT_EQ(FE::MoveToTrash(*photo), "");
  EXPECT_FALSE(photo->Exists());
  EXPECT_TRUE(fs::exists(dir.filePath("data/Trash/files/photo.jpg").toStdString()));
  // Created after the successful move, to catch what the failing one reports.
  Shown shown;
  EXPECT_NE(FE::MoveToTrash(*photo), ""); // nothing left to move
}

TEST(FolderitemExtensionsActions, ScriptRunnerNeedsItsTool) {
  QTemporaryDir root;
  // Makes an empty folder act as the startup volume. The search goes through usr, bin and
  // osascript in turn, and each folder added below moves the error one step on.
  FE::SetStartupVolumeForTesting(FolderItem::FromPath(root.path().toStdString()));
  const FolderItemRef pending = SpecialFolder::Temporary()->Child("pendingAppleScript.txt");
  EXPECT_EQ(FE::AppleScriptExecute("beep"), "Critical Error Can Not Access Apple Script (usr).");
  ItemIn(root, "usr")->CreateAsFolder();
  EXPECT_EQ(FE::AppleScriptExecute("beep"), "Critical Error Can Not Access Apple Script (bin).");
  ItemIn(root, "usr/bin")->CreateAsFolder();
  EXPECT_EQ(FE::AppleScriptExecute("beep"),
            "Critical Error Can Not Access Apple Script (osascript).");
  // A run that found no tool must not leave its script file behind.
  EXPECT_FALSE(pending->Exists());
  // The override outlives the test unless it is reset, and the folder it names is about to be
  // deleted.
  FE::SetStartupVolumeForTesting(nullptr);
}

TEST(FolderitemExtensionsActions, ScriptRunnerGivesWhatTheToolPrintedAndCleansUp) {
  QTemporaryDir root;
  FolderItemRef tool = WriteFile(root, "usr/bin/osascript",
                                 "#!/bin/sh\nprintf 'ran %s: ' \"$(basename \"$1\")\"\ncat \"$1\"\n"
                                 "echo oops >&2\nexit 1\n");
  // A newly written file is not executable, and the runner has to start it.
  fs::permissions(tool->path(), fs::perms::owner_all);
  FE::SetStartupVolumeForTesting(FolderItem::FromPath(root.path().toStdString()));
  // Carriage returns end the lines, and they must reach the tool unchanged.
  const std::string script = "tell application \"Finder\"\rbeep\rend tell\r";
  // The result joins what the tool printed on standard output with its error output after it. Exit
  // status 1 does not replace that text with an error message.
  EXPECT_EQ(FE::AppleScriptExecute(script), "ran pendingAppleScript.txt: " + script + "oops\n");
  // The script file is removed even when the tool reports failure.
  EXPECT_FALSE(SpecialFolder::Temporary()->Child("pendingAppleScript.txt")->Exists());
  FE::SetStartupVolumeForTesting(nullptr);
}

TEST(FolderitemExtensionsActions, ThisSystemHasNoScriptTool) {
  // The expected error depends on the real startup volume, so the test is skipped where the tool
  // exists.
  if (fs::exists("/usr/bin/osascript"))
    GTEST_SKIP() << "a script tool is installed here";
  EXPECT_EQ(FE::AppleScriptExecute("beep"),
            "Critical Error Can Not Access Apple Script (osascript).");
}
