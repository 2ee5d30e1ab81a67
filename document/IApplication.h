// What the document model and the folders above it need of the application
// shell, which sits higher: the user's details, the texts that name the
// program, the image save helper, fresh temporary places and the error
// reporter's checkpoint. The application installs its implementation at
// start-up, before the first document is made and before other threads run.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/FolderItem.h"
#include "platform/framework/Picture.h"

class IApplication {
public:
  virtual ~IApplication() = default;

  // The installed application; without one the program stops with a message
  // that says so.
  static IApplication& Current();
  // Installs app for the rest of the run; nil removes it.
  static void Install(std::shared_ptr<IApplication> app);

  // The user's details as loaded from the preferences.
  virtual std::string usersFullName() const = 0;
  virtual std::string usersContactLink() const = 0;
  virtual std::string usersCopyright() const = 0;
  // The program's name, put in for "<ApplicationName>".
  virtual std::string ApplicationName() const = 0;
  // The program's name and version as recorded in what it makes.
  virtual std::string CreatedWithString() const = 0;
  // Writes picture to file in the image type its name's extension stands for,
  // at quality 0 to 1; on failure shows why and answers false.
  virtual bool SaveImage(const PictureRef& picture, const FolderItemRef& file, double quality) = 0;
  // A not yet existing item of that name in a fresh folder that goes at quit.
  virtual FolderItemRef TemporaryChild(const std::string& name) = 0;
  // The work step in progress, which an error or crash report names; "" clears it.
  virtual void CheckPoint(const std::string& text) = 0;
};
