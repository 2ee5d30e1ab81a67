// The Cocoa classes behind the shared colour panel: NSColorPanel, NSColor,
// NSNotification and NSNotificationCenter, registered with the run time.
// Main thread only.
#pragma once

#include <string>

#include "platform/cocoa/ObjCRuntime.h"

class QColor;
class QColorDialog;

// Posts a notification of the name from object to every observer registered
// for it; an observer that raises is logged and the others are still told.
void NSNotificationCenterPost(const std::string& name, id object);

// The dialog the shared panel shows (tests act on it as the user would).
QColorDialog* NSColorPanelDialogForTesting();
// The user picks the colour in the panel (tests).
void NSColorPanelPickForTesting(const QColor& c);
