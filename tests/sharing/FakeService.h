// The fake photo services (fake_service.py) for one test: started on
// 127.0.0.1 at an ephemeral port, bounded in life and requests, its recorded
// requests read back as JSON; stopped with the test.
#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

class FakeService {
public:
  // mode: "ok", "closed", "stall", "html", "missing", "badjson", "status401",
  // "status500". tls: https
  // with a CA made now (CAFile names it).
  explicit FakeService(const std::string& mode = "ok", bool tls = false, double life = 20);
  ~FakeService();

  bool Running() const { return port_ > 0; }
  std::string Base() const; // "http://127.0.0.1:<port>"
  std::string CAFile() const { return ca_; }
  std::vector<QJsonObject> Requests() const;
  // Points every service host setting at this server (with the test credentials).
  void UseAsServiceHosts() const;

private:
  QTemporaryDir dir_;
  QProcess process_;
  int port_ = 0;
  bool tls_ = false;
  std::string ca_;
};

// Runs the GUI loop until done() holds or about ms milliseconds passed.
bool RunLoopUntil(const std::function<bool()>& done, int ms = 5000);
