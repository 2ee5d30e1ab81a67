// The application's answers to what the menu bar, the toolbar items and the
// temporary folder ask of the layers above them: the application's
// identifier, its resources and data folders, the publisher's name and the
// shared menu-item maker. Install sets it as their shell.
#pragma once

#include "app/menus/IApplicationShell.h"

class AppMenusHost : public IApplicationShell {
public:
  std::string ApplicationIdentifier() const override;
  FolderItemRef ResourcesFolder() override;
  FolderItemRef DataFolder() override;
  std::string ApplicationPublisherName() const override;
  MenuItemRef createMenuItem(const std::string& text, const std::string& tag,
                             const PictureRef& icon, bool checked, bool enabled) override;

  // Makes a host the menus' shell, at start-up.
  static void Install();
};
