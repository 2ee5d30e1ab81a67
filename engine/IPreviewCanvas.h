// What the effect engine needs of the editor's preview canvas.
#pragma once

#include <cstdint>

#include "platform/framework/MouseCursor.h"

class IPreviewCanvas {
public:
  virtual ~IPreviewCanvas() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  // Repaints from the processor's Preview; quick skips the background and shadow.
  virtual void Update(bool quick) = 0;
  // The cursor the selected module shows over the canvas; nil for the default one.
  virtual void SetMouseCursor(const MouseCursorRef& /*cursor*/) {}
  // Takes the keyboard focus, so that keys reach the selected module.
  virtual void SetFocus() {}
};
