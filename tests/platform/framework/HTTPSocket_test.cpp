#include "platform/framework/HTTPSocket.h"

#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/FakeHttpServer.h"

namespace {

// Records what the socket reported.
struct Outcome {
  int error = 0;
  bool errored = false;
  bool page = false;
  bool download = false;
  int status = 0;
  std::string body;
  std::string file;
  HTTPSocket::Headers headers;
  int connected = 0;
  std::vector<std::pair<int64_t, int64_t>> progress;
};

// A socket with what it reported.
struct Probe {
  HTTPSocket socket;
  Outcome out;

  Probe() {
    QObject::connect(&socket, &HTTPSocket::Error, [this](int code) {
      out.errored = true;
      out.error = code;
    });
    QObject::connect(&socket, &HTTPSocket::Connected, [this] { ++out.connected; });
    QObject::connect(&socket, &HTTPSocket::ReceiveProgress,
                     [this](int64_t r, int64_t t) { out.progress.emplace_back(r, t); });
    QObject::connect(&socket, &HTTPSocket::PageReceived,
                     [this](const std::string&, int status, const HTTPSocket::Headers& h,
                            const std::string& body) {
                       out.page = true;
                       out.status = status;
                       out.headers = h;
                       out.body = body;
                     });
    QObject::connect(&socket, &HTTPSocket::DownloadComplete,
                     [this](const std::string&, int status, const HTTPSocket::Headers&,
                            const std::string& file) {
                       out.download = true;
                       out.status = status;
                       out.file = file;
                     });
  }

  // Runs the event loop until the socket has answered (at most 10 s).
  void await() {
    for (int i = 0; i < 100 && !out.page && !out.download && !out.errored; ++i)
      QSignalSpy(&socket, &HTTPSocket::Error).wait(100);
  }
};

class HTTPSocketTest : public ::testing::Test {
protected:
  void SetUp() override { saved_ = QSslConfiguration::defaultConfiguration(); }
  void TearDown() override { QSslConfiguration::setDefaultConfiguration(saved_); }

  Probe p_;
  HTTPSocket& socket_ = p_.socket;
  Outcome& out_ = p_.out;
  QSslConfiguration saved_;

  void await() { p_.await(); }
};

TEST_F(HTTPSocketTest, APageArrivesWithItsStatusHeadersAndBody) {
  FakeHttpServer server(false);
  FakeHttpServer::Response r;
  r.body = "<feed/>";
  r.headers.emplace_back("X-Kind", "feed");
  server.Set("/feed.xml", r);
  socket_.Get(server.Base() + "/feed.xml");
  await();
  ASSERT_TRUE(out_.page);
  EXPECT_EQ(out_.status, 200);
  EXPECT_EQ(out_.body, "<feed/>");
  EXPECT_EQ(out_.connected, 1);
  bool found = false;
  for (const auto& [name, value] : out_.headers)
    found |= name == "X-Kind" && value == "feed";
  EXPECT_TRUE(found);
  EXPECT_FALSE(socket_.IsConnected());
}

TEST_F(HTTPSocketTest, AnErrorStatusIsAnAnswerNotAFailure) {
  FakeHttpServer server(false);
  socket_.Get(server.Base() + "/missing.xml");
  await();
  ASSERT_TRUE(out_.page);
  EXPECT_EQ(out_.status, 404);
  EXPECT_EQ(out_.body, "not here");
}

TEST_F(HTTPSocketTest, ADownloadIsWrittenIntoANewPrivateFile) {
  FakeHttpServer server(false);
  const QByteArray body(300000, 'z');
  server.Set("/a.zip", 200, body);
  QTemporaryDir dir;
  const std::string file = dir.filePath("a.zip").toStdString();
  socket_.Get(server.Base() + "/a.zip", file);
  await();
  ASSERT_TRUE(out_.download);
  EXPECT_EQ(out_.file, file);
  EXPECT_EQ(std::filesystem::file_size(file), body.size());
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_FALSE(out_.progress.empty());
  EXPECT_EQ(out_.progress.back(), (std::pair<int64_t, int64_t>(body.size(), body.size())));
}

TEST_F(HTTPSocketTest, ADownloadNeverWritesOverAnExistingItem) {
  FakeHttpServer server(false);
  server.Set("/a.zip", 200, "new");
  QTemporaryDir dir;
  const std::string file = dir.filePath("a.zip").toStdString();
  std::ofstream(file) << "old";
  socket_.Get(server.Base() + "/a.zip", file);
  EXPECT_TRUE(out_.errored);
  EXPECT_EQ(out_.error, HTTPSocket::kErrorFileNotWritten);
  std::ifstream in(file);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "old");
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HTTPSocketTest, ABodyShorterThanAnnouncedFails) {
  FakeHttpServer server(false);
  FakeHttpServer::Response r;
  r.body = "12345";
  r.contentLength = 50;
  server.Set("/short", r);
  socket_.Get(server.Base() + "/short");
  await();
  EXPECT_TRUE(out_.errored);
  EXPECT_FALSE(out_.page);
}

TEST_F(HTTPSocketTest, APageOrADownloadBeyondItsLimitFailsWithAPlainReason) {
  FakeHttpServer server(false);
  server.Set("/big", 200, QByteArray(5000, 'x'));
  FakeHttpServer::Response unannounced;
  unannounced.body = QByteArray(5000, 'x');
  unannounced.noLength = true;
  server.Set("/unannounced", unannounced);
  QTemporaryDir dir;
  const struct {
    const char* path;
    bool toFile;
    int error;
  } cases[] = {{"/big", false, HTTPSocket::kErrorPageTooLong},
               {"/big", true, HTTPSocket::kErrorFileTooLong},
               {"/unannounced", true, HTTPSocket::kErrorFileTooLong}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.toFile ? " to a file" : ""));
    out_ = Outcome{};
    socket_.MaxPageBytes = 4096;
    socket_.MaxFileBytes = 4096;
    if (c.toFile)
      socket_.Get(server.Base() + c.path, dir.filePath(QString::number(++n)).toStdString());
    else
      socket_.Get(server.Base() + c.path);
    await();
    EXPECT_TRUE(out_.errored);
    EXPECT_FALSE(out_.page || out_.download);
    EXPECT_EQ(out_.error, c.error);
    EXPECT_EQ(HTTPSocket::ErrorText(out_.error),
              "the server's answer was longer than any it gives");
  }
}

// A server that answers every request with the same bytes and then sends
// nothing more, keeping the connection open.
class RawServer {
public:
  explicit RawServer(QByteArray answer) : answer_(std::move(answer)) {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          if (!s->readAll().contains("\r\n\r\n"))
            return;
          s->write(answer_);
        });
      }
    });
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }

private:
  QTcpServer server_;
  QByteArray answer_;
};

// An answer that stops inside a chunk leaves the transfer waiting for bytes
// that never come: it ends at the idle limit.
TEST_F(HTTPSocketTest, AnAnswerThatStopsPartWayEndsAtTheIdleLimit) {
  RawServer server("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nHTTabcdP\r");
  socket_.IdleLimitMs = 300;
  socket_.Get(server.Base() + "/feed.xml");
  await();
  EXPECT_TRUE(out_.errored);
  EXPECT_FALSE(out_.page);
  EXPECT_EQ(HTTPSocket::ErrorText(out_.error), "the server did not answer in time");
}

TEST_F(HTTPSocketTest, OnlyAbsoluteWebAddressesAreFetched) {
  for (const char* address : {"ftp://127.0.0.1/x", "file:///etc/hostname", "not an address", ""}) {
    out_ = Outcome{};
    socket_.Get(address);
    EXPECT_TRUE(out_.errored) << address;
    EXPECT_EQ(out_.error, HTTPSocket::kErrorBadAddress) << address;
  }
}

TEST_F(HTTPSocketTest, ARefusedConnectionFails) {
  int port = 0;
  {
    FakeHttpServer gone(false);
    port = gone.Port();
  }
  socket_.Get("http://127.0.0.1:" + std::to_string(port) + "/x");
  await();
  EXPECT_TRUE(out_.errored);
}

TEST_F(HTTPSocketTest, AnAbandonedTransferReportsNothing) {
  FakeHttpServer server(false);
  server.Set("/feed.xml", 200, "<feed/>");
  socket_.Get(server.Base() + "/feed.xml");
  socket_.Disconnect();
  // A second transfer to the same server runs the loop past the first's answer.
  Probe other;
  other.socket.Get(server.Base() + "/feed.xml");
  other.await();
  ASSERT_TRUE(other.out.page);
  EXPECT_FALSE(out_.page);
  EXPECT_FALSE(out_.errored);
}

TEST_F(HTTPSocketTest, HttpsNeedsATrustedCertificate) {
  FakeHttpServer server(true);
  ASSERT_TRUE(server.Listening());
  server.Set("/feed.xml", 200, "<feed/>");
  QSslConfiguration none = QSslConfiguration::defaultConfiguration();
  none.setCaCertificates({});
  QSslConfiguration::setDefaultConfiguration(none);
  socket_.Get(server.Base() + "/feed.xml");
  await();
  EXPECT_TRUE(out_.errored);
  EXPECT_FALSE(out_.page);

  // A new socket: Qt keeps a refused connection's state per manager.
  server.TrustTestCa();
  Probe trusted;
  trusted.socket.Get(server.Base() + "/feed.xml");
  trusted.await();
  ASSERT_TRUE(trusted.out.page) << trusted.out.error;
  EXPECT_EQ(trusted.out.body, "<feed/>");
}

TEST_F(HTTPSocketTest, RedirectsStayOnHttps) {
  FakeHttpServer server(true);
  ASSERT_TRUE(server.Listening());
  server.TrustTestCa();
  FakeHttpServer plain(false);
  plain.Set("/feed.xml", 200, "<plain/>");
  server.Set("/feed.xml", 200, "<feed/>");
  server.Redirect("/moved", server.Base() + "/feed.xml");
  server.Redirect("/down", plain.Base() + "/feed.xml");

  socket_.Get(server.Base() + "/moved");
  await();
  ASSERT_TRUE(out_.page);
  EXPECT_EQ(out_.body, "<feed/>");

  out_ = Outcome{};
  socket_.Get(server.Base() + "/down");
  await();
  EXPECT_TRUE(out_.errored);
  EXPECT_FALSE(out_.page);
  EXPECT_EQ(plain.Count("/feed.xml"), 0);
}

} // namespace
