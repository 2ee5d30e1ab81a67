/*
 * Runs the signature check and then the unpacking on a separate thread, handing one stop flag to
 * both steps.
 */
#include "update/UpdateWorker.h"

UpdateJobResult VerifyAndUnpack(const UpdateJob& job, const std::atomic<bool>* stop) {
  UpdateJobResult r;
  if (!UpdateSignature::FileValid(job.signature, job.key, job.archive, stop)) {
    r.error = "the archive's signature does not hold";
    return r;
  }
  r.verified = true;
  const UpdateArchive::Result u = UpdateArchive::Unpack(job.archive, job.folder, job.limits, stop);
  r.unpacked = u.ok;
  r.error = u.error;
  return r;
}

UpdateWorker::UpdateWorker(UpdateJob job, QObject* parent)
    : QThread(parent), job_(std::move(job)) {}

UpdateWorker::~UpdateWorker() {
  // run() uses job_ and stop_, so the thread has to end before they are destroyed.
  Stop();
  wait();
}

void UpdateWorker::run() {
  const UpdateJobResult r = VerifyAndUnpack(job_, &stop_);
  // A stopped job reports nothing.
  if (!stop_)
    Q_EMIT Finished(r.verified, r.unpacked, QString::fromStdString(r.error));
}
