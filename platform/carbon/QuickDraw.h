// The QuickDraw bridge: a port is where a framework Graphics or a window
// draws, and a Core Graphics context is begun on a port and ended on it.
// A window's port lends a context only inside the window's paint event.
#pragma once

#include <functional>

#include "platform/corefoundation/CFBase.h"
#include "platform/coregraphics/CGContext.h"

class Graphics;
class QWidget;

struct GrafPort;
typedef GrafPort* CGrafPtr;
typedef CGrafPtr GrafPtr;
typedef QWidget* WindowRef;

enum : OSStatus {
  kQDNoErr = 0,
  kQDParamErr = -50,
  kQDNoContextErr = -108, // the port gives no context now (a window outside its paint)
};

// The port of a framework Graphics (the same port every time); null for null.
CGrafPtr GetGraphicsPort(Graphics* graphics);
// The port of a window; null for null.
CGrafPtr GetWindowPort(WindowRef window);

// A new context drawing into the port's whole area, in *context; it draws
// until QDEndCGContext and must be ended on the same port. Not a count of its
// own for the caller: ending it releases it.
OSStatus QDBeginCGContext(CGrafPtr port, CGContextRef* context);
// Ends and releases a context begun on port; *context becomes null.
OSStatus QDEndCGContext(CGrafPtr port, CGContextRef* context);

// Hands every context QDBeginCGContext begins to observer (tests attach their
// recorders); an empty function removes it.
void SetQDContextObserverForTesting(std::function<void(CGContextRef)> observer);
