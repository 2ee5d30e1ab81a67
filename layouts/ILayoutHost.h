// What the layout engine needs of the layers above it: the user's details and
// the resources folder of the application shell, the drop shadow and theme
// colours of the interface kit. The application sets its host at start-up;
// until then, and in tests, the defaults below answer.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/Color.h"
#include "platform/framework/FolderItem.h"

class Graphics;
class ILayoutHost;
using ILayoutHostRef = std::shared_ptr<ILayoutHost>;

class ILayoutHost {
public:
  virtual ~ILayoutHost() = default;

  // App.usersFullName, App.usersContactLink and App.CreatedWithString; empty by default.
  virtual std::string usersFullName() { return {}; }
  virtual std::string usersContactLink() { return {}; }
  virtual std::string CreatedWithString() { return {}; }
  // otherSharedComponents.ResourcesFolder; the install's resources folder by default.
  virtual FolderItemRef ResourcesFolder();

  // InterfaceKitSupport.DrawDropShadow: the rectangle (pixels of g, y down)
  // filled so that it casts a shadow offset right and down, blurred by blur;
  // nothing by default.
  virtual void DrawDropShadow(Graphics* /*g*/, float /*x*/, float /*y*/, float /*width*/,
                              float /*height*/, float /*offsetX*/, float /*offsetY*/,
                              float /*blur*/, float /*unused*/) {}

  // The theme colours of ifkColors; by default what they fall back to when the
  // theme gives none: the framework's highlight colour for Focus, else black.
  virtual Color Focus();
  virtual Color iAppsHighLightColor() { return Color(); }
  virtual Color IconLabelBackgroundSelected() { return Color(); }
  virtual Color TextActive() { return Color(); }

  // The host in use. Main thread only.
  static ILayoutHost& Current();
  // Sets the host; nil brings back the defaults.
  static void Set(ILayoutHostRef host);
};
