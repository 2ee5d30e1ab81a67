/*
 * Runs the verify-then-unpack job on a freshly signed archive, first as a plain function call and
 * then through the worker thread. The fixture builds a new archive, signature, key and empty
 * staging folder for each test, so a test may damage its own.
 */
#include "update/UpdateWorker.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

#include "tests/update/UpdateTestSupport.h"

namespace {

class UpdateWorkerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(signer_.Ok());
    job_.archive = root() + "/update.zip";
    ASSERT_TRUE(MakeZip(job_.archive, InstallEntries("plumora-duvida", "new")));
    // The signature covers the bytes on disk, so the zip must be complete before it is signed.
    ASSERT_TRUE(signer_.Sign(job_.archive, "build=2 file=update.zip", job_.archive + ".minisig"));
    job_.signature = *UpdateSignature::ParseSignature(ReadFile(job_.archive + ".minisig"));
    job_.key = *UpdateSignature::ParsePublicKey(signer_.PublicKeyText());
    job_.folder = root() + "/staging";
    std::filesystem::create_directory(job_.folder);
  }
  std::string root() const { return dir_.path().toStdString(); }

  // Declared ahead of signer_, whose initializer already needs the directory's path.
  QTemporaryDir dir_;
  Signer signer_{dir_.path().toStdString()};
  UpdateJob job_;
};

TEST_F(UpdateWorkerTest, ASignedArchiveIsUnpacked) {
  const UpdateJobResult r = VerifyAndUnpack(job_);
  EXPECT_TRUE(r.verified);
  EXPECT_TRUE(r.unpacked) << r.error;
  EXPECT_EQ(ReadFile(job_.folder + "/plumora-duvida/bin/plumora-duvida"), "#!/bin/sh\necho new\n");
}

TEST_F(UpdateWorkerTest, AnArchiveThatFailsItsSignatureIsNeverUnpacked) {
  // Four bytes added after signing make the file differ from what was signed.
  WriteFile(job_.archive, ReadFile(job_.archive) + "tail");
  const UpdateJobResult r = VerifyAndUnpack(job_);
  EXPECT_FALSE(r.verified);
  EXPECT_FALSE(r.unpacked);
  EXPECT_TRUE(std::filesystem::is_empty(job_.folder));
}

TEST_F(UpdateWorkerTest, TheThreadReportsItsResult) {
  UpdateWorker worker(job_);
  QSignalSpy finished(&worker, &UpdateWorker::Finished);
  worker.start();
  // Ends the test on a timeout, before at(0) could read an empty list.
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_TRUE(finished.at(0).at(0).toBool());
  EXPECT_TRUE(finished.at(0).at(1).toBool());
}

TEST_F(UpdateWorkerTest, AStoppedThreadReportsNothing) {
  std::atomic<bool> stop{true};
  EXPECT_FALSE(VerifyAndUnpack(job_, &stop).verified);
  auto worker = std::make_unique<UpdateWorker>(job_);
  QSignalSpy finished(worker.get(), &UpdateWorker::Finished);
  // Stop comes before start, so the request must still hold once the thread runs.
  worker->Stop();
  worker->start();
  worker.reset(); // waits for the thread
  // Lets a queued signal arrive, so that the zero count means none was sent.
  QCoreApplication::processEvents();
  EXPECT_EQ(finished.count(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(job_.folder));
}

} // namespace
