// What the menu bar, the toolbar items and the temporary folder need of the
// application shell, which sits above them: the application's identifier,
// its resources and data folders, the publisher's name and its menu-item
// maker. The application installs its implementation at start-up, before the
// menu bar is first used; tests install their own.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/FolderItem.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/Picture.h"

class IApplicationShell {
public:
  virtual ~IApplicationShell() = default;

  // The installed shell; nil until one is installed.
  static IApplicationShell* Installed();
  // The installed shell; without one the program stops with a message that
  // says so.
  static IApplicationShell& Current();
  // Installs shell for the rest of the run; nil removes it.
  static void Install(std::shared_ptr<IApplicationShell> shell);

  // "com.kelvanto.plumoraduvida" unless the bundle names another.
  virtual std::string ApplicationIdentifier() const = 0;
  // The built-in content (otherSharedComponents.ResourcesFolder); nil when it
  // cannot be had.
  virtual FolderItemRef ResourcesFolder() = 0;
  // The program's own child of the user's application data folder, made when
  // missing (App.DataFolder); nil when there is none.
  virtual FolderItemRef DataFolder() = 0;
  // GlobalApplicationSpecificProperties.ApplicationPublisherName.
  virtual std::string ApplicationPublisherName() const = 0;
  // otherSharedComponents.createMenuItem: a new item; the text "-" gives a separator.
  virtual MenuItemRef createMenuItem(const std::string& text, const std::string& tag,
                                     const PictureRef& icon, bool checked, bool enabled) = 0;
};
