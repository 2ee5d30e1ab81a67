// The window manager calls the window layer makes of the system, over Qt's
// top-level widgets: alpha, the modified mark, the toolbar, window bounds
// and transitions, content borders, screen-update suspension and the
// command that opens the character palette. Exported under "Carbon".
#pragma once

#include <functional>

#include "platform/carbon/HIToolbar.h"
#include "platform/carbon/QuickDraw.h"
#include "platform/carbon/WindowServices.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CarbonCore.h"

typedef UInt32 WindowTransitionEffect;
enum : WindowTransitionEffect {
  kWindowZoomTransitionEffect = 1,
  kWindowSheetTransitionEffect = 2,
  kWindowSlideTransitionEffect = 3,
  kWindowFadeTransitionEffect = 4,
  kWindowGenieTransitionEffect = 5,
};
typedef UInt32 WindowTransitionAction;
enum : WindowTransitionAction {
  kWindowShowTransitionAction = 1,
  kWindowHideTransitionAction = 2,
  kWindowMoveTransitionAction = 3,
  kWindowResizeTransitionAction = 4,
};
enum : OSStatus {
  errInvalidWindowRef = -5600,
  eventNotHandledErr = -9874,
  // ProcessHICommand found no character chooser to start.
  characterPaletteMissingErr = -9875,
};

struct HIContentBorderMetrics {
  float top;
  float left;
  float bottom;
  float right;
};

struct HICommand {
  UInt32 attributes;
  UInt32 commandID;
  void* menuRef;
  UInt16 menuItemIndex;
};
enum : UInt32 { kHICommandShowCharacterPalette = 0x63687270 }; // 'chrp'

// The alpha as last set (also above 1); the window shows it limited to 0..1.
OSStatus SetWindowAlpha(WindowRef window, float alpha);
OSStatus GetWindowAlpha(WindowRef window, float* alpha);
Boolean IsWindowModified(WindowRef window);
OSStatus SetWindowModified(WindowRef window, Boolean modified);
Boolean IsWindowActive(WindowRef window);
// The window's first framework Toolbar.
Boolean IsWindowToolbarVisible(WindowRef window);
// That toolbar; errInvalidWindowRef without a window, -50 (and nil) when it has none.
OSStatus GetWindowToolbar(WindowRef window, HIToolbarRef* outToolbar);
OSStatus ShowHideWindowToolbar(WindowRef window, Boolean show, Boolean animate);
OSStatus HIWindowSetContentBorderThickness(WindowRef window, const HIContentBorderMetrics* m);
OSStatus HIWindowGetContentBorderThickness(WindowRef window, HIContentBorderMetrics* m);
// The structure region is the frame the window manager draws, the content
// region the window's own area.
OSStatus GetWindowBounds(WindowRef window, WindowRegionCode region, QDRect* bounds);
// Moves the frame to bounds in six steps (a show starts at bounds and grows
// to the window's own frame); done when it returns. Never fails for a window.
OSStatus TransitionWindow(WindowRef window, WindowTransitionEffect effect,
                          WindowTransitionAction action, const QDRect* bounds);
// Features of the window itself: clearing the opaque feature (1 << 14) lets
// what the window leaves unpainted show through; other bits are kept only.
OSStatus HIWindowChangeFeatures(WindowRef window, UInt64 setThese, UInt64 clearThese);
OSStatus HIWindowGetFeatures(WindowRef window, UInt64* features);
// Qt paints on its own schedule: these only keep the count.
OSStatus DisableScreenUpdates();
OSStatus EnableScreenUpdates();
// Nothing to recompute: the window manager shades what the window shows.
OSStatus HIWindowInvalidateShadow(WindowRef window);
// kHICommandShowCharacterPalette starts the desktop's character chooser
// (gnome-characters, else gucharmap, found on PATH and started on its own,
// without a shell); characterPaletteMissingErr when neither can be started. Any other command
// is not handled.
OSStatus ProcessHICommand(const HICommand* command);

// The frames TransitionWindow steps through (tests).
void SetTransitionFrameSinkForTesting(
    std::function<void(WindowRef window, const QDRect& frame)> sink);
