/*
 * Draws a themed button and turns mouse, keyboard and focus events into calls of its handlers.
 * Setters and events change fields and then ask for a repaint, and drawButton works out the look
 * from those fields at each paint. mouseStatus links the two sides: 0 is idle, 1 pressed, 2
 * pressed for a contextual menu and 3 hovered. customControl, decided when the mouse goes down,
 * sends the later drag and release either to the owner's handlers or to the button's own tracking.
 */
#include "uikit/controls/ifkButton.h"

#include "platform/carbon/ThemeDrawing.h"
#include "uikit/controls/ifkColors.h"
#include "uikit/windows/InterfaceKitSupport.h"

using namespace InterfaceKitSupport;

namespace {

constexpr int kControlHeight = -1;

// Draw heights by style for sizes 1, 2, 3 and any other non-zero size: a
// theme metric, or the control's own height.
struct HeightRow {
  int32_t style;
  int32_t bySize[4];
};
// Searched by style, so the order of rows is free. Styles 3, 10 and 16 have no row and take the
// control's own height.
constexpr HeightRow kHeights[] = {
    {0, {19, 35, 98, kControlHeight}},
    {1, {2, 21, 88, kControlHeight}},
    {2, {3, 36, 99, kControlHeight}},
    {4, {30, 31, 96, kControlHeight}},
    {11, {30, 31, 96, kControlHeight}},
    {5, {17, 23, 90, kControlHeight}},
    {6, {25, 25, 25, 25}},
    {7, {27, 86, 86, kControlHeight}},
    {8, {20, 20, 20, 20}},
    {9, {40, 18, 18, 18}},
    {12, {19, 19, 19, 19}},
    {13, {139, 140, 140, 140}},
    {14, {18, 18, 18, 18}},
    {15, {136, 136, 136, 136}},
    {17, {136, 136, 136, 136}},
};

// Theme kinds by style for sizes 0, 1, 2, 3 and any other size.
constexpr int32_t kKinds[18][5] = {
    {0, 25, 26, 27, 0},   // push button
    {1, 1, 13, 19, 1},    // check box
    {2, 2, 14, 20, 2},    // radio button
    {3, 3, 3, 3, 3},      // bevel button
    {5, 28, 29, 30, 5},   // popup button
    {4, 4, 23, 24, 4},    // arrow button
    {6, 6, 6, 6, 6},      // disclosure button
    {7, 7, 21, 22, 7},    // little arrows
    {10, 10, 10, 10, 10}, // list header
    {12, 12, 11, 11, 12}, // round button
    {15, 15, 15, 15, 15}, // rounded bevel button
    {16, 16, 17, 18, 16}, // combo box
    {31, 31, 31, 31, 31}, // flat
    {32, 32, 33, 32, 32}, // light flat
    {34, 34, 34, 34, 34}, // round help button
    {35, 35, 35, 35, 35}, // plain flat
    {-1, -1, -1, -1, -1}, // drawn by the button itself
    {36, 36, 36, 36, 36}, // rollover
};

// The column of kKinds for a size: 0 to 3 map to themselves, and others, negative ones included,
// share the last, so 7 gives 4.
int sizeColumn(int32_t size) {
  return size >= 0 && size <= 3 ? size : 4;
}

} // namespace

ifkButton::ifkButton(QWidget* parent) : Canvas(parent) {}

void ifkButton::Caption(const std::string& text) {
  mCaption = text;
  update(true);
}

void ifkButton::icon(const PictureRef& picture) {
  micon = picture;
  update(true);
}

void ifkButton::TextFont(const std::string& font) {
  mTextFont = font;
  update(true);
}

void ifkButton::TextSize(int32_t size) {
  mTextSize = size;
  update(true);
}

void ifkButton::TextAlignment(int32_t alignment) {
  mTextAlignment = alignment;
  update(true);
}

void ifkButton::Type(int32_t type) {
  mType = type;
  update(true);
}

void ifkButton::Size(int32_t size) {
  mSize = size;
  // Called once mSize is stored, so a handler that asks for the draw height gets the one for the
  // new size.
  if (Resized)
    Resized();
  update(true);
}

void ifkButton::Style(int32_t style) {
  mStyle = style;
  update(false);
}

void ifkButton::IntegerValue(int32_t value) {
  // A negative value is dropped and the old one stays.
  if (value >= 0)
    mValue = value;
  update(false);
}

// Shows a press without the mouse. update only schedules a paint, so UpdateWindowNow is needed
// before Action: otherwise mouseStatus would be back at 0 before the pressed look was drawn.
void ifkButton::Push() {
  mouseStatus = 1;
  update(false);
  UpdateWindowNow();
  if (Action)
    Action();
  mouseStatus = 0;
  update(false);
  UpdateWindowNow();
}

int32_t ifkButton::getDrawHeight() {
  if (mSize == 0)
    return Height();
  for (const HeightRow& row : kHeights)
    if (row.style == mStyle) {
      // Sizes 1 to 3 become indexes 0 to 2, others index 3. Style 0 at size 2 reads metric 35; at
      // size 5 it reads kControlHeight, which means Height().
      const int32_t metric = row.bySize[mSize >= 1 && mSize <= 3 ? mSize - 1 : 3];
      return metric == kControlHeight ? Height() : FixedSize(metric);
    }
  return Height();
}

// Gives the theme kind and the width kept free at the left for the mark of a check box or radio
// button. Style 1 at size 2 gives kind 13 and the metric 51. The range test keeps mStyle within
// the 18 rows of kKinds.
void ifkButton::kindAndOffset(int32_t& kind, int32_t& offset) const {
  offset = 0;
  if (mStyle < 0 || mStyle > 17) {
    kind = 0;
    return;
  }
  kind = kKinds[mStyle][sizeColumn(mSize)];
  if (mStyle == 1)
    offset = FixedSize(mSize == 2 ? 51 : mSize == 3 ? 89 : 50);
  else if (mStyle == 2)
    offset = FixedSize(mSize == 2 ? 53 : mSize == 3 ? 100 : 52);
}

// The argument has no effect: either value schedules a repaint, and Qt merges several requests
// into one paint.
void ifkButton::update(bool) {
  QWidget::update();
}

bool ifkButton::inside(int x, int y) const {
  return x > 0 && x < width() && y > 0 && y < height();
}

void ifkButton::drawButton() {
  Graphics* window = getGraphics(this);
  int32_t drawHeight = getDrawHeight();
  if (drawHeight == 0)
    drawHeight = Height();
  if (!window || !Displayable(this))
    return;
  CGRect bounds = getBounds(this);
  const ifkThemeState enabled = EnabledStatus(this);
  int32_t offset = 0;

  // Style 16 bypasses the theme, since its row in kKinds holds -1, which is no theme kind. It gets
  // a background only while selected or pressed.
  if (mStyle == 16) {
    if (Value() || mouseStatus == 1 || mouseStatus == 2) {
      window->ForeColor = ifkColors::IconLabelBackgroundSelected();
      window->FillRoundRect(bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height,
                            8, 8);
    }
  } else {
    // The order sets the priority: an inactive button never looks hovered or pressed, and hovering
    // changes the theme state for style 17 alone.
    ThemeDrawState state = kThemeStateActive;
    if (enabled == ifkThemeState::Inactive)
      state = kThemeStateInactive;
    else if (mouseStatus == 3 && mStyle == 17)
      state = kThemeStateRollover;
    else if (mouseStatus == 1 || mouseStatus == 2)
      state = kThemeStatePressedUp;
    ThemeButtonAdornment adornment = kThemeAdornmentNone;
    if (Default)
      adornment |= kThemeAdornmentDefault;
    if (hasFocus)
      adornment |= kThemeAdornmentFocus;
    if (mValue == 1)
      adornment |= kThemeAdornmentOnMark;
    if (mValue == 2)
      adornment |= kThemeAdornmentMixedMark;
    // Has to come before info is filled and the caption is placed, as both use its results. For
    // style 16 it is not called and offset stays 0.
    kindAndOffset(mKind, offset);
    bounds.size.height = static_cast<CGFloat>(drawHeight);
    bounds.size.width = static_cast<CGFloat>(Width());
    HIThemeButtonDrawInfo info;
    info.version = 0;
    info.state = state;
    info.kind = static_cast<ThemeButtonKind>(mKind);
    // Keeps the low 16 bits, the width of a ThemeButtonValue: 2 stays 2, while 65537 would become
    // 1.
    info.value = static_cast<ThemeButtonValue>(mValue & 0xFFFF);
    info.adornment = adornment;
    // Moves only the theme's shape up by 2; the caption and icon are placed separately below and
    // stay where they are.
    if (mKind == 11 || mKind == 12 || mKind == 32)
      bounds.origin.y -= 2;
    if (const ScopedCGContext context(window); context) {
      HIRect label{};
      HIThemeDrawButton(&bounds, &info, context.get(), kHIThemeOrientationNormal, &label);
    }
  }

  ::Graphics& g = *graphics();
  g.TextFont = mTextFont;
  g.TextSize = mTextSize;
  g.Bold = Bold;
  g.Underline = UnderLine;
  g.Italic = Italic;

  ifkTextStyle textStyle = ifkTextStyle::Plain;
  // Comes after g.Bold was set from the Bold field, so that a selected style 16 is bold whatever
  // the field says.
  if (mStyle == 16 && (Value() || mouseStatus == 1 || mouseStatus == 2)) {
    g.Bold = true;
    textStyle = ifkTextStyle::DarkEngraved;
  } else if (mStyle == 13) {
    textStyle = Value()                            ? ifkTextStyle::WhiteOnDark
                : enabled == ifkThemeState::Active ? ifkTextStyle::LightBevel
                                                   : ifkTextStyle::Plain;
  } else if (mStyle == 17) {
    // Hovering counts here as well as pressing, as any status but 0 gives the white text.
    textStyle = mouseStatus == 0 ? ifkTextStyle::LightBevel : ifkTextStyle::WhiteOnDark;
  }
  ifkIconStyle iconStyle = ifkIconStyle::Plain;
  if (enabled == ifkThemeState::Inactive)
    iconStyle = ifkIconStyle::Disabled;
  else if (mouseStatus == 1 || mouseStatus == 2 || mStyle == 16)
    iconStyle = ifkIconStyle::Pressed;
  const ifkIconPlacement placement =
      iconPlacement == 1 ? ifkIconPlacement::Above : ifkIconPlacement::Left;

  DrawCaptionAndIcon(&g, mCaption, offset, 0, Width() - offset, drawHeight, mTextAlignment,
                     textStyle, micon, placement, iconStyle, enabled);
  // Runs last, so what the owner paints lies over the button, caption and icon.
  if (Paint)
    Paint(g);
}

void ifkButton::Event_Open() {
  // Set ahead of the Open handler, which can therefore still change them.
  EraseBackground = false;
  AcceptFocus(true);
  UseFocusRing = false;
  if (Open)
    Open();
}

void ifkButton::Event_Paint(::Graphics&) {
  drawButton();
}

void ifkButton::Event_GotFocus() {
  hasFocus = true;
  if (GotFocus)
    GotFocus();
  update(false);
}

void ifkButton::Event_LostFocus() {
  hasFocus = false;
  if (lostFocus)
    lostFocus();
  update(false);
}

void ifkButton::Event_MouseEnter() {
  mouseStatus = 3;
  update(false);
  if (MouseEnter)
    MouseEnter();
}

void ifkButton::Event_MouseExit() {
  mouseStatus = 0;
  update(false);
  if (MouseExit)
    MouseExit();
}

bool ifkButton::Event_MouseDown(int x, int y) {
  // A contextual click comes as the contextual-menu request.
  if (IsContextualClick())
    return false;
  // The owner is asked first. When its handler returns true it has the whole gesture, and the
  // button neither looks pressed nor calls Action at the release.
  if (MouseDown && MouseDown(x, y)) {
    customControl = true;
    return true;
  }
  customControl = false;
  mouseStatus = 1;
  update(false);
  // With a menu the press ends here: the item PopUp returns goes to MenuAction, the pressed look
  // is cleared and false is returned. The menu opens only when MenuAction is set.
  if (Menu) {
    if (MenuAction) {
      const CGPoint at = getScreenXY(this);
      const MenuItemRef chosen = Menu->PopUp(static_cast<int>(at.x), static_cast<int>(at.y));
      MenuAction(chosen);
    }
    mouseStatus = 0;
    update(false);
    return false;
  }
  return true;
}

void ifkButton::Event_MouseDrag(int x, int y) {
  if (customControl) {
    if (MouseDrag)
      MouseDrag(x, y);
    return;
  }
  // Dragging off the button lifts it and dragging back presses it again; a repaint is asked for
  // only when that changes.
  const int32_t now = inside(x, y) ? 1 : 0;
  if (now != mouseStatus) {
    mouseStatus = now;
    update(false);
  }
}

void ifkButton::Event_MouseUp(int x, int y) {
  if (customControl) {
    if (MouseUP)
      MouseUP(x, y);
    return;
  }
  // Only a release inside counts as a click. The value changes before Action, so the handler reads
  // the new one: type 1 flips it, type 2 turns it on and other types leave it. The pointer is
  // still over the button afterwards, hence status 3.
  if (inside(x, y)) {
    if (mType == 1)
      Value(!Value());
    else if (mType == 2)
      Value(true);
    if (Action)
      Action();
    mouseStatus = 3;
  } else {
    mouseStatus = 0;
  }
  update(false);
}

bool ifkButton::Event_ConstructContextualMenu(MenuItem&, int x, int y) {
  // Event_MouseDown returns early for a contextual click, so the owner's MouseDown gets its chance
  // here instead.
  if (MouseDown && MouseDown(x, y)) {
    customControl = true;
  } else {
    customControl = false;
    mouseStatus = 2;
    update(false);
  }
  return true;
}

bool ifkButton::Event_KeyDown(const std::string& key) {
  if (key == " ") {
    // The same sequence as in Push: the pressed look is painted before Action runs and cleared
    // after it.
    mouseStatus = 1;
    Refresh();
    UpdateWindowNow();
    if (Action)
      Action();
    mouseStatus = 0;
    update(false);
  }
  return false;
}
