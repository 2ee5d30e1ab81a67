#include "update/UpdateCheck.h"

#include <memory>

#include "update/UpdateWindow.h"

namespace UpdateCheck {

void Start(const Request& request, int32_t silent) {
  auto window = std::make_unique<UpdateWindow>();
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->ApplicationName = request.ApplicationName;
  window->CompanyName = request.CompanyName;
  window->UpdateFileURL = request.UpdateFileURL;
  window->LicenseFileURL = request.LicenseFileURL;
  // Qt deletes the window once it has closed, shown or not.
  window.release()->CheckForUpdate(silent);
}

} // namespace UpdateCheck
