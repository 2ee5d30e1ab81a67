// Under a real X server: the log-in view on Qt WebEngine against the fake
// service's pages, and pictures of the sharing windows for review.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QPixmap>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstdlib>

#include "../FakeService.h"
#include "platform/framework/System.h"
#include "platform/shell/BusThread.h"
#include "sharing/PlumCardMaker.h"
#include "sharing/flushableHTMLViewer.h"
#include "sharing/plumDuvidaSharingGateway.h"
#include "sharing/twitterUploader.h"

namespace {

// Saves a picture of the widget as name.png in the folder named by PD_SCREENSHOT_DIR. With the
// variable unset it returns at once, so the tests run the same with or without pictures; the
// result of save() is ignored, so a picture that cannot be written fails no test.
void shoot(QWidget& w, const char* name) {
  const char* dir = std::getenv("PD_SCREENSHOT_DIR");
  if (!dir)
    return;
  w.grab().save(QString("%1/%2.png").arg(dir, name));
}

TEST(LoginViewOnWebEngine, ReadsThePinPageAndKeepsTheFragmentAndNoCookieFile) {
  // Declared before the viewer, so it is destroyed after it and the pages stay served for the
  // viewer's whole life.
  FakeService service;
  ASSERT_TRUE(service.Running());
  flushableHTMLViewer viewer;
  viewer.resize(800, 500);
  viewer.show();
  int completed = 0;
  viewer.documentComplete = [&](const std::string&) { ++completed; };
  viewer.LoadURL(service.Base() + "/oauth/authorize?oauth_token=reqtok");
  // The counter has to stand at exactly 1 here and at 2 after the second load, so a page that
  // reported completion twice before the check would not pass as one.
  ASSERT_TRUE(RunLoopUntil([&] { return completed == 1; }, 30000));
  EXPECT_NE(viewer.MainFrameData().find("<div id=\"oauth_pin\">"), std::string::npos);
  EXPECT_NE(viewer.MainFrameData().find("<code>1234567</code>"), std::string::npos);
  EXPECT_EQ(viewer.MainFrameURL(), service.Base() + "/oauth/authorize?oauth_token=reqtok");
  shoot(viewer, "login-view");

  viewer.LoadURL(service.Base() + "/connect/login_success.html#access_token=abc&x=1");
  ASSERT_TRUE(RunLoopUntil([&] { return completed == 2; }, 30000));
  EXPECT_EQ(viewer.MainFrameURL(),
            service.Base() + "/connect/login_success.html#access_token=abc&x=1");

  // A page off the allowed addresses is never loaded.
  viewer.LoadURL("http://example.com/");
  // The condition is never true, so this runs the event loop for its whole time, giving a refused
  // load the chance to start if it were going to.
  RunLoopUntil([] { return false; }, 1000);
  // rfind with position 0 can match only at the start, so this is a prefix test: the viewer still
  // shows a page of the fake service.
  EXPECT_EQ(viewer.MainFrameURL().rfind(service.Base(), 0), 0u);
}

TEST(LoginViewOnWebEngine, AFailedLoadSaysWhyWithoutTheAddress) {
  flushableHTMLViewer viewer;
  viewer.resize(800, 500);
  viewer.show();
  std::string error;
  viewer.Error = [&](int32_t, const std::string& message) { error = message; };
  // A port nothing listens on any more.
  QTcpServer closed;
  // With no port given, Qt picks a free one. The number has to be read before close(), since a
  // server that is not listening reports port 0.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const std::string port = std::to_string(closed.serverPort());
  closed.close();
  viewer.LoadURL("http://127.0.0.1:" + port + "/dialog/oauth?client_id=1234567890&scope=photo");
  ASSERT_TRUE(RunLoopUntil([&] { return !error.empty(); }, 30000));
  EXPECT_EQ(error, "The log-in page could not be loaded: the service could not be reached (the "
                   "connection was refused).");
  // The query's client id and the host must not reach the user's message. These two checks stand
  // apart from the exact text, so they still speak when the wording differs.
  EXPECT_EQ(error.find("1234567890"), std::string::npos) << error;
  EXPECT_EQ(error.find("127.0.0.1"), std::string::npos) << error;
}

TEST(LoginViewOnWebEngine, AServerThatSendsNothingEndsAtTheIdleLimit) {
  // Takes the connection and the request and never answers.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  int connections = 0;
  QObject::connect(&silent, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* s = silent.nextPendingConnection()) {
      // The sockets belong to the server and are neither read nor closed here, so the connection
      // stays open and silent for the whole test.
      s->setParent(&silent);
      ++connections;
    }
  });
  double seconds = 1000;
  // The idle limit is measured on this fake clock, which stands still at 1000 s until the test
  // moves it. The lambda holds a reference to the local variable.
  System::SetMicrosecondsSourceForTesting([&] { return seconds * 1e6; });
  flushableHTMLViewer viewer;
  viewer.resize(800, 500);
  viewer.show();
  std::string error;
  int closes = 0;
  viewer.Error = [&](int32_t, const std::string& message) { error = message; };
  viewer.canNowCloseWindow = [&] { ++closes; };
  viewer.LoadURL("http://127.0.0.1:" + std::to_string(silent.serverPort()) +
                 "/dialog/oauth?client_id=1");
  // The load must be under way before the clock jumps; otherwise the jump would come before there
  // is any wait to measure.
  ASSERT_TRUE(RunLoopUntil(
      [&] { return connections > 0 && viewer.status == flushableHTMLViewer::kLoading; }, 30000));
  // The window's close waits for the page, until the limit passes.
  EXPECT_TRUE(viewer.cancelClose());
  // 1000 + 61 = 1061 s, one second past the 60 named in the message, without a real minute's wait.
  seconds += 61;
  // The outcome is kept in a variable so that the clock is put back before ASSERT_TRUE can leave
  // the test.
  const bool ended = RunLoopUntil([&] { return closes == 1; }, 30000);
  System::SetMicrosecondsSourceForTesting(nullptr);
  ASSERT_TRUE(ended) << error;
  EXPECT_EQ(error, "The log-in page could not be loaded: the service sent nothing for 60 seconds.");
  EXPECT_EQ(viewer.status, flushableHTMLViewer::kIdle);
  EXPECT_FALSE(viewer.cancelClose());
}

// Relies on the tests above having loaded their pages in this same process; run alone it has
// little to look at. HOME is the temporary folder set in main, so the search does not meet the
// user's own files.
TEST(LoginViewOnWebEngine, LeavesNoCookieFileBehind) {
  const char* home = std::getenv("HOME");
  ASSERT_TRUE(home);
  QDirIterator it(QString::fromLocal8Bit(home), QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    EXPECT_FALSE(f.contains("Cookies")) << f.toStdString();
  }
}

// Nothing is asserted: the test walks both windows through their states for the pictures. The
// short loops let each window lay out and paint before it is grabbed.
TEST(SharingWindows, Pictures) {
  auto picture = std::make_shared<Picture>(400, 300);
  picture->image().fill(QColor(60, 120, 200));
  plumDuvidaSharingGateway share;
  share.postPhoto(std::make_shared<PlumoraDocument>(), std::make_shared<CGImage>(picture, true),
                  "Summer trip.JPG", "flickr");
  RunLoopUntil([] { return false; }, 300);
  shoot(share, "share-compose");
  share.DisplayError("unable to create the file to upload: Location to save to is invalid");
  RunLoopUntil([] { return false; }, 300);
  shoot(share, "share-error");
  share.Close();

  PlumCardMaker card;
  card.Show(picture);
  RunLoopUntil([] { return false; }, 300);
  shoot(card, "plum-card");
  card.Close();
}

} // namespace

int main(int argc, char** argv) {
  BusThread::AwaitEndAtExit();
  // As in the program, no shared GL contexts before the application: the
  // log-in view makes them. Run as root, it also turns the engine's sandbox
  // off.
  QTemporaryDir home;
  // The environment is set before QApplication exists, so that whatever looks up its folders from
  // then on finds the temporary ones. The folder object is declared before the application and so
  // is removed after it.
  setenv("HOME", home.path().toLocal8Bit().constData(), 1);
  setenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit().constData(), 1);
  setenv("XDG_CACHE_HOME", (home.path() + "/cache").toLocal8Bit().constData(), 1);
  setenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
