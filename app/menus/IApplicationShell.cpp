#include "app/menus/IApplicationShell.h"

#include <QtGlobal>

namespace {

std::shared_ptr<IApplicationShell>& installed() {
  static std::shared_ptr<IApplicationShell> shell;
  return shell;
}

} // namespace

IApplicationShell* IApplicationShell::Installed() {
  return installed().get();
}

IApplicationShell& IApplicationShell::Current() {
  if (!installed())
    qFatal("No application shell is installed: start-up installs it before the menu bar is used.");
  return *installed();
}

void IApplicationShell::Install(std::shared_ptr<IApplicationShell> shell) {
  installed() = std::move(shell);
}
