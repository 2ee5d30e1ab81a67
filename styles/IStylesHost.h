// What the 1-Click styles need of the layers above them: the user's details
// and the program's name of the application shell, its resources and user
// elements folders, and the stacks the main window's photo editor shows. The
// application sets its host at start-up; until then, and in tests, the
// defaults below answer. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/FolderItem.h"

class IStylesHost;
using IStylesHostRef = std::shared_ptr<IStylesHost>;

class IStylesHost {
public:
  virtual ~IStylesHost() = default;

  // App.CreatedWithString; empty by default.
  virtual std::string CreatedWithString() { return {}; }
  // App.usersFullName and App.usersContactLink; the defaults keep them for the run.
  virtual std::string usersFullName() { return fullName_; }
  virtual void usersFullName(const std::string& name) { fullName_ = name; }
  virtual std::string usersContactLink() { return contactLink_; }
  virtual void usersContactLink(const std::string& link) { contactLink_ = link; }
  // App.SaveUserDetails: writes the user's details to the preferences; nothing by default.
  virtual void SaveUserDetails() {}
  // otherSharedComponents.ResourcesFolder; the install's resources folder by default.
  virtual FolderItemRef ResourcesFolder();
  // otherSharedComponents.userElementsFolder; the XDG user elements folder by default.
  virtual FolderItemRef userElementsFolder();
  // The style data of the main window's processor (MainWindow.myProcessor),
  // the stacks the photo editor shows; empty while there is none, as by default.
  virtual std::string PhotoEditorStyleData() { return {}; }

  // Gives the user's full name and contact link each the given text when the
  // user has none yet (and the text is not empty), then saves the details
  // when one was given; a detail the user has is never overwritten.
  void FillEmptyUserDetails(const std::string& fullName, const std::string& contactLink);

  // The host in use.
  static IStylesHost& Current();
  // Sets the host; nil brings back the defaults.
  static void Set(IStylesHostRef host);

private:
  std::string fullName_;
  std::string contactLink_;
};
