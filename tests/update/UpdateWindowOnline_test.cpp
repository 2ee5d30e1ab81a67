// The update window against a fake HTTPS server on 127.0.0.1 whose CA, like
// the signing key, is made for the test: the feed check's outcomes, and the
// download and replacement of a user's install in a temporary home.
#include <QSslConfiguration>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/framework/MessageDialog.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/ShowURL.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/SystemLibrary.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/ScratchDisk.h"
#include "tests/update/UpdateTestSupport.h"
#include "update/UpdateWindow.h"

namespace fs = std::filesystem;

namespace {

// Stands in for the running program. Build 10 lies inside the feed's range of 1 to 99 and just
// below the 11 that publish() signs for, so an update is offered and accepted unless a test
// changes one of these numbers. QuitOfferingToSave() just counts, which lets a test see that the
// window asked for the quit while the process lives on.
class FakeHost : public IUpdateHost {
public:
  int32_t build = 10;
  int quits = 0;
  int32_t NonReleaseVersion() const override { return build; }
  void QuitOfferingToSave() override { ++quits; }
};

// Counts how often a widget was shown.
class ShowCounter : public QObject {
public:
  int shows = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    // The comparison adds 1 for a Show event and 0 for others. Returning false passes the event
    // on, so the window under test behaves as it would without the filter.
    shows += e->type() == QEvent::Show;
    return false;
  }
};

// The url comes first and the rest has defaults, so FeedEntry{address} is a complete ZIP offer
// that the window accepts. A test then changes the one field it is about.
struct FeedEntry {
  std::string url;
  std::string type = "Download";
  std::string format = "ZIP";
  std::string executable = "plumora-duvida";
  std::string changes = "Faster previews";
  std::string minBuild = "1";
};

// Builds the feed's XML by plain joining, with no escaping, so a field that holds an ampersand or
// an angle bracket would change the structure of the document. An empty list gives a well-formed
// feed without updates.
std::string feedOf(const std::vector<FeedEntry>& entries) {
  std::string xml = "<?xml version=\"1.0\"?><feed>";
  for (const FeedEntry& e : entries) {
    xml += "<Update minBuild=\"" + e.minBuild +
           "\" maxBuild=\"99\" platform=\"ANY\" "
           "processor=\"ANY\" type=\"" +
           e.type + "\"><URL platform=\"Linux\" format=\"" + e.format + "\" executable=\"" +
           e.executable + "\">" + e.url + "</URL>";
    xml += "<Changes>" + e.changes + "</Changes></Update>";
  }
  return xml + "</feed>";
}

class UpdateOnline : public ::testing::Test {
public:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(server_.Listening()) << "openssl is needed (scripts/install-deps)";
    // The default TLS configuration belongs to the whole process. It is saved before the test CA
    // is added, and TearDown() puts it back so that later tests do not inherit that CA.
    saved_ = QSslConfiguration::defaultConfiguration();
    server_.TrustTestCa();
    UpdateWindow::SetHost(&host_);
    // The three handlers collect texts and addresses in the fixture's vectors, so no modal box can
    // block the run and no browser is started.
    SetMsgBoxSinkForTesting([this](const std::string& t) { boxes_.push_back(t); });
    SetMessageDialogSinkForTesting(
        [this](const MessageDialog& d) { dialogs_.push_back(d.Message); });
    SetShowURLHandlerForTesting([this](const std::string& a) { opened_.push_back(a); });
    // The window is made after the host and the handlers are set, so it never exists without them.
    // Tests that replace window_ lose the show counter and the two names set below.
    window_ = std::make_unique<UpdateWindow>();
    window_->installEventFilter(&shows_);
    window_->ApplicationName = "Plumora Duvida";
    window_->CompanyName = "Kelvanto";
  }
  void TearDown() override {
    // The window goes first, while the host and the handlers it may call are still in place. They
    // are then cleared because they point into this fixture, which is about to be destroyed.
    window_.reset();
    UpdateWindow::SetHost(nullptr);
    SetMsgBoxSinkForTesting(nullptr);
    SetMessageDialogSinkForTesting(nullptr);
    SetShowURLHandlerForTesting(nullptr);
    QSslConfiguration::setDefaultConfiguration(saved_);
  }
  std::string root() const { return dir_.path().toStdString(); }
  std::string at(const std::string& path) const { return server_.Base() + path; }

  // Serves feed with the given HTTP status and starts the check. With silent 0 the window shows at
  // once; with 1 it stays hidden until there is something to show. The answer arrives through the
  // event loop, so awaitCheck() has to follow.
  void check(int silent, const std::string& feed, int status = 200) {
    server_.Set("/updateMac.xml", status, QByteArray::fromStdString(feed));
    window_->UpdateFileURL = at("/updateMac.xml");
    window_->CheckForUpdate(silent);
  }
  // Runs the loop until the window has left the checking state or closed.
  void awaitCheck() {
    // State 0 is the checking state. Closing counts as an end as well, because a silent check may
    // close its window. After 15 seconds the expectation fails, but the test goes on with the
    // state as it is.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_->CurrentState() != 0 || window_->IsClosed(); },
                                15000));
  }

  // The order of these members matters: home_ and server_ are built after dir_, whose path home_
  // needs, and destruction runs in reverse, so HOME is restored before the folder is removed.
  QTemporaryDir dir_;
  TemporaryHome home_{dir_.path().toStdString()};
  FakeHttpServer server_{true};
  QSslConfiguration saved_;
  FakeHost host_;
  ShowCounter shows_;
  std::unique_ptr<UpdateWindow> window_;
  std::vector<std::string> boxes_, dialogs_, opened_;
};

// ---- The check

TEST_F(UpdateOnline, AnOfferedDownloadShowsTheUpdate) {
  // The flag is static and outlives a window, so it is cleared first. Otherwise a true value left
  // by an earlier test would satisfy the expectation below without this check having set it.
  UpdateWindow::UpdateAvailable(false);
  check(1, feedOf({{at("/plumora-2.zip")}}));
  EXPECT_FALSE(window_->isVisible());
  awaitCheck();
  EXPECT_EQ(window_->CurrentState(), 1);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(UpdateWindow::UpdateAvailable());
  EXPECT_EQ(window_->Message.text().toStdString(),
            "A software update is available for Plumora Duvida. Do you want to download and "
            "install it?");
  EXPECT_TRUE(window_->HTMLViewer1.toPlainText().contains("Faster previews"));
}

// A 404 for the feed counts as no update, not as an error, and a silent check then ends without
// the window ever having been shown.
TEST_F(UpdateOnline, ASilentCheckThatFindsNothingClosesUnseen) {
  check(1, "", 404);
  awaitCheck();
  EXPECT_TRUE(window_->IsClosed());
  EXPECT_EQ(shows_.shows, 0);
}

// The same 404 as in the silent case, but a check the user asked for owes an answer: the window
// stays open in state 5.
TEST_F(UpdateOnline, ACheckFromTheMenuSaysThereIsNoUpdate) {
  check(0, "", 404);
  EXPECT_TRUE(window_->isVisible());
  awaitCheck();
  EXPECT_EQ(window_->CurrentState(), 5);
  EXPECT_TRUE(window_->isVisible());
}

// Unlike a 404, status 500 leads to the error state 6. The state is still readable after closing,
// which is how the test tells this end from a check that found nothing.
TEST_F(UpdateOnline, ASilentCheckEndingInAnErrorClosesUnseen) {
  check(1, "<html>Server error</html", 500);
  awaitCheck();
  EXPECT_EQ(window_->CurrentState(), 6);
  EXPECT_TRUE(window_->IsClosed());
  EXPECT_EQ(shows_.shows, 0);
}

// The entry is complete except for its notes. An empty Changes element makes the whole feed count
// as unreadable, so no download is offered.
TEST_F(UpdateOnline, EmptyNotesMakeTheFeedUnprocessable) {
  FeedEntry e{at("/plumora-2.zip")};
  e.changes = "";
  check(0, feedOf({e}));
  awaitCheck();
  EXPECT_EQ(window_->CurrentState(), 6);
  EXPECT_EQ(window_->restartMessage.text().toStdString(), "Unable to process the XML response.");
}

// The window ends in state 5 as if nothing had been found, yet the counter reads 1: here it is
// shown once before it closes, where the 404 case has 0.
TEST_F(UpdateOnline, AnEntryOfAnotherTypeClosesASilentCheck) {
  FeedEntry e{at("/beta")};
  e.type = "Beta";
  check(1, feedOf({e}));
  awaitCheck();
  EXPECT_EQ(window_->CurrentState(), 5);
  EXPECT_TRUE(window_->IsClosed());
  EXPECT_EQ(shows_.shows, 1);
}

// The address is judged before a request is made, so the error state is there as soon as
// CheckForUpdate() returns and no waiting is needed. The empty request list proves that nothing
// reached the server.
TEST_F(UpdateOnline, AFeedOverHttpIsNotFetched) {
  window_->UpdateFileURL = "http://127.0.0.1:" + std::to_string(server_.Port()) + "/updateMac.xml";
  window_->CheckForUpdate(0);
  EXPECT_EQ(window_->CurrentState(), 6);
  EXPECT_EQ(window_->restartMessage.text().toStdString(),
            "The update feed's address must be an https address.");
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(UpdateOnline, AFeedServerErrorSaysSo) {
  check(0, "<html>Server error</html", 500);
  awaitCheck();
  EXPECT_EQ(window_->CurrentState(), 6);
  EXPECT_EQ(window_->restartMessage.text().toStdString(),
            "Kelvanto's server answered with an error (HTTP 500).");
  // The button must be enabled in the error state, since it is the one that closes the window.
  EXPECT_TRUE(window_->InstallButton.isEnabled());
}

TEST_F(UpdateOnline, MoreInformationOpensOnlyASecurePage) {
  for (const std::string& page : {at("/buy"), std::string("http://example.com/buy")}) {
    // A click closes the window, so each page gets a new one. The replaced window is destroyed by
    // the assignment.
    window_ = std::make_unique<UpdateWindow>();
    FeedEntry e{page};
    e.type = "MoreInfo";
    check(0, feedOf({e}));
    awaitCheck();
    ASSERT_EQ(window_->CurrentState(), 7);
    window_->InstallButton.click();
    EXPECT_TRUE(window_->IsClosed());
  }
  // Both clicks closed their window, but just the https page reached the handler. The http page is
  // dropped without a message.
  EXPECT_EQ(opened_, std::vector<std::string>{at("/buy")});
}

TEST_F(UpdateOnline, NotesAtASecureAddressAreFetched) {
  server_.Set("/notes.html", 200, "<h1>What is new</h1>");
  FeedEntry e{at("/plumora-2.zip")};
  e.changes = at("/notes.html");
  check(0, feedOf({e}));
  awaitCheck();
  // The notes are fetched by a request of their own, which may finish after the window has left
  // the checking state, so the text needs a second wait.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return window_->HTMLViewer1.toPlainText().contains("What is new"); }, 10000));

  window_ = std::make_unique<UpdateWindow>();
  e.changes = "http://example.com/notes.html";
  check(0, feedOf({e}));
  awaitCheck();
  // An http address in the notes is not fetched. It is shown as it stands, as if it were the text
  // of the notes.
  EXPECT_EQ(window_->HTMLViewer1.toPlainText().toStdString(), "http://example.com/notes.html");
}

// ---- The download and the replacement

class UpdateInstall : public UpdateOnline {
public:
  // The base part runs first because it makes window_, whose Installation is then pointed at the
  // fake install. The snapshot is taken once the tree is complete and before the test acts; a
  // later change made by a test would show up as a difference.
  void SetUp() override {
    UpdateOnline::SetUp();
    ASSERT_TRUE(signer_.Ok()) << "minisign is needed (scripts/install-deps)";
    install_ = MakeInstall(root(), "plumora-duvida", "old");
    window_->Installation.InstallFolder = install_;
    window_->Installation.ExecutableName = "bin/plumora-duvida";
    // MakeInstall() gives the tree to TestUser() when the tests run as root. The window must take
    // the same user as the one updating, or the ownership rules would refuse the install.
    window_->Installation.User = TestUser();
    // Replaces the start of the new program. The path is recorded even when launchWorks_ is false,
    // so launched_ counts attempts, not successes.
    window_->Installation.Launch = [this](const std::string& path) {
      launched_.push_back(path);
      return launchWorks_;
    };
    window_->SigningKey = UpdateSignature::ParsePublicKey(signer_.PublicKeyText());
    before_ = TreeSnapshot(install_);
    publish(InstallEntries("plumora-duvida", "new"));
  }
  void TearDown() override {
    // A test may have left the install read-only by ending early. Without write permission on the
    // folder its contents could not be removed with the temporary directory.
    chmod(install_.c_str(), 0755);
    UpdateOnline::TearDown();
  }

  // Serves entries as /plumora-2.zip, signed by signer for build and file.
  void publish(const std::vector<ZipEntry>& entries, int build = 11,
               const std::string& file = "plumora-2.zip", const Signer* signer = nullptr) {
    const std::string zip = root() + "/published.zip";
    // SetUp() has already published once, and a test may publish again. Removing the old archive
    // and signature makes each call start from nothing.
    fs::remove(zip);
    ASSERT_TRUE(MakeZip(zip, entries));
    const std::string sig = zip + ".minisig";
    fs::remove(sig);
    // The trusted comment carries what the window checks before it fetches the archive, for
    // example "build=11 file=plumora-2.zip". The archive is served under /plumora-2.zip whatever
    // name file gives, which is how a signature for another file is made.
    ASSERT_TRUE((signer ? *signer : signer_)
                    .Sign(zip, "build=" + std::to_string(build) + " file=" + file, sig));
    server_.Set("/plumora-2.zip", 200, QByteArray::fromStdString(ReadFile(zip)));
    server_.Set("/plumora-2.zip.minisig", 200, QByteArray::fromStdString(ReadFile(sig)));
  }
  // Checks, presses "Download && Install" and runs until the update ends one way or another.
  void run(const FeedEntry& entry) {
    check(0, feedOf({entry}));
    awaitCheck();
    // A failed assertion leaves this helper but not the test that called it, so the caller's own
    // expectations still run.
    ASSERT_EQ(window_->CurrentState(), 1);
    window_->InstallButton.click();
    // The four ways an update can end: the program is asked to quit, the error state, a message
    // box, or a dialog. Without all of them a refused update would sit here until the 20 seconds
    // are over.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return host_.quits > 0 || window_->CurrentState() == 6 || !boxes_.empty() ||
                 !dialogs_.empty();
        },
        20000));
  }
  void run() { run(FeedEntry{at("/plumora-2.zip")}); }
  // New files are unpacked beside the install in a folder with this prefix. Finding one after the
  // update means the cleaning up was missed.
  bool stagingLeft() const {
    for (const auto& e : fs::directory_iterator(root() + "/apps"))
      if (e.path().filename().string().rfind(".plumora-duvida.update-", 0) == 0)
        return true;
    return false;
  }
  // What each refusal has to leave behind: the same tree in kind, mode, link target and bytes, no
  // quit, no start of a program and no staging folder.
  void expectUntouched() {
    EXPECT_EQ(TreeSnapshot(install_), before_);
    EXPECT_EQ(host_.quits, 0);
    EXPECT_TRUE(launched_.empty());
    EXPECT_FALSE(stagingLeft());
  }

  Signer signer_{dir_.path().toStdString()};
  std::string install_;
  std::string before_;
  std::vector<std::string> launched_;
  bool launchWorks_ = true;
};

TEST_F(UpdateInstall, AUsersInstallIsReplacedAndTheNewProgramStarted) {
  run();
  // On failure the first message box is printed, since it usually tells why the update did not get
  // as far as quitting.
  ASSERT_EQ(host_.quits, 1) << (boxes_.empty() ? "" : boxes_.front());
  EXPECT_EQ(launched_, std::vector<std::string>{install_ + "/bin/plumora-duvida"});
  EXPECT_EQ(ReadFile(install_ + "/bin/plumora-duvida"), "#!/bin/sh\necho new\n");
  EXPECT_EQ(ReadFile(install_ + "/lib/libplumora_platform.so"), "library new");
  const std::string trash = home_.Trash();
  // The old install is moved to the trash whole, so its snapshot there equals the one taken before
  // the update.
  EXPECT_EQ(TreeSnapshot(trash + "/files/plumora-duvida"), before_);
  const std::string info = ReadFile(trash + "/info/plumora-duvida.trashinfo");
  EXPECT_NE(info.find("Path=" + install_ + "\n"), std::string::npos) << info;
  EXPECT_NE(info.find("DeletionDate="), std::string::npos);
  EXPECT_TRUE(fs::exists(trash + "/files/plumora-2.zip")); // the download itself
  EXPECT_FALSE(stagingLeft());
  EXPECT_EQ(window_->CurrentState(), 4);
  EXPECT_EQ(window_->restartMessage.text().toStdString(), "Cleaning up... ");
  EXPECT_EQ(window_->myProgress.value(), 3);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(UpdateInstall, AnOldTreeInTheTrashAlreadyGetsATimeStampedName) {
  // Takes the name the old tree would get in the trash, so the update has to choose another one
  // instead of merging the two or failing.
  fs::create_directories(home_.Trash() + "/files/plumora-duvida");
  run();
  ASSERT_EQ(host_.quits, 1);
  int stamped = 0;
  for (const auto& e : fs::directory_iterator(home_.Trash() + "/files"))
    stamped += e.path().filename().string().rfind("plumora-duvida 20", 0) == 0;
  // Exactly one item starts with "plumora-duvida 20", the name followed by the first digits of the
  // year. The folder made above has no such suffix and is not counted.
  EXPECT_EQ(stamped, 1);
}

// Refusal's function takes the fixture by reference, and the fixture in turn is parameterised with
// Refusal, so one of the two has to be declared ahead.
class UpdateRefusal;

struct Refusal {
  const char* name;
  std::function<void(UpdateRefusal&, FeedEntry&)> arrange;
  int state;           // the window's state at the end
  const char* status;  // the status line then, or nullptr
  bool archiveFetched; // whether the archive was asked for
};

// GoogleTest finds this by its name and prints the case's name with it. Without it a failure would
// show the bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.name;
}

class UpdateRefusal : public UpdateInstall, public ::testing::WithParamInterface<Refusal> {
public:
  // Both are filled by arrange. They live in the fixture because arrange returns before run()
  // starts; a plain server local to it would be gone by the time of the redirect.
  std::unique_ptr<Signer> stranger;
  std::unique_ptr<FakeHttpServer> plain;
};

TEST_P(UpdateRefusal, LeavesTheInstallByteIdentical) {
  FeedEntry entry{at("/plumora-2.zip")};
  // SetUp() has published a good update by now, so each case spoils one thing and the refusal can
  // be traced to it.
  GetParam().arrange(*this, entry);
  run(entry);
  EXPECT_EQ(window_->CurrentState(), GetParam().state);
  if (GetParam().status) {
    EXPECT_EQ(window_->restartMessage.text().toStdString(), GetParam().status);
  }
  // Tells at which stage the update stopped: false means that the address, the key or the
  // signature file was enough to refuse, true that the archive itself was requested.
  EXPECT_EQ(server_.Count("/plumora-2.zip") > 0, GetParam().archiveFetched);
  expectUntouched();
  // The error state's Close closes, from the keyboard too.
  EXPECT_TRUE(window_->InstallButton.isEnabled());
  // Return reaches the button labelled Close although the key is sent to the window, so it acts as
  // the default button.
  QTest::keyClick(window_.get(), Qt::Key_Return);
  EXPECT_FALSE(window_->isVisible());
}

// The cases follow the order of the checks loosely: signature, address, transfer, contents. The
// texts are compared in full. In buildNotNewer the signed build is 10, equal to the running one,
// which shows that an equal build is refused and not just a lower one.
const Refusal kRefusals[] = {
    {"noSignature",
     [](UpdateRefusal& t, FeedEntry&) { t.server_.Set("/plumora-2.zip.minisig", 404, "none"); }, 6,
     "The download has no valid signature.", false},
    {"badSignature",
     [](UpdateRefusal& r, FeedEntry&) {
       // The signature of another archive, served beside this one.
       const QByteArray sig =
           QByteArray::fromStdString(ReadFile(r.root() + "/published.zip.minisig"));
       // publish() overwrites the signature file, so the first one was read before this call. The
       // altered archive is served next, and the saved signature put back beside it. Its comment
       // still names build 11 and the right file, so the mismatch shows only once the archive has
       // been fetched.
       r.publish({{"plumora-duvida/", "", ZipEntry::Folder, 0755},
                  {"plumora-duvida/bin/plumora-duvida", "evil", ZipEntry::File, 0755}});
       r.server_.Set("/plumora-2.zip.minisig", 200, sig);
     },
     6, "The download does not match the maker's signature (it is damaged or was altered).", true},
    {"anotherKey",
     [](UpdateRefusal& r, FeedEntry&) {
       // A folder of its own keeps the second key pair apart from the fixture's, which lies in the
       // root folder.
       fs::create_directories(r.root() + "/stranger");
       r.stranger = std::make_unique<Signer>(r.root() + "/stranger");
       r.publish(InstallEntries("plumora-duvida", "new"), 11, "plumora-2.zip", r.stranger.get());
     },
     6, "The download's signature is not the maker's.", false},
    {"buildNotNewer",
     [](UpdateRefusal& t, FeedEntry&) { t.publish(InstallEntries("plumora-duvida", "new"), 10); },
     6, "The download is not newer than the version running.", false},
    {"anotherFile",
     [](UpdateRefusal& t, FeedEntry&) {
       // Key and build are right and the archive is served as plumora-2.zip, but the signed
       // comment names plumora-3.zip. That alone has to stop an exchange of one signed download
       // for another.
       t.publish(InstallEntries("plumora-duvida", "new"), 11, "plumora-3.zip");
     },
     6, "The download's signature is for another file.", false},
    {"httpAddress",
     [](UpdateRefusal& t, FeedEntry& e) {
       e.url = "http://127.0.0.1:" + std::to_string(t.server_.Port()) + "/plumora-2.zip";
     },
     6, "The update is not offered as a ZIP archive over https.", false},
    {"redirectToHttp",
     [](UpdateRefusal& r, FeedEntry&) {
       // A server without TLS. The first request goes over https and is counted by server_, so
       // archiveFetched is true, but the redirect must not be followed to the http address.
       r.plain = std::make_unique<FakeHttpServer>(false);
       r.plain->Set("/plumora-2.zip", 200, "PK");
       r.server_.Redirect("/plumora-2.zip", r.plain->Base() + "/plumora-2.zip");
     },
     6,
     "Kelvanto's server could not be reached: the server sent the request on to an address that "
     "is not secure.",
     true},
    {"status500",
     [](UpdateRefusal& t, FeedEntry&) { t.server_.Set("/plumora-2.zip", 500, "oops"); }, 6,
     "The download failed: Kelvanto's server answered with an error (HTTP 500).", true},
    {"cutShort",
     [](UpdateRefusal& t, FeedEntry&) {
       // The server announces fewer bytes than the signed archive has.
       FakeHttpServer::Response r;
       r.body = QByteArray::fromStdString(ReadFile(t.root() + "/published.zip"));
       // The client takes the announced length as the end, so it receives a body 16 bytes short
       // without a transfer error. The signature check is then what notices the loss.
       r.contentLength = r.body.size() - 16;
       t.server_.Set("/plumora-2.zip", r);
     },
     6, "The download does not match the maker's signature (it is damaged or was altered).", true},
    {"parentName",
     [](UpdateRefusal& t, FeedEntry&) {
       auto entries = InstallEntries("plumora-duvida", "new");
       // The archive is signed with the right key and otherwise complete, so the signature check
       // passes and the refusal has to come from the unpacking.
       entries.push_back({"../x", "planted"});
       t.publish(entries);
     },
     6,
     "Failed to expand the compressed file: the archive was refused (an entry's name leaves the "
     "folder: ../x).",
     true},
    {"absoluteName",
     [](UpdateRefusal& t, FeedEntry&) {
       auto entries = InstallEntries("plumora-duvida", "new");
       entries.push_back({"/tmp/plumora-planted", "planted"});
       t.publish(entries);
     },
     6,
     "Failed to expand the compressed file: the archive was refused (an entry's name leaves the "
     "folder: /tmp/plumora-planted).",
     true},
    {"link",
     [](UpdateRefusal& t, FeedEntry&) {
       auto entries = InstallEntries("plumora-duvida", "new");
       // For a link the second field is the target, not file contents. The entry is refused for
       // its kind, although its own name lies inside the program folder.
       entries.push_back({"plumora-duvida/lib/libz.so", "/usr/lib/libz.so", ZipEntry::Link, 0777});
       t.publish(entries);
     },
     6,
     "Failed to expand the compressed file: the archive was refused (neither a file nor a folder: "
     "plumora-duvida/lib/libz.so).",
     true},
    {"noCandidate", [](UpdateRefusal&, FeedEntry& e) { e.executable = "Plumora.app"; }, 6,
     "Failed to expand the compressed file: the archive holds no folder \"Plumora.app\".", true},
    {"candidateAPath", [](UpdateRefusal&, FeedEntry& e) { e.executable = "plumora-duvida/bin"; }, 6,
     "Failed to expand the compressed file: the feed names no plain program folder to install.",
     true},
    {"diskImage", [](UpdateRefusal&, FeedEntry& e) { e.format = "DMG"; }, 6,
     "The update is not offered as a ZIP archive over https.", false},
    {"noKeyBuiltIn", [](UpdateRefusal& t, FeedEntry&) { t.window_->SigningKey.reset(); }, 6,
     "The download's signature is not the maker's.", false},
};

// The names become part of the test names, so each must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(UpdateWindow, UpdateRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Without the library that checks signatures nothing is fetched, and the
// window names the library, not the signature.
TEST_F(UpdateInstall, WithoutLibsodiumTheWindowNamesTheLibrary) {
  // The guard needs a name: an unnamed temporary would be destroyed at the end of this line,
  // before run() tries to load the library.
  const SystemLibrary::ScopedMissingLibrary missing(PD_LIBSODIUM_SONAME);
  run();
  EXPECT_EQ(window_->CurrentState(), 6);
  const std::string soname = PD_LIBSODIUM_SONAME;
  EXPECT_EQ(window_->restartMessage.text().toStdString(),
            "No update can be installed: its signature cannot be checked because " + soname +
                " cannot be loaded: " + soname +
                ": cannot open shared object file: No such file or directory.");
  EXPECT_EQ(server_.Count("/plumora-2.zip.minisig"), 0);
  EXPECT_EQ(server_.Count("/plumora-2.zip"), 0);
  expectUntouched();
}

// A temporary folder on a full disk is no fault of the server's.
TEST_F(UpdateInstall, AFullTemporaryFolderSaysTheDiskIsFull) {
  ScratchDisk disk(SpecialFolder::Temporary()->NativePath(), ScratchDisk::Full);
  if (!disk.Available())
    GTEST_SKIP() << disk.Why();
  ASSERT_TRUE(disk.Spoil());
  run();
  EXPECT_EQ(window_->CurrentState(), 6);
  EXPECT_EQ(window_->restartMessage.text().toStdString(),
            "The download could not be written to the temporary folder: there is no space left "
            "on the disk.");
  EXPECT_GT(server_.Count("/plumora-2.zip"), 0) << "the archive was being written";
  expectUntouched();
}

TEST_F(UpdateInstall, AFailingSwapShowsItsMessage) {
  // Stands in for the swap of the two trees and returns an errno value instead of doing it. EXDEV
  // is 18 on Linux, hence the number at the end of the expected message.
  window_->Installation.Exchange = [](const std::string&, const std::string&) { return EXDEV; };
  run();
  EXPECT_EQ(boxes_,
            std::vector<std::string>{"Unable to move the new file to the old location because 18"});
  EXPECT_EQ(window_->CurrentState(), 4);
  expectUntouched();
}

TEST_F(UpdateInstall, ANewProgramThatDoesNotStartIsSwappedBack) {
  // The swap succeeds here and the start fails afterwards, so the trees have to be exchanged a
  // second time. expectUntouched() does not fit, because launched_ holds the failed attempt.
  launchWorks_ = false;
  run();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Unable to start the updated Plumora Duvida; the running version stays in "
                       "place.");
  EXPECT_EQ(TreeSnapshot(install_), before_);
  EXPECT_EQ(host_.quits, 0);
  EXPECT_FALSE(stagingLeft());
  EXPECT_FALSE(fs::exists(home_.Trash() + "/files/plumora-duvida"));
}

TEST_F(UpdateInstall, AReadOnlyInstallDownloadsNothing) {
  // Without write permission on its own folder the install counts as one for all users. The
  // refusal comes as a dialog, and the window stays in state 1 with the offer still open.
  chmod(install_.c_str(), 0555);
  run();
  EXPECT_EQ(dialogs_, std::vector<std::string>{
                          "Plumora Duvida is installed for all users of this computer; update it "
                          "through the system's package manager."});
  EXPECT_EQ(window_->CurrentState(), 1);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(server_.Count("/plumora-2.zip.minisig"), 0);
  EXPECT_EQ(server_.Count("/plumora-2.zip"), 0);
  // The snapshot includes modes, so the folder must have its 0755 back before it is compared with
  // before_.
  chmod(install_.c_str(), 0755);
  expectUntouched();
}

} // namespace
