#include "sharing/facebookUploader.h"

#include <QString>

#include "app/ServiceSettings.h"
#include "platform/framework/URLComponent.h"
#include "sharing/ServiceHosts.h"

namespace {

constexpr const char* kUnreadable = "Unable to process the response from facebook, Not sure if "
                                    "the photo was posted correctly or not.";
// An error status is the service's own refusal: nothing was posted.
constexpr const char* kRefused = "The photo was not posted to facebook.";

} // namespace

facebookUploader::facebookUploader() {
  BuildLogin(
      login, "Log-in to facebook", [this] { KeepPageAddress(login); },
      [this] { handleWebPageResponse_Action(); });
}

void facebookUploader::Event_AuthenticationBegin() {
  const std::string web = HostOrError(ServiceSettings::kFacebookWebSite);
  if (web.empty())
    return;
  login.HTMLViewer1->LoadURL(web + "/dialog/oauth?client_id=" + AppID() + "&redirect_uri=" + web +
                             "/connect/login_success.html&response_type=token&scope=photo_upload,"
                             "publish_stream");
}

void facebookUploader::handleWebPageResponse_Action() {
  if (!hasWebpageResponse || webpageResponse.empty()) {
    Show();
    return;
  }
  std::string error;
  const std::string prefix = ServiceHosts::Host(ServiceSettings::kFacebookWebSite, error) +
                             "/connect/login_success.html#access_token=";
  const QString address = QString::fromStdString(webpageResponse);
  if (!address.startsWith(QString::fromStdString(prefix), Qt::CaseInsensitive)) {
    Show();
    return;
  }
  const std::string rest = webpageResponse.substr(prefix.size());
  authToken = rest.substr(0, rest.find('&'));
  login.HTMLViewer1->flush();
  Hide();
  completedAuthentication();
}

void facebookUploader::Event_startPhotoUpload() {
  postPhotoThread_Run();
}

void facebookUploader::postPhotoThread_Run() {
  const std::string graph = HostOrError(ServiceSettings::kFacebookGraphHost);
  if (graph.empty())
    return;
  auto post = std::make_shared<CURL>();
  post->Method = "POST";
  post->URL = graph + "/" + ServiceHosts::Path(ServiceSettings::kFacebookGraphPhotoPath, false) +
              "?access_token=" + authToken + "&message=" +
              EncodeURLComponent(QString::fromStdString(photoDescription).left(420).toStdString());
  post->addFile("image", photoFile);
  post->ASynchronous = true;
  Send(post, [this, post] {
    if (post->resultType == CURL::kJSON) {
      if (const std::optional<QJsonObject> reply = post->JSONResult()) {
        const std::string id = reply->value("id").toVariant().toString().toStdString();
        if (!id.empty()) {
          std::string error;
          return uploadCompleted(ServiceHosts::Host(ServiceSettings::kFacebookWebSite, error) +
                                 "/photo.php?fbid=" + EncodeURLComponent(id));
        }
        // The service's own error object: a refusal, told with the service's words.
        const QJsonValue message = reply->value("error").toObject().value("message");
        if (message.isString())
          return HandleMessage(std::string(kRefused) + " " + message.toString().toStdString(),
                               kmessageTypeError());
      }
    }
    HandleMessage(std::string(post->Refused() ? kRefused : kUnreadable) + " " +
                      post->Problem("Facebook"),
                  kmessageTypeError());
  });
}
