/*
 * Passes the layout engine's questions on to the application object, the shared components and the
 * interface kit. The user's details are read at each call, so a change made in the application
 * shows in the next answer.
 */
#include "app/AppLayoutHost.h"

#include "app/App.h"
#include "app/otherSharedComponents.h"
#include "uikit/controls/ifkColors.h"
#include "uikit/windows/InterfaceKitSupport.h"

std::string AppLayoutHost::usersFullName() {
  return App::Instance().usersFullName;
}

std::string AppLayoutHost::usersContactLink() {
  return App::Instance().usersContactLink;
}

std::string AppLayoutHost::CreatedWithString() {
  return App::CreatedWithString();
}

FolderItemRef AppLayoutHost::ResourcesFolder() {
  return otherSharedComponents::ResourcesFolder();
}

void AppLayoutHost::DrawDropShadow(Graphics* g, float x, float y, float width, float height,
                                   float offsetX, float offsetY, float blur, float unused) {
  // The last value has no use here but is handed on, as the interface kit's function takes it too.
  InterfaceKitSupport::DrawDropShadow(g, x, y, width, height, offsetX, offsetY, blur, unused);
}

Color AppLayoutHost::Focus() {
  return ifkColors::Focus();
}

Color AppLayoutHost::iAppsHighLightColor() {
  return ifkColors::iAppsHighLightColor();
}

Color AppLayoutHost::IconLabelBackgroundSelected() {
  return ifkColors::IconLabelBackgroundSelected();
}

Color AppLayoutHost::TextActive() {
  return ifkColors::TextActive();
}

void AppLayoutHost::Install() {
  // Nothing here keeps the host: it lives as long as the shared pointer handed over does.
  ILayoutHost::Set(std::make_shared<AppLayoutHost>());
}
