// The framework's system colours, read from the application palette at each call.
#pragma once

#include "platform/framework/Color.h"

// The selection colour.
Color HighlightColor();
// Text.
Color TextColor();
// Text that cannot be chosen.
Color DisabledTextColor();
// The background of windows and controls.
Color FillColor();
// The lit edge of a bevel.
Color LightBevelColor();
// The shaded edge of a bevel.
Color DarkBevelColor();
