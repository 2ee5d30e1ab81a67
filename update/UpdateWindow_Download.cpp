// The update window's buttons, the download with its time estimate, the
// signature and unpacking on the worker, and the replacement of the install.
#include <QDir>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "document/FolderitemExtensions.h"
#include "platform/framework/Date.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/ShowURL.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "update/UpdateAddresses.h"
#include "update/UpdateWindow.h"
#include "update/UpdateWorker.h"

// Turns a button press into an installed update, with currentState deciding which step may act.
// startDownload fetches the signature file, signatureReceived judges its claims before asking for
// the archive, and downloader_DownloadComplete hands the archive to the worker. worker_Finished
// then picks the unpacked folder, and PerformFileUpdate swaps it with the install.
// downloadFolder_, downloadFile_ and staging_ carry the temporary paths between these steps, and a
// refusal or failure along the way clears them through endStaging.
std::string UpdateWindow::formatBytes(int64_t n) {
  return FolderitemExtensions::AsFileSize(static_cast<double>(n), ".00");
}

// Above 60 seconds the time is given in minutes with one decimal: 90 becomes 1.5, while 60 itself
// still counts as seconds.
std::string UpdateWindow::TimeText(int64_t seconds) {
  if (seconds > 60)
    return Format(static_cast<double>(seconds) / 60.0, "0.0") + " " + kMinutes();
  if (seconds == 1)
    return "1 " + kSecond();
  return Format(static_cast<double>(seconds), "0") + " " + kSeconds();
}

std::string UpdateWindow::TimeRemaining(int64_t seconds, int64_t bytesPerSecond) {
  const std::string t =
      Localization::ReplacePlaceholder(kTimeRemaining(), "<time>", TimeText(seconds));
  return Localization::ReplacePlaceholder(t, "<speed>", formatBytes(bytesPerSecond));
}

std::string UpdateWindow::DownloadStatus(int64_t received, int64_t total,
                                         const std::string& timeMessage) {
  std::string s = Localization::ReplacePlaceholder(kOnlineStatusDownloadingUpdate(), "<x>",
                                                   formatBytes(received));
  // A total of zero or less counts as unknown and shows as a question mark.
  s = Localization::ReplacePlaceholder(s, "<y>", total > 0 ? formatBytes(total) : "?");
  return Localization::ReplacePlaceholder(s, "<time>", timeMessage);
}

// ---- Buttons

void UpdateWindow::InstallButton_Action() {
  // One button whose meaning follows the state. State 4 ignores it, so a press cannot close the
  // window while the update is being unpacked and put in place.
  switch (currentState) {
  case 1:
  case 2:
    startDownload();
    break;
  case 4:
    break;
  case 7:
    // An address that fails IsSecure is not opened, but the window closes all the same.
    if (UpdateAddresses::IsSecure(DownloadURL))
      ShowURL(DownloadURL);
    Close();
    break;
  default: // 0 checking, 3 downloading, 5 no update, 6 error
    Close();
    break;
  }
}

void UpdateWindow::CancelButton_Action() {
  Close();
}

void UpdateWindow::ShowDetails_Action() {
  ChangeInterface(2);
}

// ---- The download

void UpdateWindow::startDownload() {
  // Refused before any change of state, so the window keeps showing its offer.
  if (!Installation.IsUserInstall()) {
    MessageDialog d;
    d.Message = texted(kSystemInstall());
    d.ShowModalWithin(this);
    return;
  }
  ChangeInterface(3);
  const std::string archiveName = UpdateAddresses::FileName(DownloadURL);
  // Only a ZIP archive over https can give a candidate; nothing else is fetched.
  if (!TextEquals(DownloadFormat, "ZIP") || archiveName.empty() ||
      !UpdateAddresses::IsSecure(DownloadURL)) {
    ShowError(kNotAZipOverHttps);
    return;
  }
  // Nothing is downloaded that could not be checked.
  if (std::string why; !UpdateSignature::Available(&why)) {
    ShowError(kNoSignatureCheck + why + ".");
    return;
  }
  // mkdtemp replaces the six X's in place and creates the folder for this user alone; pattern then
  // holds the real path.
  std::string pattern = SpecialFolder::Temporary()->NativePath() + "/update-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    ShowError("No folder for the download can be made: " + FileAccess::DescribeError(errno) + ".");
    return;
  }
  downloadFolder_ = pattern;
  downloadFile_ = downloadFolder_ + "/" + archiveName;
  lastTimeMessage = kDefaultTimeMessage();
  setProgressMaximum(100);
  // The signature comes first: a refused one downloads no archive.
  transfer_ = Transfer::Signature;
  downloader.MaxPageBytes = 1 << 16;
  downloader.Get(DownloadURL + ".minisig");
}

// The order of the tests matters: the signature and its claim must parse, then SigningKey must
// vouch for the claim, and only after that are the claimed file name and build believed. The
// archive is requested once all of them pass.
void UpdateWindow::signatureReceived(int status, const std::string& body) {
  if (currentState != 3)
    return;
  std::optional<UpdateSignature::Signature> s;
  if (std::string why; !UpdateSignature::Available(&why)) {
    ShowError(kNoSignatureCheck + why + ".");
    endStaging();
    return;
  }
  if (status == 200)
    s = UpdateSignature::ParseSignature(body);
  const auto claim = s ? UpdateSignature::ParseTrustedComment(s->trustedComment) : std::nullopt;
  // Without a host the running build counts as 0. An equal build is refused too: with 120 running,
  // 121 passes and 120 does not.
  const int64_t running = Host() ? Host()->NonReleaseVersion() : 0;
  const char* refusal =
      !s || !claim                                                            ? kNoSignature
      : !SigningKey || !UpdateSignature::TrustedCommentValid(*s, *SigningKey) ? kNotMakersSignature
      : claim->file != UpdateAddresses::FileName(DownloadURL) ? kSignedForAnotherFile
      : claim->build <= running                               ? kNotNewer
                                                              : nullptr;
  if (refusal) {
    ShowError(refusal);
    endStaging();
    return;
  }
  // Kept for the worker, which checks the archive's bytes against it.
  signature_ = s;
  transfer_ = Transfer::Archive;
  downloader.Get(DownloadURL, downloadFile_);
}

void UpdateWindow::downloader_ReceiveProgress(int64_t received, int64_t total) {
  if (currentState == 0) {
    setText(restartMessage, kOnlineStatusDownloadingInfo());
    return;
  }
  // The signature's few bytes say nothing of the archive's speed.
  if (currentState != 3 || transfer_ == Transfer::Signature)
    return;
  // Time is counted in sixtieths of a second, so the 60 below is one second between estimates.
  const double now = Ticks ? Ticks() : System::Microseconds() * 60.0 / 1e6;
  if (lastTimeCheck == 0)
    lastTimeCheck = now;
  if (now - lastTimeCheck > 60) {
    const double elapsed = (now - lastTimeCheck) / 60.0;
    // The speed covers only the time since the last estimate. If the first 3,000,000 bytes took
    // 120 ticks, elapsed is 2 and speed 1,500,000; of a 9,000,000 total, 4 seconds remain.
    const int64_t speed = SafeInt64((received - lastamountdownloaded) / elapsed);
    if (speed > 0 && total > 0) {
      lastTimeMessage = TimeRemaining((total - received) / speed, speed);
      stalled_ = false;
    } else {
      lastTimeMessage = kDefaultTimeMessage();
      // With no gain or no known total there is nothing to estimate, and the bar stays
      // indeterminate until a later estimate succeeds.
      stalled_ = true;
    }
    lastTimeCheck = now;
    lastamountdownloaded = received;
  }
  const std::string status = DownloadStatus(received, total, lastTimeMessage);
  setText(restartMessage, status);
  if (total > 0 && !stalled_) {
    setProgressMaximum(100);
    // Divided as doubles: 2,500,000 of 5,000,000 gives 50, where integer division would give 0.
    myProgress.setValue(SafeInt(static_cast<double>(received) / static_cast<double>(total) * 100));
  } else {
    setProgressMaximum(-1);
  }
}

void UpdateWindow::downloader_DownloadComplete(const std::string&, int status,
                                               const HTTPSocket::Headers&, const std::string&) {
  transfer_ = Transfer::None;
  if (currentState != 3)
    return;
  ChangeInterface(4);
  UpdateNow();
  if (status != 200) {
    ShowError(texted("The download failed: <companyName>'s server answered with an error (HTTP ") +
              std::to_string(status) + ").");
    // Must precede endStaging, which deletes the download folder with the archive still in it.
    trashDownload();
    endStaging();
    return;
  }
  if (!signature_ || !SigningKey) {
    failUnpacking(kNoSignature);
    return;
  }
  staging_ = Installation.MakeStagingFolder();
  if (staging_.empty()) {
    failUnpacking("no folder to unpack it into can be made");
    return;
  }
  // The job holds copies, so the worker reads none of the window's members while it runs.
  UpdateJob job;
  job.archive = downloadFile_;
  job.signature = *signature_;
  job.key = *SigningKey;
  job.folder = staging_;
  job.limits = ArchiveLimits;
  worker_ = std::make_unique<UpdateWorker>(std::move(job));
  connect(worker_.get(), &UpdateWorker::Finished, this, &UpdateWindow::worker_Finished);
  worker_->start();
}

void UpdateWindow::worker_Finished(bool verified, bool unpacked, const QString& error) {
  // Finished arrives queued with its own copy of error, so the text outlives the worker destroyed
  // here. The destructor waits for run() to return.
  worker_.reset();
  if (!verified || !unpacked)
    System::DebugLog("Update refused: " + error.toStdString());
  std::string why;
  // Asked again so that a signature check that cannot run is not reported as an archive that fails
  // it.
  if (!verified && !UpdateSignature::Available(&why)) {
    ShowError(kNoSignatureCheck + why + ".");
    trashDownload();
    endStaging();
    return;
  }
  if (!verified) {
    ShowError(kDoesNotMatchSignature);
    trashDownload();
    endStaging();
    return;
  }
  if (!unpacked) {
    failUnpacking("the archive was refused (" + error.toStdString() + ")");
    return;
  }
  // The name is joined to staging_ below, so it has to be a plain one that cannot lead out of that
  // folder.
  if (!FolderItem::IsPlainName(DownloadExecutable)) {
    failUnpacking("the feed names no plain program folder to install");
    return;
  }
  const std::string candidate = staging_ + "/" + DownloadExecutable;
  struct stat st {};
  // lstat does not follow links, so a symbolic link to a folder fails S_ISDIR and is refused.
  if (lstat(candidate.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    failUnpacking("the archive holds no folder \"" + DownloadExecutable + "\"");
    return;
  }
  trashDownload();
  PerformFileUpdate(candidate);
}

void UpdateWindow::failUnpacking(const std::string& why) {
  // Archive entry names are the archive's: shown cut, as plain text.
  QString reason = QString::fromStdString(why);
  if (reason.size() > 300)
    reason = reason.left(300) + QChar(0x2026);
  ShowError(kFailedToExpandBecause + reason.toStdString() + ".");
  trashDownload();
  endStaging();
}

// Clearing the path makes a second call do nothing.
void UpdateWindow::trashDownload() {
  if (!downloadFile_.empty() && std::filesystem::exists(downloadFile_))
    UpdateInstallation::MoveToTrash(downloadFile_, UpdateAddresses::FileName(DownloadURL),
                                    downloadFile_, Date());
  downloadFile_.clear();
}

// Also runs before a staging folder exists, as after a refused signature. Both paths are cleared,
// so a repeated call has nothing left to delete, and ec keeps a failing remove_all from throwing.
void UpdateWindow::endStaging() {
  UpdateInstallation::RemoveStagingFolder(staging_);
  staging_.clear();
  if (!downloadFolder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(downloadFolder_, ec);
    downloadFolder_.clear();
  }
}

// ---- The replacement

void UpdateWindow::PerformFileUpdate(const std::string& candidate) {
  const Date now;
  if (candidate.empty()) {
    MsgBox("no update file");
    endStaging();
    return;
  }
  // Up to the swap the install is untouched, so a failed check only has to drop the staging
  // folder.
  if (!std::filesystem::exists(candidate) || !Installation.HasExecutable(candidate)) {
    MsgBox("update file doesn't exist");
    endStaging();
    return;
  }
  if (access(candidate.c_str(), R_OK | X_OK) != 0) {
    MsgBox("Unable to read the update file");
    endStaging();
    return;
  }
  if (!Installation.IsUserInstall()) {
    MessageDialog d;
    d.Message = texted(kSystemInstall());
    d.ShowModalWithin(this);
    endStaging();
    return;
  }

  setText(restartMessage, kInstallingMovingOldToTrash());
  myProgress.setValue(1);
  UpdateNow();
  // On success the install holds the new tree and candidate names the old one, which is why the
  // same call with the same path can undo it.
  const int swapped = Installation.Swap(candidate);
  if (swapped != 0) {
    MsgBox("Unable to move the new file to the old location because " + std::to_string(swapped));
    endStaging();
    return;
  }

  setText(restartMessage, kInstallingMovingUpdate());
  myProgress.setValue(2);
  UpdateNow();
  if (!Installation.LaunchInstalled()) {
    // The old tree goes back in place; the new one is dropped.
    const int back = Installation.Swap(candidate);
    if (back != 0) {
      MsgBox("Unable to start the updated " + ApplicationName +
             " or to put the running version back because " + std::to_string(back) +
             "; the running version is in \"" + candidate + "\".");
      staging_.clear(); // it holds the old tree: keep it
      endStaging();
      return;
    }
    MsgBox("Unable to start the updated " + ApplicationName +
           "; the running version stays in place.");
    // After the swap back, candidate is the new tree again and is deleted with the staging folder.
    endStaging();
    return;
  }

  setText(restartMessage, kInstallingCleaningUp());
  myProgress.setValue(3);
  UpdateNow();
  // The old tree is given up only after the new version has launched, because until then it is the
  // way back.
  const int trashed = Installation.MoveOldToTrash(candidate, now);
  if (trashed != 0) {
    MsgBox("Unable to move the old file to the trash because " + std::to_string(trashed));
    staging_.clear(); // the old tree stays beside the install
  }
  endStaging();
  if (Host())
    Host()->QuitOfferingToSave();
}
