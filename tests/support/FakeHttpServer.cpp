#include "tests/support/FakeHttpServer.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

bool openssl(const QStringList& args, const QString& dir) {
  QProcess p;
  p.setWorkingDirectory(dir);
  p.start("openssl", args);
  return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QByteArray reason(int status) {
  switch (status) {
  case 200:
    return "OK";
  case 302:
    return "Found";
  case 404:
    return "Not Found";
  case 500:
    return "Internal Server Error";
  default:
    return "Status";
  }
}

} // namespace

FakeHttpServer::FakeHttpServer(bool useTls) : tls_(useTls) {
  if (tls_) {
    if (!makeCertificates())
      return;
    auto ssl = std::make_unique<QSslServer>();
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(cert_);
    config.setPrivateKey(key_);
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    ssl->setSslConfiguration(config);
    server_ = std::move(ssl);
  } else {
    server_ = std::make_unique<QTcpServer>();
  }
  connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this,
          &FakeHttpServer::onConnection);
  server_->listen(QHostAddress::LocalHost, 0);
}

FakeHttpServer::~FakeHttpServer() {
  // The sockets are the server's children and erase themselves from pending_
  // as they go: the server goes first, while pending_ still lives.
  server_.reset();
}

bool FakeHttpServer::makeCertificates() {
  if (!dir_.isValid())
    return false;
  const QString d = dir_.path();
  const QStringList ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"};
  QFile ext(d + "/server.ext");
  if (!ext.open(QIODevice::WriteOnly))
    return false;
  ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
            "extendedKeyUsage=serverAuth\n");
  ext.close();
  if (!openssl(QStringList{"req", "-x509"} + ec +
                   QStringList{"-keyout", "ca.key", "-out", "ca.crt", "-days", "2", "-subj",
                               "/CN=Plumora Test CA", "-addext",
                               "basicConstraints=critical,CA:TRUE", "-addext",
                               "keyUsage=critical,keyCertSign,cRLSign"},
               d) ||
      !openssl(
          QStringList{"req"} + ec +
              QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"},
          d) ||
      !openssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key",
                "-CAcreateserial", "-out", "server.crt", "-days", "2", "-extfile", "server.ext"},
               d))
    return false;
  const auto cas = QSslCertificate::fromPath(d + "/ca.crt");
  const auto certs = QSslCertificate::fromPath(d + "/server.crt");
  QFile keyFile(d + "/server.key");
  if (cas.isEmpty() || certs.isEmpty() || !keyFile.open(QIODevice::ReadOnly))
    return false;
  ca_ = cas.first();
  cert_ = certs.first();
  key_ = QSslKey(keyFile.readAll(), QSsl::Ec);
  return !key_.isNull();
}

bool FakeHttpServer::Listening() const {
  return server_ && server_->isListening();
}

int FakeHttpServer::Port() const {
  return server_ ? server_->serverPort() : 0;
}

std::string FakeHttpServer::Base() const {
  return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(Port());
}

void FakeHttpServer::Set(const std::string& path, Response response) {
  routes_[path] = std::move(response);
}

void FakeHttpServer::Set(const std::string& path, int status, const QByteArray& body) {
  Response r;
  r.status = status;
  r.body = body;
  Set(path, std::move(r));
}

void FakeHttpServer::Redirect(const std::string& path, const std::string& location) {
  Response r;
  r.status = 302;
  r.headers.emplace_back("Location", QByteArray::fromStdString(location));
  Set(path, std::move(r));
}

int FakeHttpServer::Count(const std::string& path) const {
  int n = 0;
  for (const std::string& p : requests_)
    n += p == path;
  return n;
}

void FakeHttpServer::TrustTestCa() const {
  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  config.setCaCertificates({ca_});
  QSslConfiguration::setDefaultConfiguration(config);
}

void FakeHttpServer::onConnection() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QObject::destroyed, this, [this, socket] { pending_.erase(socket); });
    if (socket->bytesAvailable() > 0)
      onData(socket);
  }
}

void FakeHttpServer::onData(QTcpSocket* socket) {
  QByteArray& buffer = pending_[socket];
  buffer += socket->readAll();
  const qsizetype end = buffer.indexOf("\r\n\r\n");
  if (end < 0)
    return;
  const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
  const std::string path = first.size() >= 2 ? first[1].toStdString() : "";
  buffer.clear();
  requests_.push_back(path);
  Response r;
  auto it = routes_.find(path);
  if (it != routes_.end())
    r = it->second;
  else
    r.status = 404, r.body = "not here";
  QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + " " + reason(r.status) + "\r\n";
  if (!r.noLength)
    out += "Content-Length: " +
           QByteArray::number(r.contentLength >= 0 ? r.contentLength : r.body.size()) + "\r\n";
  for (const auto& [name, value] : r.headers)
    out += name + ": " + value + "\r\n";
  out += "Connection: close\r\n\r\n" + r.body;
  socket->write(out);
  socket->disconnectFromHost();
}
