// What the application shell asks of the software-update window, which sits
// above it: a new window is made by the maker the application holds and is
// not shown until it checks. GUI thread only.
#pragma once

#include <string>

class IUpdateWindow {
public:
  virtual ~IUpdateWindow() = default;

  std::string ApplicationName;
  // The update feed.
  std::string UpdateFileURL;
  // The licence agreement text the update offers.
  std::string LicenseFileURL;

  // Reads the feed in the background: shown at once unless silent, and then
  // closed without a word when the feed is not found.
  virtual void CheckForUpdate(bool silent) = 0;
};
