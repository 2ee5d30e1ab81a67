/*
 * Asks the Carbon Appearance Manager for brushes and text colours by number and converts its
 * 16-bit channels to 8 bits. GetThemeColor and GetTextColor report failure, and the named colours
 * build on them, with black or a system colour for a missing one.
 */
#include "uikit/controls/ifkColors.h"

#include "platform/carbon/Appearance.h"
#include "platform/framework/SystemColors.h"

namespace ifkColors {

namespace {

constexpr SInt16 kDepth = 32;

Color fromChannels(const RGBColor& rgb) {
  // Dividing by 257 maps the full range exactly: 65535 gives 255, 0x8080 gives 0x80 and 0 stays 0.
  return RGB(rgb.red / 257, rgb.green / 257, rgb.blue / 257);
}

} // namespace

bool GetThemeColor(int32_t brush, Color& c) {
  RGBColor rgb{};
  // A non-zero status means that no colour was given. Returning before c is written lets the
  // caller choose its own fallback.
  if (GetThemeBrushAsColor(static_cast<ThemeBrush>(brush), kDepth, true, &rgb) != 0)
    return false;
  c = fromChannels(rgb);
  return true;
}

bool GetTextColor(int32_t textColor, Color& c) {
  RGBColor rgb{};
  if (GetThemeTextColor(static_cast<ThemeTextColor>(textColor), kDepth, true, &rgb) != 0)
    return false;
  c = fromChannels(rgb);
  return true;
}

Color rawThemeColor(int32_t brush) {
  Color c;
  return GetThemeColor(brush, c) ? c : RGB(0, 0, 0);
}

Color TextColor(int32_t textColor) {
  Color c;
  return GetTextColor(textColor, c) ? c : RGB(0, 0, 0);
}

Color DocumentWindowBackground() {
  return rawThemeColor(15);
}

Color FocusHighlight() {
  Color c;
  return GetThemeColor(19, c) ? c : HighlightColor();
}

Color Focus() {
  return FocusHighlight();
}

Color IconLabelBackgroundSelected() {
  return rawThemeColor(24);
}

Color FrameActive() {
  return rawThemeColor(27);
}

Color FrameInactive() {
  return rawThemeColor(28);
}

Color TextSelected() {
  return rawThemeColor(35);
}

Color listRowColorEven() {
  return rawThemeColor(56);
}

Color listRowColorOdd() {
  return rawThemeColor(57);
}

Color SecondaryHighlightColor() {
  return rawThemeColor(-4);
}

Color iAppsHighLightColor() {
  return rawThemeColor(-5);
}

Color TextActive() {
  return TextColor(34);
}

Color TextDisabled() {
  Color c;
  return GetTextColor(36, c) ? c : DisabledTextColor();
}

} // namespace ifkColors
