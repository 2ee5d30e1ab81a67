// A small HTTP/1.1 server on 127.0.0.1 for tests of network code: answers
// each path with a set response and records the paths asked for. With
// UseTls it speaks https with a CA and server certificate made by openssl
// at run time; TrustTestCa puts that CA into the process's default TLS
// configuration so that clients accept it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QTcpServer;
class QTcpSocket;

class FakeHttpServer : public QObject {
  Q_OBJECT
public:
  struct Response {
    int status = 200;
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    // -1: the body's length; else the Content-Length sent, whatever the body.
    qint64 contentLength = -1;
    // No Content-Length at all: the end of the body is the closed connection.
    bool noLength = false;
  };

  explicit FakeHttpServer(bool useTls);
  ~FakeHttpServer() override;

  // Whether the server listens; false when openssl could not make the certificates.
  bool Listening() const;
  int Port() const;
  // "https://127.0.0.1:<port>" or "http://...".
  std::string Base() const;
  void Set(const std::string& path, Response response);
  void Set(const std::string& path, int status, const QByteArray& body);
  // A 302 to location.
  void Redirect(const std::string& path, const std::string& location);
  const std::vector<std::string>& Requests() const { return requests_; }
  // How many requests asked for path.
  int Count(const std::string& path) const;

  // The test CA's certificate (https servers only).
  QSslCertificate CaCertificate() const { return ca_; }
  // Makes clients of this process trust the test CA (and nothing else).
  void TrustTestCa() const;

private:
  bool makeCertificates();
  void onConnection();
  void onData(QTcpSocket* socket);

  std::unique_ptr<QTcpServer> server_;
  QTemporaryDir dir_;
  QSslCertificate ca_;
  QSslCertificate cert_;
  QSslKey key_;
  bool tls_;
  std::map<std::string, Response> routes_;
  std::map<QTcpSocket*, QByteArray> pending_;
  std::vector<std::string> requests_;
};
