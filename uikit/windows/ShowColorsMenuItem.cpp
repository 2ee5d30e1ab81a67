/*
 * Flips the shared colour panel between shown and hidden and words the menu entry to match. Both
 * events ask NSColorPanel for its state afresh and keep no copy, so the entry reads right at the
 * next enabling however the panel was closed. The wording is looked up in AppKit's string table,
 * with the English text as fallback.
 */
#include "uikit/windows/ShowColorsMenuItem.h"

#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "uikit/windows/NSColorPanel.h"

void ShowColorsMenuItem::Event_EnableMenu() {
  if (NSColorPanel::Visible()) {
    Text = LocalizedMenuText("Hide Colors", "Hide Colors");
    Enabled = true;
  } else {
    Text = LocalizedMenuText("Show Colors", "Show Colors");
    // Enabled, so that the entry's own road to a hidden panel can be taken.
    Enabled = true;
  }
  KeyboardShortcut = "Ctrl+Shift+C";
  AutoEnable = false;
}

bool ShowColorsMenuItem::Event_Action() {
  if (NSColorPanel::Visible()) {
    NSColorPanel::Close();
  } else {
    NSColorPanel::Show();
    NSColorPanel::SetColor(std::make_shared<RGBAColor>(1.0f, 0.5f, 0.0f, 0.75f));
  }
  return false;
}

std::string ShowColorsMenuItem::LocalizedMenuText(const std::string& key,
                                                  const std::string& fallback) {
  CFStringRef id = CFStringCreateWithUTF8String("com.apple.AppKit");
  // The bundle comes from a Get call and is not owned, so it is not released; the strings from
  // Create and Copy calls are.
  CFBundleRef bundle = PD_BIND("Carbon", CFBundleGetBundleWithIdentifier)(id);
  CFRelease(id);
  if (!bundle)
    return fallback;
  CFStringRef k = CFStringCreateWithUTF8String(key);
  CFStringRef d = CFStringCreateWithUTF8String(fallback);
  CFStringRef table = CFStringCreateWithUTF8String("NSColorPanel");
  CFStringRef s = PD_BIND("Carbon", CFBundleCopyLocalizedString)(bundle, k, d, table);
  CFRelease(k);
  CFRelease(d);
  CFRelease(table);
  if (!s)
    return fallback;
  const std::string out = CFStringGetUTF8String(s);
  CFRelease(s);
  return out;
}
