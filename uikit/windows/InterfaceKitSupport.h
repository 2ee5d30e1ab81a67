// The interface kit's support module: Quartz contexts on a framework
// Graphics, captions with icons, icon variants, drop shadows and gradients,
// the built-in button icons, and the theme, control, window and screen
// queries its controls and windows ask before they draw.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/coregraphics/CGContext.h"
#include "platform/framework/Color.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Picture.h"

class Graphics;
class QWidget;
class RectControl;

namespace InterfaceKitSupport {

enum class ifkThemeState : int32_t { Inactive = 0, Active = 1 };
enum class ifkTextStyle : int32_t { Plain = 0, DarkEngraved = 1, LightBevel = 2, WhiteOnDark = 3 };
enum class ifkIconPlacement : int32_t { Left = 0, Above = 1 };
enum class ifkIconStyle : int32_t {
  Plain = 0,
  Disabled = 1,
  Pressed = 2,
  Engraved = 3,
  EngravedInversed = 4,
};
enum class ifkButtonIconID : int32_t {
  ArrowLeft = 0,
  ArrowRight = 1,
  AlignLeft = 2,
  AlignCenter = 3,
  AlignRight = 4,
  FullScreen = 5,
  IconViewMode = 6,
  ListViewMode = 7,
  ColumnViewMode = 8,
  Plus = 9,
  Minus = 10,
  ActionSmall = 11,
  House = 12,
  ActionLarge = 13,
  ClearDisc = 14,
};

// --- Drawing ---

// A Quartz context drawing into g; with flipped its origin is g's top-left
// corner and y grows downward. Null for a nil g, one without a port, or when
// the system refuses (logged). Every context must go to ReleaseQDCGRef within
// the same drawing event.
CGContextRef CreateCGContext(Graphics* g, bool flipped);
// Ends a context from CreateCGContext; null does nothing. A context it did
// not make raises KeyNotFoundException and ends nothing.
void ReleaseQDCGRef(CGContextRef context);

// A flipped context from CreateCGContext for the length of a drawing,
// released on every way out; null when none could be made.
class ScopedCGContext {
public:
  explicit ScopedCGContext(Graphics* g) : context_(CreateCGContext(g, true)) {}
  ~ScopedCGContext() { ReleaseQDCGRef(context_); }
  ScopedCGContext(const ScopedCGContext&) = delete;
  ScopedCGContext& operator=(const ScopedCGContext&) = delete;
  CGContextRef get() const { return context_; }
  explicit operator bool() const { return context_ != nullptr; }

private:
  CGContextRef context_;
};

// Lays out the caption (with "&&" as "&", single "&" dropped, cut to the room
// with "…") and the icon as one block in the box by alignment 0 to 8, and
// draws them into g in g's font: the caption in the theme's text colours for
// state, the icon in its style's variant.
void DrawCaptionAndIcon(Graphics* g, const std::string& caption, int left, int top, int width,
                        int height, int alignment, ifkTextStyle textStyle, const PictureRef& icon,
                        ifkIconPlacement placement, ifkIconStyle iconStyle, ifkThemeState state);
// The text cut to width with "…" (one character fewer than a caption's cut).
std::string ClipString(Graphics& g, const std::string& text, int width);

// New pictures of the icon's size; the icon is left as it was.
// Half as opaque: every mask level m becomes 128 + m * 127 / 255.
PictureRef AsDisabledIcon(const Picture& icon);
// Darker: every colour channel v becomes v - 128, not below 0.
PictureRef AsPressedIcon(const Picture& icon);
// One row taller: the icon over a white copy of its silhouette one pixel lower.
PictureRef AsEngraved(const Picture& icon);
// AsEngraved with every colour channel inverted.
PictureRef AsEngravedInversed(const Picture& icon);

// Fills the rectangle (top-left coordinates of g) in black with a shadow of
// the system's default colour offsetY pixels below and offsetX to the right,
// blurred by blur; the next shape drawn over the rectangle leaves only the
// shadow showing. Nothing for a nil g or when no context can be opened on it;
// the eighth value is not used.
void DrawDropShadow(Graphics* g, float x, float y, float width, float height, float offsetX,
                    float offsetY, float blur, float unused);
// The same in a context's own space, with the offset in the system's base
// space (positive y up), in the context's fill colour.
void DrawDropShadow(CGContextRef context, float x, float y, float width, float height,
                    float offsetX, float offsetY, float blur);

// Mode 0: one line per row from the start colour at the top to the end colour
// at the bottom; 1: mirrored (the end colour in the middle); 2: the end colour
// alone; other modes nothing. A height of 1 draws the start colour, 0 or less
// nothing. The two reals are not used.
void DrawGradient(Graphics* g, int left, int top, int width, int height, const Color& start,
                  const Color& end, int mode, float unused1 = 0, float unused2 = 0);

// --- Built-in button icons ---

// A new picture with a mask, built at each call; nil for an id outside 0 to 14.
PictureRef buttonIcon(ifkButtonIconID id);

// --- Theme, control, window and screen queries ---

PD_LOCALIZED(kThemeVisualStyleError, "InterfaceKitSupport.kThemeVisualStyleError",
             "Unable to retreive Visual Style Name");

// Visible, and when its parent is a page of a stack (tab or page panel) that
// page shows; only the direct parent counts. NilObjectException for nil.
bool Displayable(const QWidget* control);
// Active when the control is enabled and its window active.
ifkThemeState EnabledStatus(const RectControl* control);
// The appearance theme's identifier; kThemeVisualStyleError's text on failure.
std::string CurrentVisualTheme(bool unused = false);
bool isUsingVisualTheme();
// The theme metric in pixels, 0 when the theme has none.
int32_t FixedSize(int32_t metric, QWidget* unusedWindow = nullptr,
                  const std::string& unusedText = "", int32_t unusedNumber = 0);

// The drawing of the control's window while the control paints, in the
// coordinates getBounds gives; null outside its paint. NilObjectException for
// a nil control or one in no window.
Graphics* getGraphics(RectControl* control);
// The control's rectangle in the coordinates of getGraphics: its Left and Top,
// plus its container's when its Window is a container control.
CGRect getBounds(const RectControl* control);
CGRect createRect(float x, float y, float width, float height);
// The control's top-left corner on the screen.
CGPoint getScreenXY(const RectControl* control);

// Window attribute bits, numbered from 1.
bool WindowAttributeTest(QWidget* window, int32_t attribute);
// Bits above 32 change nothing; a refusal is logged.
void WindowAttributesChange(QWidget* window, int32_t attribute, bool on);
// The index of the screen sharing the most area with the window's content; 0 when none does.
int32_t isOnScreen(QWidget* window);
bool isLeopardOrHigher();
bool isSnowLeopard();
// Shows or hides the menu bar.
void GlobalMenuBar(bool visible);
// Changes nothing.
void _ChangeWindowStyle(QWidget* window, int32_t attributes, bool on);

} // namespace InterfaceKitSupport
