// What an uploader reports to while it posts: the share window, or any other
// receiver of these four. GUI thread only.
#pragma once

#include <cstdint>
#include <string>

class ISharingGateway {
public:
  virtual ~ISharingGateway() = default;
  virtual void UpdateProgress(const std::string& status, int32_t value, int32_t maximum) = 0;
  virtual void UploadComplete(const std::string& url) = 0;
  virtual void DisplayError(const std::string& message) = 0;
  // Closes the share window (the user cancelled the log-in).
  virtual void CloseGateway() = 0;
};
