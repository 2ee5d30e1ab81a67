// The update's worker: checks the downloaded archive's signature and, only
// when it holds, unpacks the archive into the staging folder. The job is a
// plain function over the copies it is handed; the thread reports by a
// queued signal and stops at its flag.
#pragma once

#include <QThread>
#include <atomic>
#include <string>

#include "update/UpdateArchive.h"
#include "update/UpdateSignature.h"

struct UpdateJob {
  std::string archive;
  UpdateSignature::Signature signature;
  UpdateSignature::PublicKey key;
  std::string folder; // empty, made for the job
  UpdateArchive::Limits limits;
};

struct UpdateJobResult {
  bool verified = false;
  bool unpacked = false;
  std::string error;
};

// Any thread.
UpdateJobResult VerifyAndUnpack(const UpdateJob& job, const std::atomic<bool>* stop = nullptr);

class UpdateWorker : public QThread {
  Q_OBJECT
public:
  explicit UpdateWorker(UpdateJob job, QObject* parent = nullptr);
  // Stops the job and waits for it.
  ~UpdateWorker() override;
  void Stop() { stop_ = true; }

Q_SIGNALS:
  // Queued to the thread that made the worker.
  void Finished(bool verified, bool unpacked, const QString& error);

protected:
  void run() override;

private:
  UpdateJob job_;
  std::atomic<bool> stop_{false};
};
