// The application's answers to what the 1-Click styles ask of the layers
// above them: the user's details and the program's name kept by the
// application object, and its resources and user elements folders. Install
// sets it as the styles' host.
#pragma once

#include "styles/IStylesHost.h"

class AppStylesHost : public IStylesHost {
public:
  std::string CreatedWithString() override;
  std::string usersFullName() override;
  void usersFullName(const std::string& name) override;
  std::string usersContactLink() override;
  void usersContactLink(const std::string& link) override;
  void SaveUserDetails() override;
  FolderItemRef ResourcesFolder() override;
  FolderItemRef userElementsFolder() override;
  // The main window's, once it is open.
  std::string PhotoEditorStyleData() override;

  // Makes a host the styles', at start-up.
  static void Install();
};
