// Each uploader end to end against the fake services, the log-in pages
// completed by a scripted web engine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include "FakeService.h"
#include "ScriptedWebEngine.h"
#include "app/App.h"
#include "app/ServiceSettings.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/SystemLibrary.h"
#include "sharing/SecretStore.h"
#include "sharing/facebookUploader.h"
#include "sharing/flickrUploader.h"
#include "sharing/twitterUploader.h"

namespace {

class RecordingGateway : public ISharingGateway {
public:
  void UpdateProgress(const std::string& s, int32_t v, int32_t m) override {
    progress.push_back(s + " " + std::to_string(v) + "/" + std::to_string(m));
  }
  void UploadComplete(const std::string& url) override { completed = url; }
  void DisplayError(const std::string& message) override { errors.push_back(message); }
  void CloseGateway() override { ++closed; }
  std::vector<std::string> progress, errors;
  std::string completed;
  int closed = 0;
};

class UploaderTest : public ::testing::Test {
protected:
  void SetUp() override {
    ScriptedWebEngine::Install();
    store = std::make_shared<MemorySecretStore>();
    SecretStore::Install(store);
    photo = dir.filePath("Summer_trip.jpg").toStdString();
    QFile f(QString::fromStdString(photo));
    f.open(QIODevice::WriteOnly);
    f.write("JPEGDATA");
  }
  void TearDown() override {
    ScriptedWebEngine::Uninstall();
    SecretStore::Install(nullptr);
    SetMessageDialogAnswerForTesting(nullptr);
  }
  template <class U>
  std::unique_ptr<U> make(FakeService& service, const std::string& description = "Hello") {
    service.UseAsServiceHosts();
    auto u = std::make_unique<U>();
    App::Instance().ConfigureUploader(u.get());
    u->gatewayWindow = &gateway;
    u->photoCaption = "  My title ";
    u->photoDescription = description;
    u->photoFile = FolderItem::FromPath(photo);
    return u;
  }
  // Posts to Facebook through its log-in pages, as the user would sign in,
  // and waits for the message the post ends with; false when none came.
  bool postToFacebook(facebookUploader& u, FakeService& service) {
    u.uploadPhoto();
    ScriptedWebEngine* engine = ScriptedWebEngine::last;
    engine->Complete(service.Base() + "/login.php", "<html>log in</html>");
    if (!RunLoopUntil([&] { return u.isVisible(); }))
      return false;
    engine->Complete(service.Base() + "/connect/login_success.html#access_token=T&expires=1", "");
    return RunLoopUntil([&] { return !gateway.errors.empty(); }, 8000);
  }
  // Starts the post and waits for the log-in view's first page; nil when none came.
  ScriptedWebEngine* startLogIn(simpleUploader& u) {
    u.uploadPhoto();
    ScriptedWebEngine* engine = ScriptedWebEngine::last;
    if (!engine || !RunLoopUntil([&] { return !engine->loadedURLs.empty(); }))
      return nullptr;
    return engine;
  }
  QTemporaryDir dir;
  std::string photo;
  std::shared_ptr<MemorySecretStore> store;
  RecordingGateway gateway;
};

TEST_F(UploaderTest, TwitterFullLogInByPin) {
  FakeService service;
  ASSERT_TRUE(service.Running());
  auto u = make<twitterUploader>(service, std::string(150, 'x'));
  ScriptedWebEngine* engine = startLogIn(*u);
  ASSERT_TRUE(engine);
  EXPECT_TRUE(u->isVisible());
  EXPECT_EQ(engine->loadedURLs[0], service.Base() + "/oauth/authorize?oauth_token=reqtok");
  // A sign-in page first, then the page with the PIN.
  engine->Complete(service.Base() + "/oauth/authorize?oauth_token=reqtok", "<html>sign in</html>");
  engine->Complete(service.Base() + "/oauth/authorize",
                   "<html><DIV ID=\"oauth_pin\">PIN <code>12 34</code></div></html>");
  ASSERT_TRUE(RunLoopUntil([&] { return !gateway.completed.empty(); }, 8000));
  EXPECT_EQ(gateway.completed, service.Base());
  EXPECT_EQ(gateway.progress,
            (std::vector<std::string>{"logging in... 1/3", "Sending Photo... 2/3"}));
  EXPECT_TRUE(gateway.errors.empty());
  const auto requests = service.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1]["oauth"].toObject()["oauth_verifier"].toString(), "12 34");
  const QJsonObject post = requests[2];
  EXPECT_TRUE(post["signature_ok"].toBool());
  const QJsonArray parts = post["parts"].toArray();
  EXPECT_EQ(parts[0].toObject()["name"].toString(), "media[]");
  EXPECT_EQ(parts[1].toObject()["text"].toString().size(), 140);
  EXPECT_EQ(store->items.count("plumDuvida.twitter"), 1u);
  EXPECT_EQ(store->items["plumDuvida.twitter"], "acctok  accsecret  12 34  PD");
}

TEST_F(UploaderTest, TwitterStoredRecordAcceptedNeverShowsTheWindow) {
  FakeService service;
  ASSERT_TRUE(service.Running());
  store->items["plumDuvida.twitter"] = "acctok  accsecret  1234  PD";
  auto u = make<twitterUploader>(service);
  bool everShown = false;
  u->uploadPhoto();
  ASSERT_TRUE(RunLoopUntil([&] {
    everShown |= u->isVisible();
    return !gateway.completed.empty();
  }));
  EXPECT_FALSE(everShown);
  EXPECT_EQ(ScriptedWebEngine::last->loadedURLs.size(), 0u);
  const auto requests = service.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["path"].toString(), "/1/account/verify_credentials.json");
  EXPECT_EQ(requests[0]["query"].toString(), "skip_status=true");
  EXPECT_TRUE(requests[0]["signature_ok"].toBool());
}

TEST_F(UploaderTest, TwitterRefusedRecordAsksToAuthenticateAgain) {
  FakeService service("refuse");
  ASSERT_TRUE(service.Running());
  store->items["plumDuvida.twitter"] = "acctok  accsecret  1234  PD";
  auto u = make<twitterUploader>(service);
  std::string explanation;
  SetMessageDialogAnswerForTesting([&](const MessageDialog& d) -> const MessageDialogButton* {
    explanation = d.Explanation;
    return &d.CancelButton;
  });
  u->uploadPhoto();
  ASSERT_TRUE(RunLoopUntil([&] { return gateway.closed == 1; }));
  EXPECT_EQ(explanation, "Could not authenticate you.");
}

TEST_F(UploaderTest, TwitterPinOnlyFromTheServicesHost) {
  FakeService service;
  ASSERT_TRUE(service.Running());
  auto u = make<twitterUploader>(service);
  ScriptedWebEngine* engine = startLogIn(*u);
  ASSERT_TRUE(engine);
  engine->Complete("https://elsewhere.test/x", "<div id=\"oauth_pin\"><code>666</code></div>");
  RunLoopUntil([] { return false; }, 700);
  EXPECT_TRUE(u->isVisible());
  EXPECT_EQ(service.Requests().size(), 1u); // only the request token
}

TEST_F(UploaderTest, TwitterPinRules) {
  struct Case {
    const char* page;
    bool hidden;
    const char* verifier; // nullptr: no access-token request
  } cases[] = {
      {"<code>9</code><div id=\"oauth_pin\"> <code> 42 </code>", true, " 42 "},
      {"<div id=\"oauth_pin\">no code here", true, nullptr},
      {"<div id='oauth_pin'><code>1</code>", false, nullptr},
  };
  for (const Case& c : cases) {
    FakeService service;
    ASSERT_TRUE(service.Running());
    auto u = make<twitterUploader>(service);
    ScriptedWebEngine* engine = startLogIn(*u);
    ASSERT_TRUE(engine);
    engine->Complete(service.Base() + "/oauth/authorize", c.page);
    RunLoopUntil([&] { return service.Requests().size() > 1; }, c.verifier ? 5000 : 800);
    EXPECT_EQ(u->isHidden(), c.hidden) << c.page;
    const auto requests = service.Requests();
    if (c.verifier) {
      ASSERT_GE(requests.size(), 2u) << c.page;
      EXPECT_EQ(requests[1]["oauth"].toObject()["oauth_verifier"].toString().toStdString(),
                c.verifier);
    } else {
      EXPECT_EQ(requests.size(), 1u) << c.page;
    }
    u->gatewayWindow = nullptr;
  }
}

TEST_F(UploaderTest, NoAnswerShowsTheConnectionDialogAndEndsThePost) {
  FakeService service("closed");
  ASSERT_TRUE(service.Running());
  store->items["plumDuvida.twitter"] = "acctok  accsecret  1234  PD";
  auto u = make<twitterUploader>(service);
  std::string message, explanation;
  SetMessageDialogAnswerForTesting([&](const MessageDialog& d) -> const MessageDialogButton* {
    message = d.Message;
    explanation = d.Explanation;
    return &d.ActionButton;
  });
  u->uploadPhoto();
  ASSERT_TRUE(RunLoopUntil([&] { return gateway.closed == 1; }));
  EXPECT_EQ(message, "Could not connect to Twitter to post the photo, please try again later.");
  EXPECT_EQ(explanation, "Received no response from Twitter when trying to login.");
}

TEST_F(UploaderTest, WithoutAShareWindowNothingIsShownOrPosted) {
  FakeService service;
  ASSERT_TRUE(service.Running());
  store->items["plumDuvida.twitter"] = "acctok  accsecret  1234  PD";
  auto u = make<twitterUploader>(service);
  u->gatewayWindow = nullptr;
  int dialogs = 0;
  SetMessageDialogAnswerForTesting([&](const MessageDialog&) -> const MessageDialogButton* {
    ++dialogs;
    return nullptr;
  });
  u->uploadPhoto();
  ASSERT_TRUE(RunLoopUntil([&] { return service.Requests().size() == 1; }));
  RunLoopUntil([] { return false; }, 300);
  EXPECT_EQ(service.Requests().size(), 1u); // the check only: no post
  EXPECT_EQ(dialogs, 0);
}

TEST_F(UploaderTest, MissingFileIsReportedAndNoLogInStarts) {
  FakeService service;
  auto u = make<twitterUploader>(service);
  u->photoFile = FolderItem::FromPath(dir.filePath("gone.jpg").toStdString());
  u->uploadPhoto();
  ASSERT_EQ(gateway.errors.size(), 1u);
  EXPECT_EQ(gateway.errors[0],
            "Unable to upload the photo as the file \"gone.jpg\" doesn't exist.");
  u->photoFile = nullptr;
  u->uploadPhoto();
  EXPECT_EQ(gateway.errors[1], "Unable to upload the photo as no photo file has been specified.");
  EXPECT_TRUE(gateway.progress.empty());
}

TEST_F(UploaderTest, FlickrVerifierFromTheAddressAndSignedUpload) {
  FakeService service;
  ASSERT_TRUE(service.Running());
  auto u = make<flickrUploader>(service, std::string(600, 'd'));
  ScriptedWebEngine* engine = startLogIn(*u);
  ASSERT_TRUE(engine);
  EXPECT_EQ(engine->loadedURLs[0], service.Base() + "/services/oauth/authorize?oauth_token=reqtok");
  engine->Complete(service.Base() + "/?oauth_token=reqtok&oauth_verifier=v%20x", "<html/>");
  ASSERT_TRUE(RunLoopUntil([&] { return !gateway.completed.empty(); }, 8000));
  EXPECT_EQ(gateway.completed, service.Base() + "/photos/upload/edit/?ids=5150");
  const auto requests = service.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0]["oauth"].toObject()["oauth_callback"].toString(),
            QString::fromStdString(service.Base()));
  EXPECT_EQ(requests[1]["oauth"].toObject()["oauth_verifier"].toString(), "v x");
  const QJsonObject post = requests[2];
  EXPECT_TRUE(post["signature_ok"].toBool());
  const QJsonArray parts = post["parts"].toArray();
  EXPECT_EQ(parts[0].toObject()["text"].toString(), "My title");
  EXPECT_EQ(parts[1].toObject()["text"].toString().size(), 512);
  EXPECT_EQ(parts.last().toObject()["name"].toString(), "photo");
  EXPECT_EQ(store->items["plumDuvida.flickr"], "acctok  accsecret  v x  PD");
}

TEST_F(UploaderTest, AKeyringThatRefusesTheLogInIsToldAndThePostGoesOn) {
  FakeService service;
  ASSERT_TRUE(service.Running());
  store->refuseSaving = true;
  std::vector<std::string> told;
  SetMessageDialogAnswerForTesting([&](const MessageDialog& d) -> const MessageDialogButton* {
    told.push_back(d.Message + " " + d.Explanation);
    return &d.ActionButton;
  });
  auto u = make<flickrUploader>(service);
  ScriptedWebEngine* engine = startLogIn(*u);
  ASSERT_TRUE(engine);
  engine->Complete(service.Base() + "/?oauth_token=reqtok&oauth_verifier=v", "<html/>");
  ASSERT_TRUE(RunLoopUntil([&] { return !gateway.completed.empty(); }, 8000));
  EXPECT_EQ(gateway.completed, service.Base() + "/photos/upload/edit/?ids=5150");
  EXPECT_TRUE(gateway.errors.empty());
  EXPECT_EQ(told, std::vector<std::string>{
                      "Your Flickr sign-in cannot be remembered on this computer. The keyring did "
                      "not keep it (the keyring refused it). This photo is posted all the same; "
                      "the next post asks you to log in again."});
  EXPECT_TRUE(store->items.empty());
}

TEST_F(UploaderTest, FlickrRefusedUploadAndUnreadableReplies) {
  struct Case {
    const char* mode;
    const char* error;
  } cases[] = {
      {"refuse", "General upload failure while uploading photo to flickr"},
      {"badjson", "Flickr answered the log-in check with a reply that cannot be read."},
  };
  for (const Case& c : cases) {
    FakeService service(c.mode);
    ASSERT_TRUE(service.Running());
    store->items["plumDuvida.flickr"] = "acctok  accsecret  v  PD";
    gateway = RecordingGateway();
    SetMessageDialogAnswerForTesting(
        [](const MessageDialog& d) -> const MessageDialogButton* { return &d.CancelButton; });
    auto u = make<flickrUploader>(service);
    u->uploadPhoto();
    RunLoopUntil([&] { return !gateway.errors.empty() || gateway.closed; });
    if (std::string(c.mode) == "refuse") {
      // The check itself is refused by this fake: the dialog's Cancel ends the post.
      EXPECT_EQ(gateway.closed, 1) << c.mode;
    } else {
      ASSERT_EQ(gateway.errors.size(), 1u) << c.mode;
      EXPECT_EQ(gateway.errors[0], c.error);
    }
  }
}

TEST_F(UploaderTest, FacebookTokenFromTheFragmentAndThePost) {
  FakeService service;
  ASSERT_TRUE(service.Running());
  auto u = make<facebookUploader>(service, "a&b=c #\xC3\xA9");
  u->uploadPhoto();
  ScriptedWebEngine* engine = ScriptedWebEngine::last;
  ASSERT_EQ(engine->loadedURLs.size(), 1u);
  EXPECT_EQ(engine->loadedURLs[0],
            service.Base() + "/dialog/oauth?client_id=fbapp&redirect_uri=" + service.Base() +
                "/connect/login_success.html&response_type=token&scope=photo_upload,"
                "publish_stream");
  engine->Complete(service.Base() + "/CONNECT/login_success.html#access_token=TOKEN1", "");
  ASSERT_TRUE(RunLoopUntil([&] { return !gateway.completed.empty(); }, 8000));
  EXPECT_FALSE(u->isVisible());
  EXPECT_EQ(gateway.completed, service.Base() + "/photo.php?fbid=424242");
  const auto requests = service.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["path"].toString(), "/me/photos");
  EXPECT_EQ(requests[0]["query"].toString(), "access_token=TOKEN1&message=a%26b%3Dc%20%23%C3%A9");
  EXPECT_EQ(requests[0]["parts"].toArray()[0].toObject()["name"].toString(), "image");
}

// The log-in window closed by the window manager's close box (or File >
// Close) ends the post as its Cancel does: the share window closes too. The
// close a finished post makes leaves the share window showing its result.
TEST_F(UploaderTest, ClosingTheLogInWindowActsAsItsCancel) {
  FakeService service;
  ASSERT_TRUE(service.Running());
  auto u = make<facebookUploader>(service);
  ScriptedWebEngine* engine = startLogIn(*u);
  ASSERT_TRUE(engine);
  engine->Complete(service.Base() + "/login.php", "<html>log in</html>");
  ASSERT_TRUE(RunLoopUntil([&] { return u->isVisible(); }));
  u->Close();
  EXPECT_TRUE(u->IsClosed());
  ASSERT_TRUE(RunLoopUntil([&] { return gateway.closed == 1; }));
  RunLoopUntil([] { return false; }, 100);
  EXPECT_EQ(gateway.closed, 1);
  EXPECT_TRUE(service.Requests().empty()) << "nothing was posted";

  RecordingGateway posted;
  auto done = make<facebookUploader>(service);
  done->gatewayWindow = &posted;
  done->uploadPhoto();
  ScriptedWebEngine::last->Complete(
      service.Base() + "/connect/login_success.html#access_token=TOKEN1", "");
  ASSERT_TRUE(RunLoopUntil([&] { return !posted.completed.empty(); }, 8000));
  RunLoopUntil([] { return false; }, 100);
  EXPECT_EQ(posted.closed, 0) << "the share window shows the post's result";
}

// Where no reply came or it cannot be read, the photo may have been posted.
constexpr const char* kNotSure = "Unable to process the response from facebook, Not sure if the "
                                 "photo was posted correctly or not.";
// A refusal is certain.
constexpr const char* kNotPosted = "The photo was not posted to facebook.";

struct FacebookReply {
  const char* mode;
  const char* lead;
  const char* why; // the sentence after the lead
};

class FacebookReplies : public UploaderTest, public ::testing::WithParamInterface<FacebookReply> {};

TEST_P(FacebookReplies, OtherPagesShowTheWindowAndBadRepliesSayWhatHappened) {
  FakeService service(GetParam().mode);
  ASSERT_TRUE(service.Running());
  auto u = make<facebookUploader>(service);
  ASSERT_TRUE(postToFacebook(*u, service));
  EXPECT_EQ(gateway.errors[0], std::string(GetParam().lead) + " " + GetParam().why);
  EXPECT_EQ(service.Requests()[0]["query"].toString().toStdString().rfind("access_token=T&", 0),
            0u);
}

INSTANTIATE_TEST_SUITE_P(
    UploaderTest, FacebookReplies,
    ::testing::Values(
        FacebookReply{"badjson", kNotSure, "Facebook's answer could not be read."},
        FacebookReply{"html", kNotSure, "Facebook answered with a web page instead of its data."},
        FacebookReply{"closed", kNotSure, "The connection to the service was lost."},
        FacebookReply{"status401", kNotPosted, "Facebook refused the log-in (HTTP 401)."},
        FacebookReply{"status500", kNotPosted, "Facebook answered with an error (HTTP 500)."},
        FacebookReply{"refuse", kNotPosted, "Invalid OAuth access token."}),
    [](const auto& info) { return std::string(info.param.mode); });

// A post that never left (no network library) was certainly not posted.
TEST_F(UploaderTest, WithoutTheNetworkLibraryThePhotoWasNotPosted) {
  FakeService service;
  ASSERT_TRUE(service.Running());
  auto u = make<facebookUploader>(service);
  const SystemLibrary::ScopedMissingLibrary missing(PD_LIBCURL_SONAME);
  ASSERT_TRUE(postToFacebook(*u, service));
  const std::string soname = PD_LIBCURL_SONAME;
  EXPECT_EQ(gateway.errors[0], std::string(kNotPosted) + " The network library is missing (" +
                                   soname + " cannot be loaded: " + soname +
                                   ": cannot open shared object file: No such file or directory).");
  EXPECT_TRUE(service.Requests().empty());
}

TEST_F(UploaderTest, AWebEngineThatCannotStartIsAMessageNotACrash) {
  FakeService service;
  ASSERT_TRUE(service.Running());
  ScriptedWebEngine::Uninstall();
  qputenv("QTWEBENGINEPROCESS_PATH", dir.filePath("no-such-helper").toUtf8());
  auto u = make<facebookUploader>(service);
  u->uploadPhoto();
  const bool told = RunLoopUntil([&] { return !gateway.errors.empty(); });
  qunsetenv("QTWEBENGINEPROCESS_PATH");
  ASSERT_TRUE(told);
  EXPECT_EQ(gateway.errors[0], "The log-in page cannot be shown: its web engine's helper program "
                               "(QtWebEngineProcess) is not installed.");
  EXPECT_FALSE(u->isVisible());
  // Run as root, the engine gets the switch it needs to start at all.
  if (::geteuid() == 0) {
    EXPECT_TRUE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
  }
}

TEST_F(UploaderTest, RefusedHostSendsNothing) {
  FakeService service;
  service.UseAsServiceHosts();
  std::map<std::string, std::string> s{{"FacebookWebSite", "http://example.com"}};
  ServiceSettings::SetForTesting(s);
  facebookUploader u;
  u.gatewayWindow = &gateway;
  u.photoFile = FolderItem::FromPath(photo);
  u.uploadPhoto();
  ASSERT_EQ(gateway.errors.size(), 1u);
  EXPECT_NE(gateway.errors[0].find("neither https nor http on this computer"), std::string::npos);
}

} // namespace
