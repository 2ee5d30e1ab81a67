// Outlines the window layer's own chrome is drawn with.
#pragma once

#include "platform/coregraphics/CGContext.h"

namespace ChromeShapes {

// Begins a new path round (0, 0, w, h) whose corners are each one quadratic
// curve reaching r along both edges, and closes it.
void AddPanelOutline(CGContextRef c, CGFloat w, CGFloat h, CGFloat r);

} // namespace ChromeShapes
