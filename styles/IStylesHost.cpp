/*
 * Keeps the one host in use and answers for the folders when no host overrides them.
 */
#include "styles/IStylesHost.h"

#include "platform/framework/SpecialFolder.h"

namespace {

IStylesHostRef& installed() {
  static IStylesHostRef host;
  return host;
}

} // namespace

FolderItemRef IStylesHost::ResourcesFolder() {
  return SpecialFolder::Resources();
}

FolderItemRef IStylesHost::userElementsFolder() {
  return SpecialFolder::UserElements();
}

void IStylesHost::FillEmptyUserDetails(const std::string& fullName,
                                       const std::string& contactLink) {
  bool filled = false;
  if (usersContactLink().empty() && !contactLink.empty()) {
    usersContactLink(contactLink);
    filled = true;
  }
  if (usersFullName().empty() && !fullName.empty()) {
    usersFullName(fullName);
    filled = true;
  }
  // Saved once for both details, and not at all when nothing was filled.
  if (filled)
    SaveUserDetails();
}

IStylesHost& IStylesHost::Current() {
  static IStylesHost defaults;
  IStylesHostRef& host = installed();
  // A null host falls back to one static default object, so details set there last for the run.
  return host ? *host : defaults;
}

void IStylesHost::Set(IStylesHostRef host) {
  installed() = std::move(host);
}
