/*
 * Runs the fake photo service as a python3 child process and gives tests its address and recorded
 * requests. The constructor makes throwaway TLS certificates if asked, starts the script and waits
 * for the line that tells its port; a failure on the way leaves the port at 0, so a test asks
 * Running() first. Requests travel back through a file in the temporary folder, and the destructor
 * ends both the process and the settings override.
 */
#include "FakeService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QTimer>
#include <functional>
#include <map>

#include "app/ServiceSettings.h"

namespace {

bool run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  return p.waitForFinished(20000) && p.exitCode() == 0;
}

} // namespace

// done() is asked before the clock, so a condition that already holds returns true without turning
// the loop. Otherwise it is asked about every 10 ms; a condition that never holds makes this a
// plain wait.
bool RunLoopUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms)
      return false;
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

FakeService::FakeService(const std::string& mode, bool tls, double life) : tls_(tls) {
  QStringList args{QStringLiteral(PD_FAKE_SERVICE),
                   "--record",
                   dir_.filePath("requests.jsonl"),
                   "--mode",
                   QString::fromStdString(mode),
                   "--life",
                   QString::number(life)};
  if (tls) {
    const QString d = dir_.path();
    // A CA made for this test, and a certificate for 127.0.0.1 signed by it.
    const bool made =
        run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                        "/CN=Test CA", "-keyout", d + "/ca.key", "-out", d + "/ca.pem"}) &&
        run("openssl", {"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout",
                        d + "/server.key", "-out", d + "/server.csr"}) &&
        [&] {
          // The file closes as the lambda returns, so its text is written out before the signing
          // command reads it. TLS clients check an IP address against the subjectAltName entries,
          // so the common name alone would not do.
          QFile ext(d + "/ext.cnf");
          ext.open(QIODevice::WriteOnly);
          ext.write("subjectAltName=IP:127.0.0.1\n");
          return true;
        }() &&
        run("openssl", {"x509", "-req", "-in", d + "/server.csr", "-CA", d + "/ca.pem", "-CAkey",
                        d + "/ca.key", "-CAcreateserial", "-days", "1", "-extfile", d + "/ext.cnf",
                        "-out", d + "/server.pem"});
    if (!made)
      return;
    ca_ = (d + "/ca.pem").toStdString();
    args << "--cert" << d + "/server.pem"
         << "--key" << d + "/server.key";
  }
  process_.start("python3", args);
  if (!process_.waitForStarted(10000))
    return;
  RunLoopUntil([this] { return process_.canReadLine() || process_.state() != QProcess::Running; },
               10000);
  // If the script ended or stayed silent for 10 seconds, the line is empty and the port stays 0;
  // "PORT 40123" gives 40123.
  const QByteArray line = process_.readLine().trimmed();
  if (line.startsWith("PORT "))
    port_ = line.mid(5).toInt();
}

FakeService::~FakeService() {
  process_.kill();
  process_.waitForFinished(5000);
  ServiceSettings::SetForTesting(std::nullopt);
}

std::string FakeService::Base() const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::vector<QJsonObject> FakeService::Requests() const {
  std::vector<QJsonObject> out;
  QFile f(dir_.filePath("requests.jsonl"));
  if (!f.open(QIODevice::ReadOnly))
    return out;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (!line.trimmed().isEmpty())
      out.push_back(QJsonDocument::fromJson(line).object());
  return out;
}

void FakeService::UseAsServiceHosts() const {
  const std::string b = Base();
  std::map<std::string, std::string> s;
  // All the services share one address, so their requests land in one record. Call this once
  // Running() holds, as the port is part of that address.
  for (const char* key : {ServiceSettings::kTwitterAPIHost, ServiceSettings::kTwitterUploadHost,
                          ServiceSettings::kTwitterWebSite, ServiceSettings::kFlickrWebSite,
                          ServiceSettings::kFlickrAPIHost, ServiceSettings::kFlickrUploadHost,
                          ServiceSettings::kFacebookWebSite, ServiceSettings::kFacebookGraphHost})
    s[key] = b;
  s[ServiceSettings::kTwitterConsumerKey] = "ck";
  s[ServiceSettings::kTwitterConsumerSecret] = "cs";
  s[ServiceSettings::kFlickrAPIKey] = "ck";
  s[ServiceSettings::kFlickrAPISecret] = "cs";
  s[ServiceSettings::kFacebookAppID] = "fbapp";
  ServiceSettings::SetForTesting(s);
}
