/*
 * Wraps the shared colour panel as a set of free functions that send Objective-C messages. No
 * panel pointer is kept: each operation goes through PanelRef. Colours cross the boundary as four
 * fractions for red, green, blue and alpha.
 */
#include "uikit/windows/NSColorPanel.h"

#include "foundation_bridge/Cocoa.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"

namespace NSColorPanel {

namespace {

auto msgSend() {
  return PD_BIND("Cocoa.framework", objc_msgSend);
}

} // namespace

Class ClassRef() {
  return Cocoa::ClassRef("NSColorPanel");
}

// Cocoa creates the shared panel at the first request, so even asking whether it is visible can
// bring it into being, though not onto the screen.
id PanelRef() {
  return msgSend()(reinterpret_cast<id>(ClassRef()), Cocoa::Selector("sharedColorPanel"));
}

void Show() {
  msgSend()(PanelRef(), Cocoa::Selector("orderFront:"), static_cast<id>(nullptr));
}

void Close() {
  msgSend()(PanelRef(), Cocoa::Selector("close"));
}

void SetColor(const RGBAColorRef& color) {
  const RGBAColor& c = Deref(color);
  auto send = msgSend();
  const id made =
      send(reinterpret_cast<id>(Cocoa::ClassRef("NSColor")),
           Cocoa::Selector("colorWithCalibratedRed:green:blue:alpha:"), static_cast<double>(c.Red),
           static_cast<double>(c.Green), static_cast<double>(c.Blue), static_cast<double>(c.Alpha));
  send(PanelRef(), Cocoa::Selector("setColor:"), made);
}

bool Visible() {
  // The answer is a BOOL returned through a pointer-sized result, so only its lowest bit is looked
  // at.
  return reinterpret_cast<intptr_t>(msgSend()(PanelRef(), Cocoa::Selector("isVisible"))) & 1;
}

RGBAColorRef SelectedRGBAColor() {
  auto send = msgSend();
  const id colour = send(PanelRef(), Cocoa::Selector("color"));
  if (!colour)
    return std::make_shared<RGBAColor>(std::string());
  CFStringRef space = CFStringCreateWithUTF8String("NSDeviceRGBColorSpace");
  // The channels can only be read from a colour in an RGB space. A colour that cannot be
  // converted, such as a pattern, gives nil here.
  const id device = send(colour, Cocoa::Selector("colorUsingColorSpaceName:"), space);
  CFRelease(space);
  if (!device)
    return std::make_shared<RGBAColor>(std::string());
  float r = 0, g = 0, b = 0, a = 0;
  send(device, Cocoa::Selector("getRed:green:blue:alpha:"), &r, &g, &b, &a);
  return std::make_shared<RGBAColor>(r, g, b, a);
}

} // namespace NSColorPanel
