// The Carbon window calls the interface kit asks about windows: the display
// device holding most of a window, the window's attribute bits, and the menu
// bar's visibility. A window is a top-level widget.
#pragma once

#include "platform/carbon/QuickDraw.h"

typedef UInt16 WindowRegionCode;
enum : WindowRegionCode { kWindowStructureRgn = 32, kWindowContentRgn = 33 };

// A display: its index among the framework's screens.
struct GDevice {
  int index = 0;
};
typedef GDevice* GDHandle;

// QuickDraw's rectangle (named apart from the image kit's Rect).
struct QDRect {
  SInt16 top = 0;
  SInt16 left = 0;
  SInt16 bottom = 0;
  SInt16 right = 0;
};

enum : OSStatus { kWindowNoScreenErr = -5600 }; // no screen shares any area with the window

// The screen sharing the greatest area with the window's region (its content
// or its frame), with that screen's bounds; kWindowNoScreenErr when none does.
// *device stays valid until the next call.
OSStatus GetWindowGreatestAreaDevice(WindowRef window, WindowRegionCode region, GDHandle* device,
                                     QDRect* greatestDeviceRect);

// Attribute bits numbered from 1: bit 10 (no title bar) is the frameless hint,
// bit 22 (no shadow) the no-drop-shadow hint; every other bit is kept in the
// window's own attribute word, read as set and never acted on.
typedef UInt32 WindowAttributes;
Boolean HIWindowTestAttribute(WindowRef window, int attribute);
// The low 32 bits of the attribute word.
OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* outAttributes);
OSStatus ChangeWindowAttributes(WindowRef window, WindowAttributes setThese,
                                WindowAttributes clearThese);

// Shows or hides the menu bars of the application's windows.
void ShowMenuBar();
void HideMenuBar();
Boolean IsMenuBarVisible();
