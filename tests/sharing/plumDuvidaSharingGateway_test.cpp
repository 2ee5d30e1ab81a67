#include "sharing/plumDuvidaSharingGateway.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "FakeService.h"
#include "ScriptedWebEngine.h"
#include "app/menus/CleanOnQuit.h"
#include "document/FolderitemExtensions.h"
#include "platform/framework/ShowURL.h"
#include "platform/framework/System.h"
#include "sharing/SecretStore.h"
#include "tests/support/ScratchDisk.h"

namespace {

// An uploader that only records what the share window handed it.
class StandInUploader : public simpleUploader {
public:
  // This stays Twitter even where a test posts to flickr or facebook, so the names those tests
  // expect in the window come from the service given to postPhoto.
  Service UploaderService() const override { return Service::Twitter; }
  void uploadPhoto() override { ++uploads; }
  int uploads = 0;
};

class Gateway : public ::testing::Test {
protected:
  void SetUp() override {
    // The maker keeps a second reference in made, so a test can still look at the uploader after
    // its window has closed. It captures the fixture, which is why TearDown has to clear it.
    plumDuvidaSharingGateway::SetUploaderMakerForTesting([this](const std::string&) {
      auto u = std::make_shared<StandInUploader>();
      made = u;
      return u;
    });
    auto picture = std::make_shared<Picture>(200, 100);
    photo = std::make_shared<CGImage>(picture, true);
    doc = std::make_shared<PlumoraDocument>();
  }
  void TearDown() override { plumDuvidaSharingGateway::SetUploaderMakerForTesting(nullptr); }
  CGImagePtr photo;
  PlumoraDocumentRef doc;
  std::shared_ptr<StandInUploader> made;
};

TEST_F(Gateway, NamesTitlesAndTemporaryFiles) {
  // The title loses only the last extension, so "party.2011.png" becomes "party.2011". The file
  // name is cut at the first dot, has spaces turned into underscores and ends in ".jpg" whatever
  // the photo was called.
  struct Case {
    const char* name;
    const char* service;
    const char* title;
    const char* file;
    const char* windowTitle;
  } cases[] = {
      {"Summer trip.JPG", "flickr", "Summer trip", "Summer_trip.jpg", "Post Photo to flickr"},
      {"party.2011.png", "flickr", "party.2011", "party.jpg", "Post Photo to flickr"},
      {"Untitled", "twitter", "Untitled", "Untitled.jpg", "Post Photo to twitter"},
  };
  for (const Case& c : cases) {
    plumDuvidaSharingGateway w;
    w.postPhoto(std::make_shared<PlumoraDocument>(), photo, c.name, c.service);
    EXPECT_EQ(w.caption.text().toStdString(), c.title);
    EXPECT_EQ(w.Title(), c.windowTitle);
    w.shareButton.click();
    ASSERT_TRUE(w.tempFile) << c.name;
    EXPECT_EQ(w.tempFile->Name(), c.file);
    EXPECT_TRUE(w.tempFile->Exists());
    EXPECT_EQ(made->photoFile, w.tempFile);
    EXPECT_EQ(made->gatewayWindow, &w);
    EXPECT_EQ(made->uploads, 1);
    EXPECT_EQ(w.height(), 144);
    const FolderItemRef file = w.tempFile;
    w.Close();
    EXPECT_FALSE(file->Exists());
    EXPECT_EQ(made->gatewayWindow, nullptr);
  }
}

TEST_F(Gateway, CounterAndHiddenCaption) {
  plumDuvidaSharingGateway w;
  w.postPhoto(doc, photo, "a.jpg", "twitter");
  EXPECT_TRUE(w.caption.isHidden());
  EXPECT_EQ(w.description.geometry(), QRect(10, 14, 344, 159));
  EXPECT_EQ(w.charCount.text(), "44 / 140");
  // The limit is shown but does not cut the text: all 200 characters are counted, stored in the
  // document and given to the uploader.
  w.description.setPlainText(QString(200, 'x'));
  EXPECT_EQ(w.charCount.text(), "200 / 140");
  w.shareButton.click();
  // The caption is hidden for twitter, yet it is still filled from the photo's name and stored.
  EXPECT_EQ(doc->uploadCaption, "a");
  EXPECT_EQ(doc->uploadDescription, std::string(200, 'x'));
  EXPECT_EQ(made->photoDescription, std::string(200, 'x'));
  w.Close();
}

TEST_F(Gateway, ProgressSuccessAndTheLink) {
  plumDuvidaSharingGateway w;
  w.postPhoto(doc, photo, "a.jpg", "facebook");
  w.shareButton.click();
  w.UpdateProgress("logging in...", 1, 3);
  EXPECT_EQ(w.pBar.value(), 1);
  EXPECT_EQ(w.pBar.maximum(), 3);
  EXPECT_EQ(w.postingStatus.text(), "logging in...");
  std::vector<std::string> opened;
  // The handler writes to a local vector and TearDown does not remove it, so the test has to clear
  // it before it returns.
  SetShowURLHandlerForTesting([&](const std::string& u) { opened.push_back(u); });
  w.UploadComplete("https://www.facebook.com/photo.php?fbid=1");
  EXPECT_EQ(w.Label1.text(), "Photo has been posted to facebook");
  EXPECT_FALSE(w.ViewPhotoButton.isHidden());
  // Following the link also closes the window, as the last check shows.
  QTest::mouseClick(&w.ViewPhotoButton, Qt::LeftButton);
  SetShowURLHandlerForTesting(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://www.facebook.com/photo.php?fbid=1"}));
  EXPECT_TRUE(w.IsClosed());
}

TEST_F(Gateway, ALinkOffTheServiceIsNotOpened) {
  plumDuvidaSharingGateway w;
  w.postPhoto(doc, photo, "a.jpg", "facebook");
  std::vector<std::string> opened;
  SetShowURLHandlerForTesting([&](const std::string& u) { opened.push_back(u); });
  // The service and the click are the same as in the test before; only the address differs, and
  // that is enough to keep it from being opened.
  w.UploadComplete("https://evil.test/x");
  QTest::mouseClick(&w.ViewPhotoButton, Qt::LeftButton);
  SetShowURLHandlerForTesting(nullptr);
  EXPECT_TRUE(opened.empty());
}

TEST_F(Gateway, ErrorsShowOnThePostingPage) {
  plumDuvidaSharingGateway w;
  w.postPhoto(doc, photo, "a.jpg", "flickr");
  // No share click came first, so DisplayError itself has to switch to the posting page and its
  // height.
  w.DisplayError("boom");
  EXPECT_EQ(w.PagePanel1.currentIndex(), 1);
  EXPECT_EQ(w.Label1.text(), "Sorry an Error Occured");
  EXPECT_EQ(w.postingStatus.text(), "boom");
  EXPECT_EQ(w.height(), 144);
  EXPECT_FALSE(w.uploadInProgress);
}

// A file to upload that the disk has no room for, or that a read-only disk
// refuses, is told as a save tells it: the folder and why. Nothing is posted.
TEST_F(Gateway, AFileThatCannotBeWrittenNamesTheFullDisk) {
  const struct {
    ScratchDisk::Kind kind;
    const char* why;
  } cases[] = {{ScratchDisk::Full, "there is no space left on the disk"},
               {ScratchDisk::FullToTheLastFolder, "there is no space left on the disk"},
               {ScratchDisk::ReadOnly, "the disk is read-only"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    QTemporaryDir dir;
    // The disk is declared after dir and so is destroyed before it, while the folder beneath still
    // exists.
    ScratchDisk disk(dir.path().toStdString(), c.kind);
    // GTEST_SKIP returns from the whole test, so the remaining kinds of disk are skipped as well.
    if (!disk.Available())
      GTEST_SKIP() << disk.Why();
    CleanOnQuit::TearDown();
    // The folder for temporary files is moved onto the scratch disk first and the disk spoiled
    // afterwards, so the failure falls on the click and not on the set-up.
    CleanOnQuit::Configure(FolderItem::FromPath(dir.filePath("CleanOnQuit").toStdString()));
    ASSERT_TRUE(disk.Spoil());
    plumDuvidaSharingGateway w;
    w.postPhoto(doc, photo, "a.jpg", "flickr");
    w.shareButton.click();
    EXPECT_EQ(w.Label1.text(), "Sorry an Error Occured");
    EXPECT_EQ(w.postingStatus.text().toStdString(),
              "unable to create the file to upload: the folder \"" +
                  FolderitemExtensions::RelativePath(
                      FolderItem::FromPath(dir.filePath("CleanOnQuit").toStdString())) +
                  "\" could not be written: " + c.why);
    // The uploader is made only once the file has been written, so a failed write leaves none.
    EXPECT_EQ(made, nullptr);
    w.Close();
    CleanOnQuit::TearDown();
  }
}

TEST_F(Gateway, ClosingDuringAPostKeepsTheFileUntilTheTransferEnds) {
  plumDuvidaSharingGateway::SetUploaderMakerForTesting(nullptr);
  ScriptedWebEngine::Install();
  auto store = std::make_shared<MemorySecretStore>();
  // With a complete saved record the uploader can start its check without a log-in page.
  store->items["plumDuvida.twitter"] = "acctok  accsecret  1  PD";
  SecretStore::Install(store);
  FakeService service;
  ASSERT_TRUE(service.Running());
  service.UseAsServiceHosts();
  FolderItemRef file;
  {
    auto w = std::make_shared<plumDuvidaSharingGateway>();
    w->postPhoto(doc, photo, "b.jpg", "twitter");
    w->shareButton.click();
    file = w->tempFile;
    ASSERT_TRUE(w->uploader);
    // The check is under way: close now.
    ASSERT_TRUE(RunLoopUntil([&] { return w->uploader->TransferRunning(); }));
    w->Close();
    EXPECT_TRUE(file->Exists());
  }
  // The window's last reference here is gone, yet the file stays until the transfer ends, which
  // needs the event loop to run.
  ASSERT_TRUE(RunLoopUntil([&] { return !file->Exists(); }, 8000));
  ScriptedWebEngine::Uninstall();
  SecretStore::Install(nullptr);
}

// The log-in server took the connection and sends nothing: the wait ends at
// the transfers' idle limit with the reason, and the window closes at any
// time; at a quit the log-in window holds no close back, and the quit goes on.
TEST_F(Gateway, ALogInPageThatNeverAnswersEndsAtTheIdleLimit) {
  plumDuvidaSharingGateway::SetUploaderMakerForTesting(nullptr);
  ScriptedWebEngine::Install();
  FakeService service;
  ASSERT_TRUE(service.Running());
  service.UseAsServiceHosts();
  double seconds = 1000;
  System::SetMicrosecondsSourceForTesting([&] { return seconds * 1e6; });
  enum { kWait, kClose, kQuit };
  // Each round builds its own window, since each ends with it closed: by waiting for the limit, by
  // a plain close, or by a close during a quit.
  for (const int how : {kWait, kClose, kQuit}) {
    auto w = std::make_shared<plumDuvidaSharingGateway>();
    w->postPhoto(doc, photo, "c.jpg", "facebook");
    w->shareButton.click();
    // The click creates the engine, so last has to be read after it and anew in each round.
    ScriptedWebEngine* engine = ScriptedWebEngine::last;
    ASSERT_TRUE(engine && w->uploader && !engine->loadedURLs.empty());
    engine->DocumentBegin(engine->loadedURLs[0]);
    auto* watch = w->uploader->findChild<QTimer*>("idleWatch");
    ASSERT_TRUE(watch && watch->isActive());
    // The clock is moved on rather than set, because it carries over from round to round and each
    // load counts from its own begin.
    const auto tick = [&](double s) {
      seconds += s;
      QMetaObject::invokeMethod(watch, "timeout");
    };
    if (how == kQuit) {
      // The flag is set around Close alone. With it the uploader closes at once although its page
      // is still loading; in the kClose round it has to wait for the limit.
      Window::SetAppQuitting(true);
      w->Close();
      Window::SetAppQuitting(false);
      EXPECT_TRUE(w->IsClosed());
      EXPECT_TRUE(w->uploader->IsClosed());
      continue;
    }
    if (how == kClose) {
      w->Close();
      EXPECT_TRUE(w->IsClosed());
      // The uploader's close waits for the page, which the limit ends.
      EXPECT_FALSE(w->uploader->IsClosed());
      tick(61);
      EXPECT_EQ(engine->stops, 1);
      EXPECT_TRUE(w->uploader->IsClosed());
      // Nothing more reaches the closed window.
      EXPECT_EQ(w->postingStatus.text(), "logging in...");
      continue;
    }
    // At 59 s nothing has changed; two more seconds make 61, past the limit of 60.
    tick(59);
    EXPECT_EQ(w->postingStatus.text(), "logging in...");
    tick(2);
    EXPECT_EQ(w->Label1.text(), "Sorry an Error Occured");
    EXPECT_EQ(w->postingStatus.text(),
              "The log-in page could not be loaded: the service sent nothing for 60 seconds.");
    EXPECT_EQ(engine->stops, 1);
    w->Close();
    EXPECT_TRUE(w->IsClosed());
  }
  System::SetMicrosecondsSourceForTesting(nullptr);
  ScriptedWebEngine::Uninstall();
}

// The share windows, and an uploader whose transfer outlived its window, are
// kept until the windows are released (before the application object goes),
// and not after.
TEST_F(Gateway, TheWindowsOfPostsEndWhenTheWindowsAreReleased) {
  plumDuvidaSharingGateway::SetUploaderMakerForTesting(nullptr);
  ScriptedWebEngine::Install();
  auto store = std::make_shared<MemorySecretStore>();
  store->items["plumDuvida.twitter"] = "acctok  accsecret  1  PD";
  SecretStore::Install(store);
  FakeService service("stall");
  ASSERT_TRUE(service.Running());
  service.UseAsServiceHosts();
  // The test holds no owning reference. A QPointer turns null when its object is deleted, so it
  // can watch the lifetime without prolonging it.
  QPointer<plumDuvidaSharingGateway> posted =
      plumDuvidaSharingGateway::Share(doc, photo, "b.jpg", "twitter");
  ASSERT_TRUE(posted);
  posted->shareButton.click();
  const QPointer<simpleUploader> uploader = posted->uploader.get();
  ASSERT_TRUE(RunLoopUntil([&] { return uploader && uploader->TransferRunning(); }));
  posted->Close();
  ASSERT_TRUE(RunLoopUntil([&] { return !posted; })) << "the closed window is let go";
  EXPECT_TRUE(uploader) << "its transfer still runs";
  const QPointer<plumDuvidaSharingGateway> open =
      plumDuvidaSharingGateway::Share(doc, photo, "c.jpg", "twitter");
  ASSERT_TRUE(open);
  // The second window is still open here, and the first one's uploader still has its stalled
  // transfer; the release has to end both.
  ReleaseSharedWindows();
  // Objects given to deleteLater go only when this event is delivered, and no event loop runs at
  // this point, so it is sent by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(open);
  EXPECT_FALSE(uploader);
  SecretStore::Install(nullptr);
  ScriptedWebEngine::Uninstall();
}

} // namespace
