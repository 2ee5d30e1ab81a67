// How the application shell starts a check for an update, at start-up or
// from the Help menu: one new update window per check, which deletes itself
// when it closes. GUI thread only; the shell sets UpdateWindow::SetHost once
// before the first check.
#pragma once

#include <cstdint>
#include <string>

namespace UpdateCheck {

struct Request {
  std::string ApplicationName;
  std::string CompanyName;
  std::string UpdateFileURL;
  std::string LicenseFileURL;
};

// Makes the window, hands it the request and starts the check: silent 1 (at
// start-up: shown only when the feed offers an update) or 0 (from the menu:
// shown at once).
void Start(const Request& request, int32_t silent);

} // namespace UpdateCheck
