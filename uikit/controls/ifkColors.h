// Named colours of the current appearance theme, asked afresh at every call
// so that a change of appearance shows at the next paint.
#pragma once

#include <cstdint>

#include "platform/framework/Color.h"

namespace ifkColors {

// The theme's brush (or text colour): true with c set, false with c untouched.
bool GetThemeColor(int32_t brush, Color& c);
bool GetTextColor(int32_t textColor, Color& c);
// The same, black when the theme does not give it.
Color rawThemeColor(int32_t brush);
Color TextColor(int32_t textColor);

Color DocumentWindowBackground();
// The keyboard-focus highlight; the system highlight colour without a theme brush.
Color FocusHighlight();
Color Focus();
Color IconLabelBackgroundSelected();
Color FrameActive();
Color FrameInactive();
// Text drawn on a selection.
Color TextSelected();
// List rows whose index counted from 0 is even, and odd.
Color listRowColorEven();
Color listRowColorOdd();
// The selection of a view that is not active.
Color SecondaryHighlightColor();
// The selection of an active view.
Color iAppsHighLightColor();
Color TextActive();
// The system's disabled text colour without a theme colour.
Color TextDisabled();

} // namespace ifkColors
