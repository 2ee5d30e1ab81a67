/*
 * Keeps the installed application in one shared slot, which Install fills and Current reads.
 */
#include "document/IApplication.h"

#include <QtGlobal>

namespace {

std::shared_ptr<IApplication>& installed() {
  static std::shared_ptr<IApplication> app;
  return app;
}

} // namespace

IApplication& IApplication::Current() {
  if (!installed())
    qFatal("No application is installed: start-up calls App::InstallServices first.");
  return *installed();
}

void IApplication::Install(std::shared_ptr<IApplication> app) {
  // Releases the slot's hold on the previous application; a reference from Current does not keep
  // it alive.
  installed() = std::move(app);
}
