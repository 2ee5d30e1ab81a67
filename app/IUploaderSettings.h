// What the application shell sets on an uploader window, which sits above it:
// the service's application credentials and the name under which its OAuth
// client keeps the user's tokens. The uploaders implement it. GUI thread only.
#pragma once

#include <string>

class IUploaderSettings {
public:
  enum class Service { Other, Facebook, Flickr, Twitter };

  virtual ~IUploaderSettings() = default;
  // Which service's uploader this is.
  virtual Service UploaderService() const = 0;
  virtual void AppID(const std::string& id) = 0;
  virtual void applicationSecretCode(const std::string& secret) = 0;
  // The OAuth client's token store name (Flickr and Twitter only).
  virtual void keyChainID(const std::string& name) = 0;
};
