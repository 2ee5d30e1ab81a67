#include "app/AppStylesHost.h"

#include "app/App.h"
#include "app/otherSharedComponents.h"

std::string AppStylesHost::CreatedWithString() {
  return App::CreatedWithString();
}

std::string AppStylesHost::usersFullName() {
  return App::Instance().usersFullName;
}

void AppStylesHost::usersFullName(const std::string& name) {
  App::Instance().usersFullName = name;
}

std::string AppStylesHost::usersContactLink() {
  return App::Instance().usersContactLink;
}

void AppStylesHost::usersContactLink(const std::string& link) {
  App::Instance().usersContactLink = link;
}

FolderItemRef AppStylesHost::ResourcesFolder() {
  return otherSharedComponents::ResourcesFolder();
}

void AppStylesHost::Install() {
  IStylesHost::Set(std::make_shared<AppStylesHost>());
}
