#include "sharing/ServiceHosts.h"

#include <QUrl>
#include <cstring>

#include "app/ServiceSettings.h"
#include "sharing/CURL.h"

namespace ServiceHosts {
namespace {

struct Documented {
  const char* key;
  const char* value;
};

constexpr Documented kDocumented[] = {
    {ServiceSettings::kTwitterAPIHost, "https://api.twitter.com"},
    {ServiceSettings::kTwitterUploadHost, "https://upload.twitter.com"},
    {ServiceSettings::kTwitterWebSite, "https://twitter.com"},
    {ServiceSettings::kFlickrWebSite, "https://www.flickr.com"},
    {ServiceSettings::kFlickrAPIHost, "https://api.flickr.com"},
    {ServiceSettings::kFlickrUploadHost, "https://up.flickr.com"},
    {ServiceSettings::kFlickrEditPagePath, "photos/upload/edit/"},
    {ServiceSettings::kFacebookWebSite, "https://www.facebook.com"},
    {ServiceSettings::kFacebookGraphHost, "https://graph.facebook.com"},
    {ServiceSettings::kFacebookGraphPhotoPath, "me/photos"},
};

std::string setting(const char* key) {
  std::string value = ServiceSettings::Value(key);
  if (!value.empty())
    return value;
  for (const Documented& d : kDocumented)
    if (std::strcmp(d.key, key) == 0)
      return d.value;
  return "";
}

} // namespace

std::string Host(const char* key, std::string& error) {
  const std::string host = setting(key);
  if (!CURL::AddressAllowed(host)) {
    error = "The address set for " + std::string(key) +
            " is neither https nor http on this computer: nothing was sent.";
    return "";
  }
  return host;
}

std::string Path(const char* key, bool folder) {
  std::string path = setting(key);
  while (!path.empty() && path.front() == '/')
    path.erase(path.begin());
  // The settings reader drops a trailing "/".
  if (folder && !path.empty() && path.back() != '/')
    path += '/';
  return path;
}

bool OnHost(const std::string& url, const char* key) {
  std::string error;
  const QUrl host(QString::fromStdString(Host(key, error)));
  const QUrl page(QString::fromStdString(url));
  if (host.isEmpty() || !host.isValid() || !page.isValid())
    return false;
  return page.scheme().compare(host.scheme(), Qt::CaseInsensitive) == 0 &&
         page.host().compare(host.host(), Qt::CaseInsensitive) == 0 &&
         page.port(page.scheme() == "https" ? 443 : 80) ==
             host.port(host.scheme() == "https" ? 443 : 80);
}

} // namespace ServiceHosts
