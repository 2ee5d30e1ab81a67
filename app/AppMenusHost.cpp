/*
 * Answers the menus from the application object, the publisher's settings and the shared
 * components. Unlike the layout and styles hosts, it takes the resources folder straight from
 * SpecialFolder, so a caller has to test the folder for nil before using it. The host itself keeps
 * no state between calls.
 */
#include "app/AppMenusHost.h"

#include "app/App.h"
#include "app/GlobalApplicationSpecificProperties.h"
#include "app/otherSharedComponents.h"
#include "platform/framework/SpecialFolder.h"

std::string AppMenusHost::ApplicationIdentifier() const {
  return App::ApplicationIdentifier();
}

FolderItemRef AppMenusHost::ResourcesFolder() {
  // Nil rather than quitting: start-up tells the user when the resources are missing.
  return SpecialFolder::Resources();
}

FolderItemRef AppMenusHost::DataFolder() {
  return App::Instance().DataFolder();
}

std::string AppMenusHost::ApplicationPublisherName() const {
  return GlobalApplicationSpecificProperties::ApplicationPublisherName();
}

MenuItemRef AppMenusHost::createMenuItem(const std::string& text, const std::string& tag,
                                         const PictureRef& icon, bool checked, bool enabled) {
  return otherSharedComponents::createMenuItem(text, tag, icon, checked, enabled);
}

void AppMenusHost::Install() {
  IApplicationShell::Install(std::make_shared<AppMenusHost>());
}
