#include "sharing/simpleUploader.h"

#include <QTimer>
#include <set>

#include "document/FolderitemExtensions.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/Text.h"
#include "sharing/SecretStore.h"
#include "sharing/ServiceHosts.h"
#include "sharing/secureSitePasswords.h"

namespace {

// Uploaders whose share window has let go while a transfer still ran.
std::set<std::shared_ptr<simpleUploader>>& lingering() {
  static std::set<std::shared_ptr<simpleUploader>> uploaders;
  static const bool registered = (AddSharedWindowRelease([] {
                                    auto ending = std::move(uploaders);
                                    uploaders.clear();
                                  }),
                                  true);
  (void)registered;
  return uploaders;
}

} // namespace

simpleUploader::simpleUploader() = default;

simpleUploader::~simpleUploader() = default;

void simpleUploader::HandleMessage(const std::string& message, const std::string& messageType) {
  if (TextEquals(messageType, kmessageTypeError()) && gatewayWindow)
    gatewayWindow->DisplayError(message);
}

void simpleUploader::uploadPhoto() {
  if (!photoFile) {
    HandleMessage("Unable to upload the photo as no photo file has been specified.",
                  kmessageTypeError());
    return;
  }
  if (!photoFile->Exists()) {
    FolderitemExtensions::Reveal(*photoFile);
    HandleMessage("Unable to upload the photo as the file \"" + photoFile->Name() +
                      "\" doesn't exist.",
                  kmessageTypeError());
    return;
  }
  photoDescription = Trim(photoDescription);
  photoCaption = Trim(photoCaption);
  if (gatewayWindow)
    gatewayWindow->UpdateProgress("logging in...", 1, 3);
  Event_AuthenticationBegin();
}

void simpleUploader::completedAuthentication() {
  Hide();
  if (!gatewayWindow)
    return;
  gatewayWindow->UpdateProgress("Sending Photo...", 2, 3);
  Event_startPhotoUpload();
}

void simpleUploader::uploadCompleted(const std::string& url) {
  postEnded_ = true;
  if (gatewayWindow)
    gatewayWindow->UploadComplete(url);
  Close();
}

void simpleUploader::RequestTokenGet() {
  Event_getRequestToken();
}

FormFields simpleUploader::processoAuthResponse(const std::string& text) {
  return CURL::ParseFormFields(text, false);
}

void simpleUploader::CancelAuthorization() {
  postEnded_ = true;
  if (gatewayWindow)
    gatewayWindow->CloseGateway();
  Close();
}

void simpleUploader::authenticationFailed(const std::string& reason) {
  if (!gatewayWindow)
    return;
  const std::string service = Event_serviceName();
  MessageDialog d;
  if (!reason.empty()) {
    d.Message = Localization::ReplacePlaceholder(
        Localization::ReplacePlaceholder(kreAuthMessage(), "<serviceName>", service), "<appName>",
        "Plumora Duvida");
    d.Explanation = reason;
    d.ActionButton.Caption = kAuthenticate();
    d.CancelButton.Caption = "Cancel";
    d.CancelButton.Visible = true;
    if (d.ShowModal() == &d.ActionButton)
      RequestTokenGet();
    else
      CancelAuthorization();
    return;
  }
  d.Message = "Could not connect to " + service + " to post the photo, please try again later.";
  d.Explanation = "Received no response from " + service + " when trying to login.";
  d.ActionButton.Caption = "OK";
  d.ShowModal();
  CancelAuthorization();
}

void simpleUploader::signInNotRemembered() {
  const std::string reason = SecretStore::Current().LastFailure;
  MessageDialog d;
  d.Message = "Your " + Event_serviceName() + " sign-in cannot be remembered on this computer.";
  d.Explanation = "The keyring did not keep it" + (reason.empty() ? "" : " (" + reason + ")") +
                  ". This photo is posted all the same; the next post asks you to log in again.";
  d.ActionButton.Caption = "OK";
  d.ShowModal();
}

std::string simpleUploader::HostOrError(const char* key) {
  std::string error;
  const std::string host = ServiceHosts::Host(key, error);
  if (host.empty())
    HandleMessage(error, kmessageTypeError());
  return host;
}

void simpleUploader::BuildLogin(LoginControls& login, const std::string& title,
                                std::function<void()> complete, std::function<void()> look) {
  login_ = &login;
  login.Build(
      *this, title, [this] { CancelAuthorization(); }, std::move(look));
  flushableHTMLViewer& v = *login.HTMLViewer1;
  v.documentBegin = [&login](const std::string&) { login.documentBegin(); };
  v.documentProgressChanged = [&login](const std::string&, int32_t percent) {
    login.documentProgressChanged(percent);
  };
  v.documentComplete = [&login, complete = std::move(complete)](const std::string&) {
    login.documentComplete();
    complete();
  };
  v.Error = [this](int32_t, const std::string& message) {
    HandleMessage(message, kmessageTypeError());
  };
  v.canNowCloseWindow = [this] { Close(); };
}

bool simpleUploader::Event_CancelClose(bool appQuitting) {
  // A close that neither the post's end nor the share window asked for (the
  // title bar's close box, File > Close) ends the post as Cancel does: the
  // share window goes too, from the event loop, once this close is over.
  if (!appQuitting && gatewayWindow && !postEnded_) {
    postEnded_ = true;
    QTimer::singleShot(0, this, [this] {
      if (gatewayWindow)
        gatewayWindow->CloseGateway();
    });
  }
  // At a quit no page is left to come back to: a close held back would end
  // the quit with the other windows already gone.
  return !appQuitting && login_ && login_->HTMLViewer1->cancelClose();
}

void simpleUploader::Event_Resized() {
  if (login_)
    login_->Resized(width(), height());
}

void simpleUploader::KeepPageAddress(LoginControls& login) {
  webpageResponse = login.HTMLViewer1->MainFrameURL();
  hasWebpageResponse = true;
  login.handleWebPageResponse.start();
}

void simpleUploader::ShowPage(LoginControls& login, const std::string& html) {
  login.HTMLViewer1->LoadPage(html);
  Show();
}

void simpleUploader::BindOAuthClient(oAuthClass& client, LoginControls& login,
                                     std::function<void()> receivedRequestToken) {
  client.Error = [this](const std::string& message, const FormFields*) {
    HandleMessage(message, kmessageTypeError());
  };
  client.displayHTMLPage = [this, &login](const std::string& html) { ShowPage(login, html); };
  client.receivedRequestToken = std::move(receivedRequestToken);
  client.receivedAccessToken = [this, &client] {
    // A store that refuses it costs the next post a log-in, not this one.
    if (!secureSitePasswords::saveToKeychain(client.keyChainID, client.getSecureInformation()) &&
        gatewayWindow)
      signInNotRemembered();
    completedAuthentication();
  };
}

void simpleUploader::Send(const CURLRef& request, std::function<void()> handler) {
  ++transfers_;
  QPointer<simpleUploader> self(this);
  request->Execute([self, handler = std::move(handler)] {
    if (!self)
      return;
    if (handler)
      handler();
    if (self) {
      --self->transfers_;
      if (self->transfers_ == 0)
        self->transfersEnded();
    }
  });
}

void simpleUploader::transfersEnded() {
  if (!afterTransfers_)
    return;
  auto cleanup = std::move(afterTransfers_);
  afterTransfers_ = nullptr;
  cleanup();
  // Let go later: this may run inside the uploader's own handler.
  QTimer::singleShot(0, [this] {
    auto& all = lingering();
    for (auto it = all.begin(); it != all.end(); ++it)
      if (it->get() == this) {
        all.erase(it);
        break;
      }
  });
}

void simpleUploader::AfterTransfers(std::shared_ptr<simpleUploader> uploader,
                                    std::function<void()> cleanup) {
  if (!uploader || !uploader->TransferRunning()) {
    if (cleanup)
      cleanup();
    return;
  }
  uploader->afterTransfers_ = std::move(cleanup);
  lingering().insert(std::move(uploader));
}
