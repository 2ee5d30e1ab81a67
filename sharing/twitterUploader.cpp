#include "sharing/twitterUploader.h"

#include <QString>

#include "app/ServiceSettings.h"
#include "platform/framework/Text.h"
#include "sharing/ServiceHosts.h"
#include "sharing/secureSitePasswords.h"

namespace {

// The first n characters (not bytes) of a UTF-8 text.
std::string firstCharacters(const std::string& text, int n) {
  return QString::fromStdString(text).left(n).toStdString();
}

size_t findNoCase(const std::string& text, const std::string& what, size_t from) {
  const int at = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))
                     .indexOf(QLatin1String(what.data(), static_cast<qsizetype>(what.size())),
                              static_cast<qsizetype>(from), Qt::CaseInsensitive);
  return at < 0 ? std::string::npos : static_cast<size_t>(at);
}

} // namespace

twitterUploader::twitterUploader() {
  BuildLogin(
      login, "Log-in to twitter", [this] { HTMLViewer1_documentComplete(); },
      [this] { handleWebPageResponse_Action(); });
  BindOAuthClient(myAuthSocket, login, [this] { myAuthSocket_receivedRequestToken(); });

  authenticateTimer.setSingleShot(true);
  authenticateTimer.setInterval(1);
  connect(&authenticateTimer, &QTimer::timeout, this, &twitterUploader::authenticateTimer_Action);
}

void twitterUploader::Event_AuthenticationBegin() {
  authenticateTimer.start();
}

void twitterUploader::authenticateTimer_Action() {
  myAuthSocket.consumerKey = AppID();
  myAuthSocket.consumerSecret = applicationSecretCode();
  myAuthSocket.callBackURL = "oob";
  myAuthSocket.setSecureInformation(
      secureSitePasswords::loadSaved(myAuthSocket.keyChainID, "happyFeet"));
  if (!myAuthSocket.hasAccessToken()) {
    RequestTokenGet();
    return;
  }
  const std::string api = HostOrError(ServiceSettings::kTwitterAPIHost);
  if (api.empty())
    return;
  auto check = std::make_shared<CURL>();
  check->Method = "GET";
  check->URL = api + "/1/account/verify_credentials.json";
  check->addData("skip_status", "true");
  myAuthSocket.signCURLObject(*check, 1, 0);
  check->ASynchronous = true;
  Send(check, [this, check] {
    if (check->resultType == CURL::kJSON) {
      const std::optional<QJsonObject> reply = check->JSONResult();
      if (!reply)
        return HandleMessage("Twitter answered the log-in check with a reply that cannot be read.",
                             kmessageTypeError());
      if (reply->contains("id"))
        return completedAuthentication();
      return authenticationFailed(reply->contains("error")
                                      ? reply->value("error").toVariant().toString().toStdString()
                                      : "");
    }
    authenticationFailed(check->result);
  });
}

void twitterUploader::Event_getRequestToken() {
  const std::string api = HostOrError(ServiceSettings::kTwitterAPIHost);
  if (!api.empty())
    myAuthSocket.getRequestToken(api + "/oauth/request_token", "POST");
}

void twitterUploader::myAuthSocket_receivedRequestToken() {
  std::string error;
  const std::string api = ServiceHosts::Host(ServiceSettings::kTwitterAPIHost, error);
  Show();
  login.HTMLViewer1->LoadURL(api + "/oauth/authorize?oauth_token=" + myAuthSocket.token);
}

void twitterUploader::HTMLViewer1_documentComplete() {
  const std::string bytes = login.HTMLViewer1->MainFrameData();
  if (bytes.empty())
    return;
  // Only a page of the service itself may hand over a PIN.
  if (!ServiceHosts::OnHost(login.HTMLViewer1->MainFrameURL(), ServiceSettings::kTwitterAPIHost))
    return;
  webpageResponse = bytes;
  hasWebpageResponse = true;
  login.handleWebPageResponse.start();
}

void twitterUploader::handleWebPageResponse_Action() {
  if (!hasWebpageResponse)
    return;
  const std::string& text = webpageResponse;
  const size_t marker = findNoCase(text, "<div id=\"oauth_pin\">", 0);
  if (marker == std::string::npos)
    return;
  Hide();
  const size_t code = findNoCase(text, "<code>", marker);
  if (code == std::string::npos)
    return;
  const size_t end = findNoCase(text, "</code>", code);
  // Without "</code>" the PIN runs to the end of the page.
  const size_t start = code + 6;
  myAuthSocket.verifier =
      text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  std::string error;
  const std::string api = ServiceHosts::Host(ServiceSettings::kTwitterAPIHost, error);
  myAuthSocket.getAccessToken(api + "/oauth/access_token", "POST");
}

void twitterUploader::Event_startPhotoUpload() {
  postPhotoThread_Run();
}

void twitterUploader::postPhotoThread_Run() {
  const std::string upload = HostOrError(ServiceSettings::kTwitterUploadHost);
  std::string error;
  const std::string site = ServiceHosts::Host(ServiceSettings::kTwitterWebSite, error);
  if (upload.empty())
    return;
  auto post = std::make_shared<CURL>();
  post->Method = "POST";
  post->URL = upload + "/1/statuses/update_with_media.json";
  post->addFile("media[]", photoFile);
  post->addFormData("status", firstCharacters(photoDescription, 140));
  myAuthSocket.signCURLObject(*post, 1, 0);
  post->ASynchronous = true;
  Send(post, [this, post, site] {
    if (post->resultType == CURL::kJSON) {
      const std::optional<QJsonObject> reply = post->JSONResult();
      if (!reply)
        return HandleMessage("Twitter answered the post with a reply that cannot be read.",
                             kmessageTypeError());
      if (reply->contains("id_str"))
        return uploadCompleted(site);
      return HandleMessage(reply->contains("error")
                               ? reply->value("error").toVariant().toString().toStdString()
                               : post->result,
                           kmessageTypeError());
    }
    if (!post->result.empty()) {
      login.HTMLViewer1->LoadPage(post->result);
      Show();
      return;
    }
    authenticationFailed("");
  });
}
