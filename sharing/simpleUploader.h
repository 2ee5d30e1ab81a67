// The base window of the service uploaders and the contract between the share
// window and a service: it carries the photo file, the texts and the
// service's credentials, checks the file and starts the log-in, relays
// progress, errors and the finished post to the share window, and holds the
// failed log-in dialogs every service shares. Each service supplies its
// log-in, requests and replies through four events. GUI thread only; the
// share window owns the uploader.
#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/IUploaderSettings.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"
#include "sharing/CURL.h"
#include "sharing/ISharingGateway.h"
#include "sharing/LoginControls.h"
#include "sharing/oAuthClass.h"
#include "uikit/windows/ifkWindow.h"

class simpleUploader : public ifkWindow, public IUploaderSettings {
  Q_OBJECT
public:
  simpleUploader();
  ~simpleUploader() override;

  std::string photoDescription;
  std::string photoCaption;
  FolderItemRef photoFile;
  // The share window; cleared by it when it closes, after which nothing is reported.
  ISharingGateway* gatewayWindow = nullptr;

  virtual void uploadPhoto();
  virtual void CancelAuthorization();
  virtual void authenticationFailed(const std::string& reason);

  // Whether a post or check of this uploader is under way.
  bool TransferRunning() const { return transfers_ > 0; }
  // Keeps uploader alive until its transfers have ended, then runs cleanup
  // (the share window's file goes then).
  static void AfterTransfers(std::shared_ptr<simpleUploader> uploader,
                             std::function<void()> cleanup);

  // The service's application credentials (settings handed in by the
  // application; never shown, logged or written anywhere).
  std::string AppID() const { return mAppID; }
  void AppID(const std::string& id) override { mAppID = id; }
  std::string applicationSecretCode() const { return mapplicationSecretCode; }
  void applicationSecretCode(const std::string& secret) override {
    mapplicationSecretCode = secret;
  }
  void keyChainID(const std::string&) override {}

  PD_LOCALIZED(kmessageTypeError, "simpleUploader.kmessageTypeError", "Error");
  PD_LOCALIZED(ksuccessShareMessage, "simpleUploader.ksuccessShareMessage",
               "The photo \"<photoName>\" was successfully shared on <serviceName>, would you "
               "like to see it?");
  PD_LOCALIZED(ksuccessShareExplaination, "simpleUploader.ksuccessShareExplaination",
               "By clicking \"OK\" the default web browser will open, showing the uploaded photo.");
  PD_LOCALIZED(kreAuthMessage, "simpleUploader.kreAuthMessage",
               "<serviceName> requires you to re-authenticate \"<appName>\" before you can post "
               "this photo. Click \"Authenticate\" to begin.");
  PD_LOCALIZED(kreAuthExplain, "simpleUploader.kreAuthExplain",
               "<serviceName> said \"<errorMessage>\"");
  PD_LOCALIZED(kAuthenticate, "simpleUploader.kAuthenticate", "Authenticate");

protected:
  virtual void HandleMessage(const std::string& message, const std::string& messageType);
  virtual void completedAuthentication();
  virtual void uploadCompleted(const std::string& url);
  virtual void RequestTokenGet();
  virtual FormFields processoAuthResponse(const std::string& text);

  // The events the services implement.
  virtual void Event_AuthenticationBegin() {}
  virtual std::string Event_serviceName() { return ""; }
  virtual void Event_getRequestToken() {}
  virtual void Event_startPhotoUpload() {}

  // Runs request; handler runs when its reply is in, unless this window is gone.
  void Send(const CURLRef& request, std::function<void()> handler);

  // Reports the error unless the setting's host is refused; answers the host.
  std::string HostOrError(const char* key);
  // Tells the user that the keyring refused the new log-in.
  void signInNotRemembered();

  // The log-in window every service shows: its controls in this window, the
  // viewer's errors to the share window, Cancel and a held-back close.
  // complete runs after each completed page; look when the page timer fires.
  void BuildLogin(LoginControls& login, const std::string& title, std::function<void()> complete,
                  std::function<void()> look);
  // complete for the services that read the page's address.
  void KeepPageAddress(LoginControls& login);
  // Shows a reply page (no data) in the log-in window.
  void ShowPage(LoginControls& login, const std::string& html);
  // The OAuth client's events as every OAuth service handles them; the
  // request token's is the service's own.
  void BindOAuthClient(oAuthClass& client, LoginControls& login,
                       std::function<void()> receivedRequestToken);

  // Closing waits for a page still loading in the log-in view, but for a quit.
  bool Event_CancelClose(bool appQuitting) override;
  void Event_Resized() override;

  // What the log-in page handed back: its bytes (Twitter) or its address.
  std::string webpageResponse;
  bool hasWebpageResponse = false;

private:
  void transfersEnded();
  std::string mAppID;
  std::string mapplicationSecretCode;
  int transfers_ = 0;
  // The post has ended (posted, or its close has ended it): a later close
  // leaves the share window alone.
  bool postEnded_ = false;
  LoginControls* login_ = nullptr;
  std::function<void()> afterTransfers_;
};
