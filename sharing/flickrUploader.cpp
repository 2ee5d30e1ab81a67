#include "sharing/flickrUploader.h"

#include <QString>

#include "app/ServiceSettings.h"
#include "platform/framework/URLComponent.h"
#include "sharing/ServiceHosts.h"
#include "sharing/secureSitePasswords.h"

namespace {

std::string text(const QJsonValue& v) {
  return v.toVariant().toString().toStdString();
}

} // namespace

flickrUploader::flickrUploader() {
  BuildLogin(
      login, "Log-in to flickr", [this] { KeepPageAddress(login); },
      [this] { handleWebPageResponse_Action(); });
  BindOAuthClient(myAuthSocket, login, [this] {
    std::string error;
    const std::string web = ServiceHosts::Host(ServiceSettings::kFlickrWebSite, error);
    Show();
    login.HTMLViewer1->LoadURL(web + "/services/oauth/authorize?oauth_token=" + myAuthSocket.token);
  });
}

void flickrUploader::Event_AuthenticationBegin() {
  authenticate_Run();
}

void flickrUploader::authenticate_Run() {
  const std::string web = HostOrError(ServiceSettings::kFlickrWebSite);
  if (web.empty())
    return;
  myAuthSocket.consumerKey = AppID();
  myAuthSocket.consumerSecret = applicationSecretCode();
  myAuthSocket.callBackURL = web;
  myAuthSocket.setSecureInformation(
      secureSitePasswords::loadSaved(myAuthSocket.keyChainID, "smellyFeet"));
  if (!myAuthSocket.hasAccessToken()) {
    RequestTokenGet();
    return;
  }
  const std::string api = HostOrError(ServiceSettings::kFlickrAPIHost);
  if (api.empty())
    return;
  auto check = std::make_shared<CURL>();
  check->Method = "GET";
  check->URL = api + "/services/rest";
  check->addData("nojsoncallback", "1");
  check->addData("format", "json");
  check->addData("method", "flickr.test.login");
  check->addData("api_key", AppID());
  myAuthSocket.signCURLObject(*check, 1, 0);
  check->ASynchronous = true;
  Send(check, [this, check] {
    switch (check->resultType) {
    case CURL::kJSON: {
      const std::optional<QJsonObject> reply = check->JSONResult();
      if (!reply)
        return HandleMessage("Flickr answered the log-in check with a reply that cannot be read.",
                             kmessageTypeError());
      const std::string stat = reply->contains("stat") ? text(reply->value("stat")) : "false";
      if (stat == "ok")
        return completedAuthentication();
      const std::string code = reply->contains("code") ? text(reply->value("code")) : "-1";
      return authenticationFailed(code + ", \"" + text(reply->value("message")) + "\"");
    }
    case CURL::kXML: {
      const std::optional<XmlElement> root = check->XMLResult();
      const std::string msg = root && !root->children.empty()
                                  ? root->children.front().Attribute("msg")
                                  : "Flickr's reply cannot be read";
      HandleMessage(msg + " while checking authentication", kmessageTypeError());
      return RequestTokenGet();
    }
    case CURL::kOAuth: {
      const FormFields reply = check->oAuthResult();
      auto problem = reply.find("oauth_problem");
      if (problem == reply.end())
        return;
      HandleMessage("oAuthError: " + problem->second + " while checking authentication",
                    kmessageTypeError());
      return RequestTokenGet();
    }
    default:
      if (!check->result.empty())
        return ShowPage(login, check->result);
      authenticationFailed("");
    }
  });
}

void flickrUploader::Event_getRequestToken() {
  const std::string web = HostOrError(ServiceSettings::kFlickrWebSite);
  if (!web.empty())
    myAuthSocket.getRequestToken(web + "/services/oauth/request_token", "GET");
}

void flickrUploader::handleWebPageResponse_Action() {
  if (!hasWebpageResponse || webpageResponse.empty())
    return;
  // Only an address on the service's own host may hand over a verifier.
  if (!ServiceHosts::OnHost(webpageResponse, ServiceSettings::kFlickrWebSite))
    return;
  const FormFields pairs = processoAuthResponse(webpageResponse);
  auto found = pairs.find("oauth_verifier");
  if (found == pairs.end())
    return;
  login.HTMLViewer1->LoadPage("");
  login.HTMLViewer1->hide();
  myAuthSocket.verifier = found->second;
  std::string error;
  const std::string web = ServiceHosts::Host(ServiceSettings::kFlickrWebSite, error);
  myAuthSocket.getAccessToken(web + "/services/oauth/access_token", "GET");
}

void flickrUploader::Event_startPhotoUpload() {
  postPhotoThread_Run();
}

void flickrUploader::postPhotoThread_Run() {
  const std::string upload = HostOrError(ServiceSettings::kFlickrUploadHost);
  if (upload.empty())
    return;
  auto post = std::make_shared<CURL>();
  post->Method = "POST";
  post->URL = upload + "/services/upload";
  post->addFormData("title", photoCaption);
  post->addFormData("description",
                    QString::fromStdString(photoDescription).left(512).toStdString());
  myAuthSocket.signCURLObject(*post, 0, 1);
  post->addFile("photo", photoFile);
  post->ASynchronous = true;
  Send(post, [this, post] {
    if (!gatewayWindow)
      return;
    if (post->resultType == CURL::kXML) {
      const std::optional<XmlElement> root = post->XMLResult();
      if (!root)
        return HandleMessage("Flickr answered the upload with a reply that cannot be read.",
                             kmessageTypeError());
      if (root->Attribute("stat") == "ok") {
        if (root->children.empty())
          return HandleMessage("Flickr's reply names no photo.", kmessageTypeError());
        std::string error;
        const std::string web = ServiceHosts::Host(ServiceSettings::kFlickrWebSite, error);
        return uploadCompleted(web + "/" +
                               ServiceHosts::Path(ServiceSettings::kFlickrEditPagePath, true) +
                               "?ids=" + EncodeURLComponent(root->children.front().text));
      }
      const std::string msg = root->children.empty() ? "" : root->children.front().Attribute("msg");
      return HandleMessage(msg + " while uploading photo to flickr", kmessageTypeError());
    }
    if (!post->result.empty())
      return ShowPage(login, post->result);
    authenticationFailed("");
  });
}
