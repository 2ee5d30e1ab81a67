/*
 * Drives the application object the way a user would, through menu items, the page setup dialog
 * and a few direct calls, and checks what comes out. The base fixture collects opened addresses,
 * shown dialogs, sent reports and log lines, and the tests compare those lists instead of reaching
 * a browser or server. Service addresses and credentials come from a settings map that a test puts
 * in place before it chooses a command. The page setup tests work on a real file in the data
 * folder, so they also cover what the file system may hold at that path.
 */
#include <QUrl>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Preferences.h"
#include "app/ServiceSettings.h"
#include "app/otherSharedComponents.h"
#include "document/VolumeItem.h"
#include "foundation_bridge/CoreFoundation.h"
#include "platform/corefoundation/CFPreferences.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/PageSetupDialog.h"
#include "platform/framework/Window.h"
#include "platform/shell/Volumes.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/FakeVolumes.h"

namespace {

const std::map<std::string, std::string> kSettings = {
    {ServiceSettings::kPublisherWebSite, "https://kv.example"},
    {ServiceSettings::kFacebookWebSite, "https://fb.example"},
    {ServiceSettings::kTwitterWebSite, "https://tw.example"},
    {ServiceSettings::kFlickrWebSite, "https://fl.example/"},
    {ServiceSettings::kProductShortLink, "https://pd.example/x"},
    {ServiceSettings::kFacebookAppID, "12345678901"},
    {ServiceSettings::kFacebookAppSecret, "fbsecret"},
    {ServiceSettings::kFlickrAPIKey, "flkey"},
    {ServiceSettings::kFlickrAPISecret, "flsecret"},
    {ServiceSettings::kTwitterConsumerKey, "twkey"},
    {ServiceSettings::kTwitterConsumerSecret, "twsecret"},
};

class Commands : public AppTest {
protected:
  // The item is looked up by its internal name, not its visible text, and the result is
  // dereferenced at once, so the name must belong to an item in the menu bar. The returned value
  // is that of the menu bar's own Choose.
  bool choose(const std::string& name) { return MenuBar::Choose(*MenuBar::Item(name)); }
};

// A quit is over with the application object that began it: the windows of
// the next one close as in any run, not as a quit's.
TEST_F(Commands, AQuitEndsWithTheApplicationThatBeganIt) {
  EXPECT_TRUE(app().FileQuit_Action());
  EXPECT_EQ(app().QuitCode(), 0);
  // Must hold before the reset, otherwise the last check would pass without the flag ever having
  // been set. The flag is read through Window and not through the application object, so replacing
  // that object has to clear it explicitly.
  ASSERT_TRUE(Window::AppQuitting());
  App::ResetForTesting();
  EXPECT_FALSE(Window::AppQuitting());
}

// Pairs an item's internal name with the complete address it must open.
struct WebCommand {
  const char* item;
  const char* url;
};

// Covers the commands whose address is a base from the settings plus a fixed path, and those that
// also weave in a second setting: the Facebook page carries the application ID in its query, and
// the tweet carries the short link.
TEST_F(Commands, WebCommandsOpenTheSettingsAddressWithTheirPath) {
  ServiceSettings::SetForTesting(kSettings);
  const WebCommand commands[] = {
      {"HelpTipsandTricks", "https://kv.example/weblog/?cat=44"},
      {"HelpSupportAskSalesRelatedQuestion", "https://kv.example/contact/"},
      {"HelpkReadTheKelvantoBlog", "https://kv.example/weblog/"},
      {"HelpkCheckOutOtherKelvantoProducts", "https://kv.example/"},
      {"HelpkFindUsOnFacebook", "https://fb.example/apps/application.php?id=12345678901"},
      {"HelpkJoinTheFlickrGroup", "https://fl.example/groups/plumoraduvida/"},
      {"HelpkFollowUsOnTwiiter",
       "https://tw.example/home?status=I%20recommend%20checking%20out%20Plumora%20Duvida%2C%20it's"
       "%20got%20a%20whole%20bunch%20of%20photo%20tools%20and%20it's%20cheap%20-%20"
       "https%3A%2F%2Fpd.example%2Fx"},
  };
  for (const WebCommand& c : commands) {
    // Emptied for each command, because the comparison below is with a list of exactly one
    // address; a command that opened two pages would fail as well.
    urls.clear();
    EXPECT_TRUE(choose(c.item)) << c.item;
    EXPECT_EQ(urls, std::vector<std::string>{c.url}) << c.item;
  }
}

TEST_F(Commands, EveryCommandWithoutAnAddressSaysSoAndNeverNamesACredential) {
  // Only the application ID is set. It is the value that the Facebook command puts into its
  // address, so it is the one that could slip into a message or the log when the base address is
  // absent.
  ServiceSettings::SetForTesting(
      std::map<std::string, std::string>{{ServiceSettings::kFacebookAppID, "12345678901"}});
  // Registering the help book comes first and the log is emptied after it, so that the search at
  // the end looks only at lines written by the commands.
  CoreFoundation::AppleHelpRegister();
  logLines.clear();
  // The Help menu's items but About, and the maker button's (the same names).
  const struct {
    // The message names the page by a title of its own, which can differ from the item's name:
    // "HelpTipsandTricks" is announced as "More Tutorials".
    const char* item;
    const char* page;
  } commands[] = {
      {"HelpappNameGettingStarted", "Getting Started"},
      {"HelpTipsandTricks", "More Tutorials"},
      {"HelpSupportCheckFAQs", "Frequently Asked Questions"},
      {"HelpSupportAskSalesRelatedQuestion", "Ask A Sales Question"},
      {"HelpSupportemailSupport", "E-mail Support"},
      {"HelpkTellAFriend", "Tell A Friend"},
      {"HelpkReadTheKelvantoBlog", "Kelvanto's Blog"},
      {"HelpkFindUsOnFacebook", "Be a Plumora Duvida fan on Facebook"},
      {"HelpkJoinTheFlickrGroup", "The Plumora Duvida Flickr Group"},
      {"HelpkFollowUsOnTwiiter", "Tweet about Plumora Duvida"},
      {"HelpkCheckOutOtherKelvantoProducts", "See other Kelvanto products"},
      {"HelpCheckforUpdates", "Update Plumora Duvida"},
  };
  for (const auto& c : commands) {
    dialogs.clear();
    EXPECT_TRUE(choose(c.item)) << c.item;
    // Stops the test here when no dialog came up, since the checks below index the first one.
    ASSERT_EQ(dialogs.size(), 1u) << c.item;
    EXPECT_EQ(dialogs[0].Message,
              std::string("This build of Plumora Duvida has no web address for \"") + c.page +
                  "\".");
    EXPECT_EQ(dialogs[0].Explanation,
              "The addresses of Kelvanto's web pages, the help pages and the update feed are set "
              "up when Plumora Duvida is packaged, and this build was made without them.");
  }
  // Neither list is emptied in the loop, so these two checks speak for the whole run of commands:
  // none opened an address, and the support command sent no report either.
  EXPECT_TRUE(urls.empty());
  EXPECT_TRUE(reports.empty());
  for (const std::string& line : logLines)
    EXPECT_EQ(line.find("12345678901"), std::string::npos) << line;
}

TEST_F(Commands, TellAFriendOpensAnEncodedMessageThatReadsAsTheRecommendation) {
  ServiceSettings::SetForTesting(kSettings);
  choose("HelpkTellAFriend");
  ASSERT_EQ(urls.size(), 1u);
  const std::string& url = urls[0];
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the text begins with this prefix.
  ASSERT_EQ(url.rfind("mailto:?Subject=", 0), 0u);
  // A raw space would show that the text had been put into the address without encoding.
  EXPECT_EQ(url.find(' '), std::string::npos);
  const size_t body = url.find("&Body=");
  ASSERT_NE(body, std::string::npos);
  auto decoded = [](const std::string& s) {
    return QUrl::fromPercentEncoding(QByteArray::fromStdString(s)).toStdString();
  };
  // "mailto:?Subject=" is 16 characters long, so the subject runs from index 16 up to "&Body=",
  // and the body starts 6 characters after that mark.
  EXPECT_EQ(decoded(url.substr(16, body - 16)), "Check Out This Cool Photo editor");
  const std::string text = decoded(url.substr(body + 6));
  EXPECT_EQ(text.rfind("I thought you might like to check out this really cool photo editor, its "
                       "called Plumora Duvida.",
                       0),
            0u);
  // The recommendation closes with the publisher's address from the settings, with the slash
  // added.
  EXPECT_TRUE(text.ends_with("I think you should take a look at https://kv.example/")) << text;
}

// Keeps the silent flag of each check in order; the two addresses the application fills in are
// members inherited from the interface.
class FakeUpdate : public IUpdateWindow {
public:
  void CheckForUpdate(bool silent) override { checks.push_back(silent); }
  std::vector<bool> checks;
};

TEST_F(Commands, UpdateReadsTheTestFeedOnlyWithTheOptionKey) {
  ServiceSettings::SetForTesting(kSettings);
  auto update = std::make_shared<FakeUpdate>();
  // The same object is handed out each time, so both checks add to one list and the second address
  // replaces the first.
  app().UpdateWindowMaker = [update] { return update; };
  EXPECT_TRUE(choose("HelpCheckforUpdates"));
  EXPECT_EQ(update->UpdateFileURL, "https://kv.example/plumoraduvida/updateMac.xml");
  // Qt reports the Option key as the Alt modifier. It is set only now, so the first choice shows
  // the normal feed and the second the test feed.
  Keyboard::SetModifiersForTesting(Qt::AltModifier);
  EXPECT_TRUE(choose("HelpCheckforUpdates"));
  EXPECT_EQ(update->UpdateFileURL, "https://kv.example/plumoraduvida/updateMacTest.xml");
  // A check that the user asks for must not be silent, whichever feed it reads.
  EXPECT_EQ(update->checks, (std::vector<bool>{false, false}));
  EXPECT_EQ(update->LicenseFileURL,
            "https://kv.example/legal/sla/Plumora Duvida License Agreement.txt");
}

TEST_F(Commands, SupportSendsAnEmptyFeedbackReportAndHelpPagesGoToTheHelpBook) {
  ServiceSettings::SetForTesting(kSettings);
  CoreFoundation::AppleHelpRegister();
  logLines.clear();
  // With the addresses set, this command produces a report; without them it shows a dialog and
  // leaves the list of reports empty.
  EXPECT_TRUE(choose("HelpSupportemailSupport"));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reported(0, "type"), "Feedback");
  EXPECT_EQ(reported(0, "errorReport"), "") << "an empty report carries no text";
  EXPECT_TRUE(urls.empty()) << "the user did not send it";
  // The help book asked for its page, which this system's help viewer cannot show.
  EXPECT_TRUE(choose("HelpappNameGettingStarted"));
  EXPECT_TRUE(choose("HelpSupportCheckFAQs"));
  ASSERT_GE(logLines.size(), 2u);
  EXPECT_NE(logLines[0].find("\"tutorials/index.html\""), std::string::npos);
  EXPECT_NE(logLines[2].find("\"FAQS/index.html\""), std::string::npos);
}

// ---- Page setup

class PageSetup : public AppTest {
protected:
  FolderItemRef file() { return dataFolder()->Child("PageSetup.plist"); }
  // Reads the file byte for byte, without any conversion. A file that cannot be opened gives an
  // empty string.
  std::string stored() {
    std::ifstream in(file()->NativePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(PageSetup, TheFirstStartHasTheDefaultSetupAndWritesNothing) {
  app().LoadPageSetup();
  ASSERT_TRUE(app().PageSetup);
  // Two setups count as equal when their texts are equal, which covers everything that would be
  // stored.
  EXPECT_EQ(app().PageSetup->SetupString(), PrinterSetup().SetupString());
  EXPECT_FALSE(file()->Exists());
}

TEST_F(PageSetup, AConfirmedSetupIsStoredAsItsTextAndReadBack) {
  // The answer stands in for the user: it may change the setup it is given, then returns true to
  // confirm or false to cancel.
  SetPageSetupDialogAnswerForTesting([](PrinterSetup& s) {
    s.Landscape(true);
    return true;
  });
  app().ShowPageSetupDialog();
  EXPECT_EQ(stored(), app().PageSetup->SetupString());
  // A second, shorter setup cuts the file to its own length.
  SetPageSetupDialogAnswerForTesting([](PrinterSetup& s) {
    s.Landscape(false);
    return true;
  });
  app().ShowPageSetupDialog();
  EXPECT_EQ(stored(), app().PageSetup->SetupString());
  // Drops the setup in memory, so that the checks below see what LoadPageSetup builds and not the
  // object left over from the dialog.
  app().PageSetup = nullptr;
  app().LoadPageSetup();
  EXPECT_FALSE(app().PageSetup->Landscape());
  EXPECT_EQ(app().PageSetup->SetupString(), stored());
}

TEST_F(PageSetup, CancellingWritesNothingAndOptionStartsFromTheDefault) {
  app().LoadPageSetup();
  // Makes the current setup differ from the default, so that the dialog's starting point tells
  // which of the two it was given.
  app().PageSetup->Landscape(true);
  Keyboard::SetModifiersForTesting(Qt::AltModifier);
  // Starts as true so that the test also fails if the dialog never asks for an answer.
  bool startedLandscape = true;
  SetPageSetupDialogAnswerForTesting([&](PrinterSetup& s) {
    startedLandscape = s.Landscape();
    return false;
  });
  app().ShowPageSetupDialog();
  EXPECT_FALSE(startedLandscape);
  // The cancel does not bring the landscape setup back: with Option held, the default has already
  // taken its place in memory, while nothing reaches the file.
  EXPECT_FALSE(app().PageSetup->Landscape());
  EXPECT_FALSE(file()->Exists());
}

TEST_F(PageSetup, BytesThatDescribeNoPageGiveTheDefault) {
  // The path has to be the one file() names. Otherwise the load would find no file, and the test
  // would pass without these bytes being read. A page of zero width and height has no area, so the
  // text is refused as a whole.
  makeFile("data/" + App::ApplicationIdentifier() + "/PageSetup.plist", "width=0;height=0");
  app().LoadPageSetup();
  EXPECT_EQ(app().PageSetup->SetupString(), PrinterSetup().SetupString());
}

TEST_F(PageSetup, AFifoADeviceOrAHugeFileGivesTheDefaultAtOnce) {
  // The folder must exist before the cases run, because mkfifo, symlink and the stream create only
  // the last part of the path.
  ASSERT_TRUE(dataFolder()->CreateAsFolder());
  const std::string path = file()->NativePath();
  const struct {
    // Names the case in failure messages; make puts the object in place at the shared path.
    const char* what;
    std::function<void()> make;
  } cases[] = {{"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
               {"a link to /dev/zero", [&] { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); }},
               {"a file far larger than a setup", [&] {
                  std::ofstream(path, std::ios::binary) << "x";
                  // Stretches the one-byte file to 2 to the power of 30, that is 1,073,741,824
                  // bytes, without writing them. The stream above is a temporary, so it is already
                  // closed when the length changes.
                  ASSERT_EQ(::truncate(path.c_str(), off_t(1) << 30), 0);
                }}};
  ::alarm(60); // a read that waits on the FIFO ends the program
  // Each round first removes what the last one made, since mkfifo and symlink fail on a path that
  // exists. Removing a link leaves its target alone.
  for (const auto& c : cases) {
    ::unlink(path.c_str());
    c.make();
    // Cleared in each round, so that a setup found afterwards was made by this load.
    app().PageSetup = nullptr;
    app().LoadPageSetup();
    ASSERT_TRUE(app().PageSetup) << c.what;
    EXPECT_EQ(app().PageSetup->SetupString(), PrinterSetup().SetupString()) << c.what;
  }
  ::alarm(0);
}

// A confirmed setup is kept only in a regular file: a FIFO or a device in its
// place is neither waited on nor written.
TEST_F(PageSetup, AConfirmedSetupLeavesAFifoOrADeviceInItsPlaceAsItWas) {
  ASSERT_TRUE(dataFolder()->CreateAsFolder());
  const std::string path = file()->NativePath();
  SetPageSetupDialogAnswerForTesting([](PrinterSetup& s) {
    s.Landscape(true);
    return true;
  });
  ::alarm(60); // a write that waits on the FIFO ends the program
  // The first round puts a FIFO at the path, the second a link to a device.
  for (const bool fifo : {true, false}) {
    ::unlink(path.c_str());
    // Both calls return 0 on success, so one check covers either.
    ASSERT_EQ(fifo ? ::mkfifo(path.c_str(), 0600) : ::symlink("/dev/null", path.c_str()), 0);
    app().ShowPageSetupDialog();
    // The confirmed setup still applies to the running application, though it could not be kept.
    EXPECT_TRUE(app().PageSetup->Landscape());
    struct stat st {};
    // stat follows a link, so the second round sees the character device behind it. Had the link
    // been replaced by an ordinary file, the check below would fail.
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_TRUE(fifo ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode));
  }
  ::alarm(0);
}

// ---- User details, version, uploaders

TEST_F(Commands, UserDetailsAreStoredAllFiveAtOnce) {
  app().usersFullName = "Ana Lima";
  app().usersContactLink = "ana@example.org";
  app().usersCopyright = "(c) Ana";
  app().usersEmailApp = "Eudora";
  app().userTagImages = false;
  app().SaveUserDetails();
  CFPreferencesDiscardForTesting();
  // The fallback given to each read differs from the value stored, true for the flag saved as
  // false and empty for the texts, so a key that was never written cannot pass.
  EXPECT_EQ(Preferences::Value("usersFullName", "").StringValue(), "Ana Lima");
  EXPECT_EQ(Preferences::Value("usersContactLink", "").StringValue(), "ana@example.org");
  EXPECT_EQ(Preferences::Value("usersCopyright", "").StringValue(), "(c) Ana");
  EXPECT_EQ(Preferences::Value("usersEmailApp", "").StringValue(), "Eudora");
  EXPECT_FALSE(Preferences::Value("userTagImages", true).BooleanValue());
}

TEST_F(Commands, TheCreatedWithTextNamesTheBuildOrElseTheMajorVersion) {
  app().ShortVersion = "2.5";
  app().MajorVersion = 2;
  // The number in parentheses is NonReleaseVersion while that is not 0, here 42; at 0 it falls
  // back to MajorVersion, giving "2.5(2)", and Build() follows the same fallback.
  app().NonReleaseVersion = 42;
  EXPECT_EQ(App::CreatedWithString(), "Plumora Duvida/2.5(42)");
  app().NonReleaseVersion = 0;
  EXPECT_EQ(App::CreatedWithString(), "Plumora Duvida/2.5(2)");
  EXPECT_EQ(app().Build(), 2);
}

// Reports whichever service it was made with and keeps what the application hands it; a value that
// is still empty shows that nothing useful was given.
class FakeUploader : public IUploaderSettings {
public:
  explicit FakeUploader(Service s) : service(s) {}
  Service UploaderService() const override { return service; }
  void AppID(const std::string& v) override { id = v; }
  void applicationSecretCode(const std::string& v) override { secret = v; }
  void keyChainID(const std::string& v) override { keyChain = v; }
  Service service;
  std::string id, secret, keyChain;
};

TEST_F(Commands, EachUploaderGetsItsServicesCredentials) {
  ServiceSettings::SetForTesting(kSettings);
  using S = IUploaderSettings::Service;
  FakeUploader facebook(S::Facebook), flickr(S::Flickr), twitter(S::Twitter), other(S::Other);
  for (FakeUploader* u : {&facebook, &flickr, &twitter, &other})
    app().ConfigureUploader(u);
  // A null uploader has to be ignored; getting past this call is the check.
  app().ConfigureUploader(nullptr);
  EXPECT_EQ(facebook.id, "12345678901");
  EXPECT_EQ(facebook.secret, "fbsecret");
  // Facebook gets an ID and a secret but no key chain name, unlike the other two services.
  EXPECT_EQ(facebook.keyChain, "");
  EXPECT_EQ(flickr.id, "flkey");
  EXPECT_EQ(flickr.secret, "flsecret");
  EXPECT_EQ(flickr.keyChain, "plumDuvida.flickr");
  EXPECT_EQ(twitter.id, "twkey");
  EXPECT_EQ(twitter.secret, "twsecret");
  EXPECT_EQ(twitter.keyChain, "plumDuvida.twitter");
  // The joined text is empty only if all three parts are, so an unknown service receives no
  // credentials at all.
  EXPECT_EQ(other.id + other.secret + other.keyChain, "");
  EXPECT_TRUE(logLines.empty());
}

// ---- This computer

TEST_F(Commands, ThisComputerHoldsItsVolumesInOrderWithoutTheHiddenOnes) {
  auto volumes = std::make_shared<FakeVolumes>();
  // Four volumes are mounted, and the ones named NET and home must not appear in the collection,
  // which leaves two in their mounted order.
  volumes->roots = {"/", temp("usb")->NativePath(), temp("net")->NativePath(),
                    temp("home")->NativePath()};
  volumes->names = {{"/", "Start-up Disk"},
                    {temp("usb")->NativePath(), "USB Stick"},
                    {temp("net")->NativePath(), "NET"},
                    {temp("home")->NativePath(), "home"}};
  Volumes::SetBackendForTesting(volumes);
  SideBarCollectionRef computer = app().myComputer();
  ASSERT_TRUE(computer);
  EXPECT_FALSE(computer->Caption.empty());
  ASSERT_EQ(computer->Count(), 2);
  EXPECT_EQ(computer->item[0]->Caption, "Start-up Disk");
  EXPECT_EQ(computer->item[1]->Caption, "USB Stick");
  // The row's tag carries the volume itself, and its folder must be the mounted root, not merely
  // something with the same caption.
  auto usb = computer->item[1]->Tag.As<VolumeItem>();
  ASSERT_TRUE(usb);
  EXPECT_EQ(usb->myRef->NativePath(), temp("usb")->NativePath());
  // The same collection, rebuilt: an unmounted volume is gone.
  volumes->roots.pop_back();
  // The line above removed home, and this one removes the USB stick at index 1. That leaves the
  // start-up disk and NET, and as NET stays hidden the count is 1.
  volumes->roots.erase(volumes->roots.begin() + 1);
  // Compares the references: the collection is refilled in place, so whoever holds it sees the new
  // volumes.
  EXPECT_EQ(app().myComputer(), computer);
  EXPECT_EQ(computer->Count(), 1);
  Volumes::SetBackendForTesting(nullptr);
}

} // namespace
