// Settings of the installation whose values the source does not hold: the
// web addresses of the publisher, of the three sharing services (their hosts
// and two paths) and of the product's short link, and the six service
// credentials. Read once from
// "ServiceSettings.plist" in the resources folder, a dictionary of strings
// written at packaging and shipped empty. Credentials go to the uploaders
// only: they are never logged or shown.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace ServiceSettings {

inline constexpr const char* kPublisherWebSite = "PublisherWebSite";
inline constexpr const char* kFacebookWebSite = "FacebookWebSite";
inline constexpr const char* kTwitterWebSite = "TwitterWebSite";
inline constexpr const char* kFlickrWebSite = "FlickrWebSite";
inline constexpr const char* kProductShortLink = "ProductShortLink";
// The sharing services' other hosts and two paths; empty means the service's
// documented https address.
inline constexpr const char* kTwitterAPIHost = "TwitterAPIHost";
inline constexpr const char* kTwitterUploadHost = "TwitterUploadHost";
inline constexpr const char* kFlickrAPIHost = "FlickrAPIHost";
inline constexpr const char* kFlickrUploadHost = "FlickrUploadHost";
inline constexpr const char* kFlickrEditPagePath = "FlickrEditPagePath";
inline constexpr const char* kFacebookGraphHost = "FacebookGraphHost";
inline constexpr const char* kFacebookGraphPhotoPath = "FacebookGraphPhotoPath";
inline constexpr const char* kFacebookAppID = "FacebookAppID";
inline constexpr const char* kFacebookAppSecret = "FacebookAppSecret";
inline constexpr const char* kFlickrAPIKey = "FlickrAPIKey";
inline constexpr const char* kFlickrAPISecret = "FlickrAPISecret";
inline constexpr const char* kTwitterConsumerKey = "TwitterConsumerKey";
inline constexpr const char* kTwitterConsumerSecret = "TwitterConsumerSecret";

// The setting's text; "" when the file lacks it (or holds no text for it).
// A web address has no trailing "/".
std::string Value(const std::string& key);

// Uses these settings instead of the file (tests); nullopt reads the file again.
void SetForTesting(std::optional<std::map<std::string, std::string>> settings);

} // namespace ServiceSettings
