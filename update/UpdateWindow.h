// The update window, one per check: fetches the maker's update feed, shows
// what it offers in eight interface states (0 checking, 1 update available,
// 2 details, 3 downloading, 4 installing, 5 no update, 6 error, 7 paid
// update), downloads a signed update over https, checks and unpacks it on a
// worker and puts it in place of a user's own install. Every address it uses
// is https; others are neither fetched nor opened. Its sources split by
// concern: the feed (this file's .cpp), the states (_Interface) and the
// download and installation (_Download). GUI thread only; control
// rectangles are pixels from the window's top-left corner.
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/framework/Canvas.h"
#include "platform/framework/ControlLocks.h"
#include "platform/framework/HTTPSocket.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Window.h"
#include "update/IUpdateHost.h"
#include "update/UpdateArchive.h"
#include "update/UpdateInstallation.h"
#include "update/UpdateNotesView.h"
#include "update/UpdateSignature.h"

class MenuItem;
class UpdateWorker;

class UpdateWindow : public Window {
  Q_OBJECT
public:
  explicit UpdateWindow(QWidget* parent = nullptr);
  ~UpdateWindow() override;

  // The application shell's services; set once at start-up.
  static void SetHost(IUpdateHost* host);
  static IUpdateHost* Host();

  // Set by the creator before CheckForUpdate.
  std::string ApplicationName;
  std::string UpdateFileURL;
  std::string LicenseFileURL;
  std::string CompanyName;

  // Starts the check: 1 silent (the window shows itself only for an
  // update), 0 from the menu (shown at once).
  void CheckForUpdate(int32_t silent);

  // True once any window's feed offered an update; never set back.
  static bool UpdateAvailable();
  static void UpdateAvailable(bool available);

  int32_t CurrentState() const { return currentState; }
  // "1,023 b", "1 KB", "1.00 MB", "-2 KB".
  static std::string formatBytes(int64_t n);
  // The remaining-time words for whole seconds: "1.5 Minutes", "1 Second", "60 Seconds".
  static std::string TimeText(int64_t seconds);
  // "Time: <time> at <speed>" for the remaining seconds and the bytes per second.
  static std::string TimeRemaining(int64_t seconds, int64_t bytesPerSecond);
  // The download's status line: "Received <x> of <y>, <time>"; "?" for an unknown total.
  static std::string DownloadStatus(int64_t received, int64_t total,
                                    const std::string& timeMessage);

  // The controls, in creation order (later ones lie above earlier ones).
  Canvas appIcon;
  QLabel Message;
  QLabel restartMessage;
  QLabel LicenseMessage;
  QPushButton InstallButton;
  QPushButton CancelButton;
  QPushButton ShowDetails;
  HTTPSocket downloader;
  UpdateNotesView HTMLViewer1;
  QProgressBar myProgress;
  QLabel InstallingMessage;

  // What tests replace: the install, the key updates are checked with, the
  // archive limits, the measure of the main button's caption, and the clock
  // of the download's time estimate (ticks, 1/60 s).
  UpdateInstallation Installation;
  std::optional<UpdateSignature::PublicKey> SigningKey;
  UpdateArchive::Limits ArchiveLimits;
  std::function<double(const std::string& caption)> MeasureCaption;
  std::function<double()> Ticks;

  static PD_LOCALIZED(kMessageChecking, "UpdateWindow.kMessageChecking",
                      "<applicationName> is checking online to see if there is a newer version of "
                      "<applicationName> available for your computer.");
  static PD_LOCALIZED(kOnlineStatusConnecting, "UpdateWindow.kOnlineStatusConnecting",
                      "Connecting to <companyName>...");
  static PD_LOCALIZED(kOnlineStatusConnected, "UpdateWindow.kOnlineStatusConnected",
                      "Connected to <companyName>, checking for update...");
  static PD_LOCALIZED(kOnlineStatusDownloadingInfo, "UpdateWindow.kOnlineStatusDownloadingInfo",
                      "Obtaining Update Information...");
  static PD_LOCALIZED(kCancelChecking, "UpdateWindow.kCancelChecking", "Cancel");
  static PD_LOCALIZED(
      kDefaultMessage, "UpdateWindow.kDefaultMessage",
      "A software update is available for <applicationName>. Do you want to download "
      "and install it?");
  static PD_LOCALIZED(kRestartMessage, "UpdateWindow.kRestartMessage",
                      "The update will automatically restart <applicationName>.");
  static PD_LOCALIZED(kLicenseMessage, "UpdateWindow.kLicenseMessage", "\r<licensePath>");
  static PD_LOCALIZED(kDownloadAndInstall, "UpdateWindow.kDownloadAndInstall",
                      "Download && Install");
  static PD_LOCALIZED(kCancel, "UpdateWindow.kCancel", "Not Now");
  static PD_LOCALIZED(kShowDetails, "UpdateWindow.kShowDetails", "Show Details");
  static PD_LOCALIZED(kMessageDetailsUpdate, "UpdateWindow.kMessageDetailsUpdate",
                      "A new version of <applicationName> is available.");
  static PD_LOCALIZED(kInstallMessageDefault, "UpdateWindow.kInstallMessageDefault",
                      "Installing this software may take some time. If you're not ready to install "
                      "now, you can choose \"Check For Update\" from the <applicationName> menu.");
  static PD_LOCALIZED(kInstallMessagePaidUpdate, "UpdateWindow.kInstallMessagePaidUpdate",
                      "This new version of <applicationName> is available from <companyName>'s "
                      "website, click \"More Information\" for more details on this new version.");
  static PD_LOCALIZED(kMoreInformation, "UpdateWindow.kMoreInformation", "More Information");
  static PD_LOCALIZED(kMessageNoUpdate, "UpdateWindow.kMessageNoUpdate",
                      "<applicationName> could not find an update for your computer at this time. "
                      "Please try again another time.");
  static PD_LOCALIZED(
      kRestartNoUpdate, "UpdateWindow.kRestartNoUpdate",
      "Automatic checking for updates can be customized in the \"Preferences\", under "
      "the <applicationName> menu.");
  static PD_LOCALIZED(kMessageError, "UpdateWindow.kMessageError",
                      "There was an error while checking for an update. Please try again later.");
  static PD_LOCALIZED(kClose, "UpdateWindow.kClose", "Close");
  static PD_LOCALIZED(kMessageDownloading, "UpdateWindow.kMessageDownloading",
                      "<applicationName> is downloading an update from <companyName> to your "
                      "computer, this may take some time.");
  static PD_LOCALIZED(kMessageInstallingUpdate, "UpdateWindow.kMessageInstallingUpdate",
                      "Installing <applicationName> update, this may take some time.");
  static PD_LOCALIZED(kInstallingDecompressing, "UpdateWindow.kInstallingDecompressing",
                      "Stage 1 of 4, Decompressing Update...");
  static PD_LOCALIZED(kOnlineStatusDownloadingUpdate, "UpdateWindow.kOnlineStatusDownloadingUpdate",
                      "Received <x> of <y>, <time>");
  static PD_LOCALIZED(kDefaultTimeMessage, "UpdateWindow.kDefaultTimeMessage",
                      "Calculating time remaining...");
  static PD_LOCALIZED(kMinute, "UpdateWindow.kMinute", "Minute");
  static PD_LOCALIZED(kMinutes, "UpdateWindow.kMinutes", "Minutes");
  static PD_LOCALIZED(kSecond, "UpdateWindow.kSecond", "Second");
  static PD_LOCALIZED(kSeconds, "UpdateWindow.kSeconds", "Seconds");
  static PD_LOCALIZED(kInstallingMovingOldToTrash, "UpdateWindow.kInstallingMovingOldToTrash",
                      "Isolating files that need updating...");
  static PD_LOCALIZED(kInstallingMovingUpdate, "UpdateWindow.kInstallingMovingUpdate",
                      "Installing updated files...");
  static PD_LOCALIZED(kInstallingCleaningUp, "UpdateWindow.kInstallingCleaningUp",
                      "Cleaning up... ");
  static PD_LOCALIZED(kTimeRemaining, "UpdateWindow.kTimeRemaining", "Time: <time> at <speed>");
  static PD_LOCALIZED(kSystemInstall, "UpdateWindow.kSystemInstall",
                      "<applicationName> is installed for all users of this computer; update it "
                      "through the system's package manager.");

  // Not localised, as the installation's other message boxes.
  static constexpr const char* kFailedToExpandBecause = "Failed to expand the compressed file: ";
  static constexpr const char* kUnprocessableFeed = "Unable to process the XML response.";
  // What the error state's status line says happened.
  static constexpr const char* kFeedNotSecure =
      "The update feed's address must be an https address.";
  static constexpr const char* kNoSignature = "The download has no valid signature.";
  // Followed by the loader's reason and a point.
  static constexpr const char* kNoSignatureCheck =
      "No update can be installed: its signature cannot be checked because ";
  static constexpr const char* kNotMakersSignature = "The download's signature is not the maker's.";
  static constexpr const char* kDoesNotMatchSignature =
      "The download does not match the maker's signature (it is damaged or was altered).";
  static constexpr const char* kSignedForAnotherFile =
      "The download's signature is for another file.";
  static constexpr const char* kNotNewer = "The download is not newer than the version running.";
  static constexpr const char* kNotAZipOverHttps =
      "The update is not offered as a ZIP archive over https.";

protected:
  // The interface states (_Interface.cpp).
  void ChangeInterface(int32_t state);
  // The error state, its status line saying why (plain text, wrapped).
  void ShowError(const std::string& reason);
  // Makes label as high as its text needs, at least least, its bottom at
  // most at bottom (window coordinates).
  void fitHeight(QLabel& label, int least, int bottom);

  void Event_Open() override;
  void Event_Paint(::Graphics& g) override;
  void Event_Resized() override;
  void Event_Close() override;

private:
  // What the socket is fetching.
  enum class Transfer { None, Feed, Signature, Archive };

  // Control set-up.
  void createControls();
  void AddMenuHandlers();
  bool _FileClose_Action(MenuItem& item);
  void appIcon_Paint(::Graphics& g);

  // The feed (this file).
  void downloader_Connected();
  void downloader_Error(int code);
  void downloader_PageReceived(const std::string& url, int status,
                               const HTTPSocket::Headers& headers, const std::string& body);
  void evaluateFeed(int status, const std::string& body);
  void loadNotes();
  // Closes a silent check's window that was never shown.
  void closeIfHiddenSilent();

  // The states (_Interface.cpp).
  void sizeWindow(int width, int height);
  void sizeInstallButton();
  std::string texted(const std::string& text) const;
  void setText(QLabel& label, const std::string& text);
  void setCaption(QPushButton& button, const std::string& caption);
  void setProgressMaximum(int maximum);

  // The download and installation (_Download.cpp).
  void InstallButton_Action();
  void CancelButton_Action();
  void ShowDetails_Action();
  void startDownload();
  void signatureReceived(int status, const std::string& body);
  void downloader_ReceiveProgress(int64_t received, int64_t total);
  void downloader_DownloadComplete(const std::string& url, int status,
                                   const HTTPSocket::Headers& headers, const std::string& file);
  void worker_Finished(bool verified, bool unpacked, const QString& error);
  void PerformFileUpdate(const std::string& candidate);
  void failUnpacking(const std::string& why);
  void trashDownload();
  void endStaging();

  int32_t currentState = 0;
  std::string DownloadFormat;
  std::string DownloadExecutable;
  std::string DownloadDMGMountedName;
  std::string DownloadURL;
  int32_t silent = 0;
  double lastTimeCheck = 0; // ticks
  int64_t lastamountdownloaded = 0;
  std::string lastTimeMessage;
  bool stalled_ = false; // the last estimate found no bytes arriving
  PictureRef myIcon;
  std::string Changes;

  ControlLocks locks_;
  Transfer transfer_ = Transfer::None;
  std::optional<UpdateSignature::Signature> signature_;
  std::string downloadFolder_;
  std::string downloadFile_;
  std::string staging_;
  std::unique_ptr<UpdateWorker> worker_;
};
