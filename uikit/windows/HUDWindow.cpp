/*
 * Sets up, paints and tracks the mouse for a translucent HUD panel. A press stores its kind and
 * start point in the two shared MouseDown variables; dragging and releasing act on them, and
 * painting reads the kind to highlight the close box. Moves and resizes go to the window manager
 * when it accepts them, and otherwise the drag handler sets the geometry itself. The panel and
 * control colours are cached for the whole process and built together by the first HUDColor call.
 */
#include "uikit/windows/HUDWindow.h"

#include <QWindow>
#include <algorithm>
#include <cmath>

#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CFPreferences.h"
#include "foundation_bridge/CoreFoundation.h"
#include "graphics/CGContext.h"
#include "platform/carbon/MacWindows.h"
#include "platform/carbon/WindowServices.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Screen.h"
#include "platform/framework/System.h"
#include "platform/framework/WindowManager.h"
#include "uikit/windows/ChromeShapes.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace otherSharedComponents {
Variant MouseDownTag;
// Its meaning depends on the press: the pointer's position inside the window for a move or close,
// the window's own screen position for a resize.
CGPoint MouseDownLoc;
} // namespace otherSharedComponents

namespace {

constexpr char kTransparencyKey[] = "HUDTransparency";
constexpr float kDefaultAlpha = 0.8f;
constexpr UInt32 kWindowIsOpaque = 1u << 14;
constexpr UInt32 kNoTitleBarAttribute = 1u << 9;

enum Press : int32_t { kNoPress = -1, kMoving = 0, kClosePressed = 1, kResizing = 2 };

CGColorPtr gHUDColor;
CGColorPtr gControlHUDColor;

// Both ends are inclusive, giving a 12 by 12 pixel target that lies within the 13-pixel disc
// handlePaint draws from (5, 3).
bool inCloseBox(int x, int y) {
  return x >= 6 && x <= 17 && y >= 4 && y <= 15;
}

int32_t pressTag() {
  return otherSharedComponents::MouseDownTag.IntegerValue();
}

// Converting a double beyond int's range is undefined, so NaN, infinities and magnitudes from 2e9
// up become 0. Fractions are dropped toward zero.
int whole(double v) {
  return std::isfinite(v) && std::fabs(v) < 2e9 ? static_cast<int>(v) : 0;
}

} // namespace

HUDWindow::HUDWindow(QWidget* parent) : Window(parent) {
  setWindowFlag(Qt::Tool, true);
}

CGColorPtr HUDWindow::HUDColor() {
  if (gHUDColor)
    return gHUDColor;
  float alpha = kDefaultAlpha;
  if (CFTypeRef value = CFPreferences::CopyAppValue(std::make_shared<CFString>(kTransparencyKey))) {
    if (CFGetTypeID(value) == CFNumberGetTypeID()) {
      alpha = CFNumber::ConvertToSingle(value, false);
    } else {
      CFRelease(value);
      CFPreferences::LogValueOfOtherType(kTransparencyKey);
    }
  }
  gHUDColor = CGColor::Grey(0, alpha);
  // Older systems share one colour for both uses. From 0x1070 on, controls are slightly more
  // opaque than the panel: a panel alpha of 0.8 gives 0.848.
  if (CoreFoundation::SystemVersion() < 0x1070)
    gControlHUDColor = gHUDColor;
  else
    gControlHUDColor = CGColor::Grey(gHUDColor->Red(), 1.06f * gHUDColor->Alpha());
  return gHUDColor;
}

// Builds nothing itself, so the result is null until HUDColor has built both colours or the setter
// has supplied one.
CGColorPtr HUDWindow::ControlHUDColor() {
  return gControlHUDColor;
}
void HUDWindow::ControlHUDColor(const CGColorPtr& color) {
  gControlHUDColor = color;
}

float HUDWindow::Transparency() {
  return HUDColor()->Alpha();
}

void HUDWindow::Transparency(float alpha) {
  gHUDColor = CGColor::Grey(0, alpha);
  CFNumber number{Variant(alpha)};
  CFPreferences::SetValue(std::make_shared<CFString>(kTransparencyKey), number.Handle());
}

void HUDWindow::ResetColorsForTesting() {
  gHUDColor.reset();
  gControlHUDColor.reset();
}

void HUDWindow::handleOpen() {
  // The second argument lists features to set and the third those to clear, so this removes
  // opacity. ChangeWindowAttributes below takes the same order and adds its attribute. Both run
  // before Event_Open, so a subclass opens with the window already configured.
  PD_BIND("Carbon", HIWindowChangeFeatures)(this, 0, kWindowIsOpaque);
  PD_BIND("Carbon", SetWindowAlpha)(this, 0.9999f);
  ChangeWindowAttributes(this, kNoTitleBarAttribute, 0);
  Event_Open();
}

bool HUDWindow::handleMouseDown(int x, int y) {
  otherSharedComponents::MouseDownLoc = CGPoint{static_cast<CGFloat>(x), static_cast<CGFloat>(y)};
  systemDrives_ = false;
  // Null while no native window exists. systemDrives_ then stays false and handleMouseDrag does
  // the work.
  QWindow* handle = windowHandle();
  if (inCloseBox(x, y)) {
    otherSharedComponents::MouseDownTag = Variant(int32_t(kClosePressed));
    Refresh(true);
    UpdateNow();
  } else if (x > Width() - 20 && y > Height() - 20 && ResizableHUD) {
    otherSharedComponents::MouseDownTag = Variant(int32_t(kResizing));
    // Replaces the pointer position with the window's corner, so that the pointer's screen
    // position minus this point is directly the new size: Left 100 and pointer at 450 give a width
    // of 350.
    otherSharedComponents::MouseDownLoc =
        CGPoint{static_cast<CGFloat>(Left()), static_cast<CGFloat>(Top())};
    systemDrives_ = handle && handle->startSystemResize(Qt::RightEdge | Qt::BottomEdge);
  } else {
    otherSharedComponents::MouseDownTag = Variant(int32_t(kMoving));
    systemDrives_ = handle && handle->startSystemMove();
  }
  return true;
}

void HUDWindow::handleMouseDrag(int, int) {
  // Setting the geometry here as well would compete with the window manager's own move or resize.
  if (systemDrives_)
    return;
  const CGPoint at = otherSharedComponents::MouseDownLoc;
  const int32_t tag = pressTag();
  if (tag == kMoving) {
    // Subtracting the press point keeps the same spot of the window under the pointer.
    Left(System::MouseX() - whole(at.x));
    Top(System::MouseY() - whole(at.y));
    // The screen is looked up after the move, so the top limit belongs to the screen the window
    // has just reached.
    const Screen s = ScreenAt(InterfaceKitSupport::isOnScreen(this));
    if (Top() < s.AvailableTop)
      Top(s.AvailableTop);
  } else if (tag == kResizing) {
    // Hiding a window here would end the press; Qt repaints once the size is set.
    DisableScreenUpdates();
    // The minimum is applied last and therefore wins if the two limits conflict.
    Width(std::max(std::min(System::MouseX() - whole(at.x), MaxWidth()), MinWidth()));
    Height(std::max(std::min(System::MouseY() - whole(at.y), MaxHeight()), MinHeight()));
    EnableScreenUpdates();
  }
}

void HUDWindow::handleMouseUp(int x, int y) {
  // As for every window: a release that came here ends a move the manager never took.
  if (systemDrives_)
    WindowManager::CancelMoveResize(*this);
  // Closing needs both press and release inside the box; dragging off it before letting go
  // cancels.
  if (pressTag() == kClosePressed && inCloseBox(x, y))
    Close();
  // With kNoPress neither branch of handleMouseDrag runs, and the next paint shows the close box
  // in its grey.
  otherSharedComponents::MouseDownTag = Variant(int32_t(kNoPress));
  systemDrives_ = false;
}

void HUDWindow::handlePaint(::Graphics& g) {
  if (freezeBackground)
    return;
  CGContextPtr context = CGContext::CreateWithWindow(this);
  if (!context)
    return;
  CGContext& c = *context;
  CGContextRef h = c.Handle;
  const float W = static_cast<float>(Width()), H = static_cast<float>(Height());
  c.SaveState();
  c.ClearRect(CGRect{{0, 0}, {W, H}});
  const CGColorPtr colour = HUDColor();
  c.SetFillColor(colour);
  const float a = colour->Alpha();
  // Flips the context so that y grows downward from the top edge. Rectangle correction is switched
  // off below while the title band is drawn in this flipped space.
  CGContextTranslateCTM(h, 0, H);
  CGContextScaleCTM(h, 1, -1);
  ChromeShapes::AddPanelOutline(h, W, H, 7);
  // Clipping to the outline before filling keeps the panel, gradient and band inside the rounded
  // corners. The clip holds until RestoreState.
  CGContextClip(h);
  CGContextFillRect(h, CGRect{{0, 0}, {W, H}});
  c.DisableRectCorrection = true;
  c.DrawLinearGradient(CGPoint{0, 0}, CGColor::Grey(0.37f, a), CGPoint{0, 9},
                       CGColor::Grey(0.29f, a));
  c.SetFillColor(CGColor::Grey(0.23f, a));
  CGContextFillRect(h, CGRect{{0, 9}, {W, 9}});
  c.DisableRectCorrection = false;
  // The flip is its own inverse: y becomes H - y, and a second pass gives H - (H - y) = y. This
  // returns the context to its earlier orientation before text and the close box are drawn.
  CGContextTranslateCTM(h, 0, H);
  CGContextScaleCTM(h, 1, -1);
  c.DrawThemeText(Title(), CGRect{{0, 0}, {W, 19}}, 2, -2, 1, 1, 1);
  c.SetFillColor(pressTag() == kClosePressed ? CGColor::Grey(1, 1) : CGColor::Grey(0.76f, 1));
  c.FillOval(CGRect{{5, 3}, {13, 13}});
  c.SetStrokeColor(CGColor::Grey(0.26f, 1));
  CGContextSetLineCap(h, kCGLineCapRound);
  c.SetLineWidth(1.5f);
  c.DrawLine(8, 6, 15, 13);
  c.DrawLine(8, 13, 15, 6);
  if (ResizableHUD) {
    struct Line {
      float grey, x1, y1, x2, y2;
    };
    // Three light strokes followed by three dark ones, each a pixel further from the corner. The
    // first has equal end points and shows as a dot thanks to the round line cap.
    const Line grip[] = {
        {0.6f, W - 5, H - 5, W - 5, H - 5},    {0.6f, W - 10, H - 5, W - 5, H - 10},
        {0.6f, W - 14, H - 5, W - 5, H - 14},  {0.19f, W - 6, H - 5, W - 5, H - 6},
        {0.19f, W - 11, H - 5, W - 5, H - 11}, {0.19f, W - 15, H - 5, W - 5, H - 15},
    };
    for (const Line& l : grip) {
      c.SetStrokeColor(CGColor::Grey(l.grey, 1));
      c.DrawLine(l.x1, l.y1, l.x2, l.y2);
    }
  }
  // Looked up by name first, since a system without the function could not bind it.
  if (SystemLibraries::IsFunctionAvailable("HIWindowInvalidateShadow", "Carbon"))
    PD_BIND("Carbon", HIWindowInvalidateShadow)(this);
  // Drops the clip, line settings and colours of the chrome before the subclass paints.
  c.RestoreState();
  Event_Paint(g);
  context.reset();
}
