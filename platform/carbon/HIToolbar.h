// The Carbon toolbar calls: a toolbar's display mode and size, over the
// framework's Toolbar, which keeps and draws the values (a window's toolbar
// comes from GetWindowToolbar, MacWindows.h). Exported under "Carbon". GUI
// thread only.
#pragma once

#include "platform/corefoundation/CFBase.h"

class Toolbar;
typedef Toolbar* HIToolbarRef;

typedef UInt32 HIToolbarDisplayMode;
enum : HIToolbarDisplayMode {
  kHIToolbarDisplayModeDefault = 0,
  kHIToolbarDisplayModeIconAndLabel = 1,
  kHIToolbarDisplayModeIconOnly = 2,
  kHIToolbarDisplayModeLabelOnly = 3,
};
typedef UInt32 HIToolbarDisplaySize;
enum : HIToolbarDisplaySize {
  kHIToolbarDisplaySizeDefault = 0,
  kHIToolbarDisplaySizeNormal = 1,
  kHIToolbarDisplaySizeSmall = 2,
};

// The values pass through unchanged, also those the toolbar draws as the
// default; -50 for no toolbar.
OSStatus HIToolbarGetDisplayMode(HIToolbarRef toolbar, HIToolbarDisplayMode* outMode);
OSStatus HIToolbarSetDisplayMode(HIToolbarRef toolbar, HIToolbarDisplayMode mode);
OSStatus HIToolbarGetDisplaySize(HIToolbarRef toolbar, HIToolbarDisplaySize* outSize);
OSStatus HIToolbarSetDisplaySize(HIToolbarRef toolbar, HIToolbarDisplaySize size);
