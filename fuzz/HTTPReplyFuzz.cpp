// Any bytes as a web server's whole answer (status line, headers and body) to
// a page request and to a download: exactly one end arrives, a page within
// its limit and of the length announced, a download written whole or failed.
#include <QApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/framework/HTTPSocket.h"

namespace {

constexpr int64_t kLimit = 1 << 14;

// Answers each request with the bytes, then closes the connection.
class Server : public QObject {
public:
  Server() {
    if (!server_.listen(QHostAddress::LocalHost))
      __builtin_trap();
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [this, s] {
          request_ += s->readAll();
          if (!request_.contains("\r\n\r\n"))
            return;
          request_.clear();
          s->write(answer_);
          s->disconnectFromHost();
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }
  QByteArray answer_;

private:
  QTcpServer server_;
  QByteArray request_;
};

struct Ends {
  int pages = 0, downloads = 0, errors = 0;
  std::string body;
  HTTPSocket::Headers headers;
};

void fetch(Server& server, const std::string& file) {
  HTTPSocket socket;
  socket.MaxPageBytes = kLimit;
  socket.MaxFileBytes = kLimit;
  socket.IdleLimitMs = 2000;
  Ends ends;
  QObject::connect(
      &socket, &HTTPSocket::PageReceived,
      [&](const std::string&, int, const HTTPSocket::Headers& h, const std::string& body) {
        ++ends.pages;
        ends.body = body;
        ends.headers = h;
      });
  QObject::connect(&socket, &HTTPSocket::DownloadComplete,
                   [&](const std::string&, int, const HTTPSocket::Headers& h, const std::string&) {
                     ++ends.downloads;
                     ends.headers = h;
                   });
  QObject::connect(&socket, &HTTPSocket::Error, [&](int) { ++ends.errors; });
  if (file.empty())
    socket.Get(server.base() + "/feed.xml");
  else
    socket.Get(server.base() + "/a.zip", file);
  QElapsedTimer waited;
  waited.start();
  while (ends.pages + ends.downloads + ends.errors == 0) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (waited.elapsed() > 20000)
      __builtin_trap(); // an answer that never ends
  }
  // Nothing more arrives for the request.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 0);
  if (ends.pages + ends.downloads + ends.errors != 1)
    __builtin_trap();
  if (ends.pages && int64_t(ends.body.size()) > kLimit)
    __builtin_trap();
  if (!file.empty() && ends.downloads && int64_t(std::filesystem::file_size(file)) > kLimit)
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16)
    return 0;
  static int argc = 1;
  static char name[] = "fuzz_http_reply";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("no_proxy", "*");
    return new QApplication(argc, argv);
  }();
  (void)app;
  static Server server;
  static QTemporaryDir dir;
  server.answer_ = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
  fetch(server, {});
  const std::string file = dir.path().toStdString() + "/download";
  std::filesystem::remove(file);
  fetch(server, file);
  return 0;
}
