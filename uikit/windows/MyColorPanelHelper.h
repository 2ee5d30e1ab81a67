// The main window's colour panel observer: it also remembers which colour
// row of the selected effect module the panel is editing.
#pragma once

#include <cstdint>

#include "platform/framework/Color.h"
#include "uikit/windows/NSColorPanelObserver.h"

class MyColorPanelHelper : public NSColorPanelObserver {
public:
  // The colour row the panel edits; -1 for none.
  int32_t currentControl = -1;
  // Kept for the owner; nothing reads it.
  bool UseTransparency = false;

  // Shows the panel when it is hidden, then gives it the colour (opaque).
  void ShowPanel(const Color& c);
  bool PanelVisible();
  void HidePanel();
};
