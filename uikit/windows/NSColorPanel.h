// The system's shared colour panel, asked for afresh at each call: shown,
// closed, given a colour (calibrated RGB) and read (device RGB). Missing
// message functions raise FunctionNotFoundException, an unknown class
// CocoaUnregisteredClassException. Main thread only.
#pragma once

#include "platform/cocoa/ObjCRuntime.h"
#include "uikit/windows/RGBAColor.h"

namespace NSColorPanel {

Class ClassRef();
id PanelRef();
// Brings the panel to the front.
void Show();
void Close();
// NilObjectException for nil.
void SetColor(const RGBAColorRef& color);
bool Visible();
// The panel's colour; all four channels 0 when it has none or none in device RGB.
RGBAColorRef SelectedRGBAColor();

} // namespace NSColorPanel
