// The application's answers to what the layout engine asks of the layers
// above it: the user's details, the program's name, its resources folder, and
// the interface kit's drop shadow and theme colours. Install sets it as the
// engine's host.
#pragma once

#include "layouts/ILayoutHost.h"

class AppLayoutHost : public ILayoutHost {
public:
  std::string usersFullName() override;
  std::string usersContactLink() override;
  std::string CreatedWithString() override;
  FolderItemRef ResourcesFolder() override;
  void DrawDropShadow(Graphics* g, float x, float y, float width, float height, float offsetX,
                      float offsetY, float blur, float unused) override;
  Color Focus() override;
  Color iAppsHighLightColor() override;
  Color IconLabelBackgroundSelected() override;
  Color TextActive() override;

  // Makes a host the layout engine's, at start-up.
  static void Install();
};
