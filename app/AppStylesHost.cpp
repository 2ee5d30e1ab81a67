/*
 * Gives the 1-Click styles access to the user's details and folders, and to the main window's
 * style data. The setters change the application object's own fields, so the rest of the program
 * sees the new values at once; SaveUserDetails is a separate call.
 */
#include "app/AppStylesHost.h"

#include "app/App.h"
#include "app/otherSharedComponents.h"

std::string AppStylesHost::CreatedWithString() {
  return App::CreatedWithString();
}

std::string AppStylesHost::PhotoEditorStyleData() {
  App& app = App::Instance();
  // Asking for the main window can open it, as start-up does, so the flag is tested first.
  return app.MainWindowOpen ? app.MainWindow().PhotoEditorStyleData() : std::string();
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

void AppStylesHost::SaveUserDetails() {
  App::Instance().SaveUserDetails();
}

FolderItemRef AppStylesHost::ResourcesFolder() {
  return otherSharedComponents::ResourcesFolder();
}

FolderItemRef AppStylesHost::userElementsFolder() {
  return otherSharedComponents::userElementsFolder();
}

void AppStylesHost::Install() {
  IStylesHost::Set(std::make_shared<AppStylesHost>());
}
