/*
 * Lays segments out from left to right, draws them in the chosen look and turns mouse and keys
 * into selection changes. Painting feeds hit testing: drawSegments works out the shared automatic
 * width, and selectSeg later reads it through widthOf. A press only marks a segment Pressed; the
 * release or the space bar goes through applyMode, which changes Selected and calls Action. The
 * keyboard position mValue is kept apart from the selection. The palette looks also need
 * fakePalletGraphics, built on opening and at each Style change.
 */
#include "uikit/controls/ifkSegmentView.h"

#include <QByteArray>
#include <QPainter>
#include <cmath>
#include <cstring>

#include "platform/carbon/ThemeDrawing.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/RGBSurface.h"
#include "platform/framework/System.h"
#include "uikit/windows/InterfaceKitSupport.h"

using namespace InterfaceKitSupport;

namespace {

// The palette look: column 0 an unselected face, 1 the separator, 2 a
// selected or pressed face, 3 the same in the graphite appearance.
constexpr uint32_t kPalette[25][4] = {
    {0x8C8C8C, 0x8C8C8C, 0x8C8C8C, 0x8C8C8C}, {0xEBEBEB, 0xC9C9C9, 0x84B1EB, 0x9CA7B4},
    {0xEBEBEB, 0xC9C9C9, 0x84B1EB, 0x9CA9B6}, {0xEBEBEB, 0xC9C9C9, 0x87B4EC, 0xA0ABB8},
    {0xECECEC, 0xCACACA, 0x89B6EC, 0xA3ADBA}, {0xEDEDED, 0xCCCCCC, 0x8AB8ED, 0xA7B1BD},
    {0xEEEEEE, 0xCDCDCD, 0x8CBAEE, 0xA9B4C0}, {0xEFEFEF, 0xCECECE, 0x8FBDF0, 0xADB7C3},
    {0xEFEFEF, 0xCECECE, 0x90C1F0, 0xB0BAC6}, {0xF0F0F0, 0xCFCFCF, 0x92C4F2, 0xB4BEC9},
    {0xF2F2F2, 0xD0D0D0, 0x94C8F2, 0xB7C1CC}, {0xF3F3F3, 0xD2D2D2, 0x97CCF3, 0xBBC3CE},
    {0xF3F3F3, 0xD2D2D2, 0x97CCF3, 0xBDC5D0}, {0xD3D3D3, 0x9F9F9F, 0x52ACED, 0x95A8B9},
    {0xD9D9D9, 0x9F9F9F, 0x52ACED, 0x98ABBC}, {0xDCDCDC, 0xA3A3A3, 0x57B2EF, 0x9DAFC0},
    {0xE0E0E0, 0xA5A5A5, 0x5AB7F2, 0xA1B4C5}, {0xE4E4E4, 0xA9A9A9, 0x5FBEF3, 0xA7BACA},
    {0xE7E7E7, 0xACACAC, 0x63C4F4, 0xAEC0CF}, {0xE9E9E9, 0xADADAD, 0x66CBF7, 0xB4C7D5},
    {0xECECEC, 0xB1B1B1, 0x6ACEF9, 0xBBCDDB}, {0xEFEFEF, 0xB3B3B3, 0x70D3FB, 0xC2D3E0},
    {0xF2F2F2, 0xB5B5B5, 0x75D9FD, 0xC6D8E5}, {0xF2F2F2, 0xB5B5B5, 0x77DDFD, 0xCBDBE9},
    {0x808080, 0x808080, 0x808080, 0x808080},
};

// A 1 by 25 grey gradient as a raw bitmap block: width, height, a format
// byte (3: 24-bit), three bytes not read, then red, green, blue per pixel.
constexpr const char* kPaletteBackground =
    "AQAAABkAAAADCAAA6enp5+fn5ubm5eXl5OTk5OTk4uLi4eHh39/f39/f3t7e3t7e29vb29vb2tra2dnZ2NjY1tbW1tbW"
    "1NTU1NTU09PT0dHR0NDQk5OT";

constexpr const char* kGraphite = "com.apple.theme.appearance.aqua.graphite";

} // namespace

ifkSegmentView::ifkSegmentView(QWidget* parent) : Canvas(parent) {
  AcceptTabs = true;
}

// Appends without asking for a redraw. Automatic widths are shared out anew at the next paint, and
// hit testing uses the old width until then.
void ifkSegmentView::AddSegment(const std::string& caption, const PictureRef& icon,
                                const Variant& tag) {
  auto s = std::make_shared<SegmentViewPiece>();
  s->Caption = caption;
  s->icon = icon;
  s->Tag = tag;
  Segment.push_back(s);
}

// In toggle mode several segments can be selected at once; this returns the leftmost.
SegmentViewPieceRef ifkSegmentView::SelectedSegment() const {
  for (const auto& s : Segment)
    if (s && s->Selected)
      return s;
  return nullptr;
}

SegmentViewPieceRef ifkSegmentView::SegmentByTag(const Variant& tag) const {
  for (const auto& s : Segment)
    if (s && s->Tag == tag)
      return s;
  return nullptr;
}

// The flag has no effect. QWidget::update() only schedules a paint, and several calls before the
// event loop runs merge into one.
void ifkSegmentView::update(bool) {
  QWidget::update();
}

void ifkSegmentView::Size(int32_t size) {
  mSize = size;
  update(true);
}

void ifkSegmentView::Style(int32_t style) {
  // Must be stored before the rebuild, which reads mStyle to choose the picture.
  mStyle = style;
  buildfakePalletGraphics();
}

// A Width of -1 marks an automatic segment. autoSegWidth is 0 until a paint computes it, so such a
// segment cannot be hit before then.
int32_t ifkSegmentView::widthOf(const SegmentViewPiece& s) const {
  return s.Width == -1 ? static_cast<int32_t>(autoSegWidth) : s.Width;
}

SegmentViewPieceRef ifkSegmentView::selectSeg(int32_t x) {
  // Cleared first, so that a miss also ends the hover; only style 4 sets it again below.
  mouseOverSeg = -1;
  int32_t left = 0;
  for (size_t i = 0; i < Segment.size(); ++i) {
    const SegmentViewPieceRef& s = Segment[i];
    if (!s) {
      System::DebugLog("SegmentView Nil Segment " + std::to_string(i));
      return nullptr;
    }
    const int32_t w = widthOf(*s);
    // Both bounds are exclusive: with two segments 100 wide, 1 to 99 hits the first and 101 to 199
    // the second, while 0, 100 and 200 hit neither. A disabled or unclickable segment is passed
    // over, but its width still counts.
    if (left < x && x < left + w && !s->Unclickable && s->Enabled) {
      if (mStyle == 4) {
        mouseOverSeg = static_cast<int32_t>(i);
        update(true);
      }
      return s;
    }
    left += w;
  }
  return nullptr;
}

void ifkSegmentView::applyMode(const SegmentViewPieceRef& s) {
  switch (Mode) {
  case 0:
    // Clearing the whole list before setting s leaves one segment selected, and clicking the
    // selected one keeps it selected.
    for (const auto& other : Segment)
      if (other)
        other->Selected = false;
    s->Selected = true;
    break;
  case 1:
    s->Selected = !s->Selected;
    break;
  case 2:
    break;
  default:
    // An unknown mode changes nothing and does not reach Action.
    return;
  }
  if (Action)
    Action(s);
}

void ifkSegmentView::Event_Open() {
  EraseBackground = false;
  UseFocusRing = false;
  AcceptFocus(true);
  buildfakePalletGraphics();
  if (Open)
    Open();
}

void ifkSegmentView::Event_Paint(::Graphics&) {
  drawSegments();
}

bool ifkSegmentView::Event_MouseDown(int x, int y) {
  const SegmentViewPieceRef hit = selectSeg(x);
  if (!hit)
    return false;
  if (MouseDown && MouseDown(x, y, hit))
    return true;
  previouslySelected = hit;
  hit->Pressed = true;
  update(true);
  return true;
}

void ifkSegmentView::Event_MouseDrag(int x, int) {
  const SegmentViewPieceRef hit = selectSeg(x);
  // The pressed look follows the pointer. Over a gap or a disabled segment hit is nil, and the
  // last segment keeps its pressed look.
  if (hit && hit != previouslySelected) {
    if (previouslySelected)
      previouslySelected->Pressed = false;
    previouslySelected = hit;
    hit->Pressed = true;
    update(true);
  }
}

void ifkSegmentView::Event_MouseUp(int x, int) {
  const SegmentViewPieceRef hit = selectSeg(x);
  // A release elsewhere has to drop the old pressed look here, since the branch below clears only
  // the segment under the pointer. That segment is activated even if the press began on another.
  if (previouslySelected && previouslySelected != hit)
    previouslySelected->Pressed = false;
  if (hit) {
    hit->Pressed = false;
    applyMode(hit);
  }
  update(true);
}

void ifkSegmentView::Event_MouseMove(int x, int) {
  // This is more than a lookup: in style 4 it also moves the hover index.
  const SegmentViewPieceRef hit = selectSeg(x);
  HelpTag(hit ? hit->ToolTip : std::string());
}

void ifkSegmentView::Event_MouseExit() {
  mouseOverSeg = -1;
  update(true);
}

bool ifkSegmentView::Event_KeyDown(const std::string& key) {
  const int32_t last = Count();
  const char code = key.size() == 1 ? key[0] : 0;
  if (code == 28) {
    mValue = std::max(mValue - 1, 0);
    update(true);
  } else if (code == 29) {
    // With no segments last is -1, and the index below would fall outside the list.
    if (last < 0)
      return false;
    // Steps to the next segment and on past unclickable ones: from 0, with segment 1 unclickable,
    // it lands on 2.
    int32_t at = std::min(mValue + 1, last);
    while (at < last && Segment[static_cast<size_t>(at)] &&
           Segment[static_cast<size_t>(at)]->Unclickable)
      ++at;
    // Only unclickable segments lie ahead: the focus stays where it is.
    if (at == last && Segment[static_cast<size_t>(at)] &&
        Segment[static_cast<size_t>(at)]->Unclickable)
      return false;
    mValue = at;
    update(true);
  } else if (code == 9) {
    // With three segments last is 2: Tab goes from 0 to 1 to 2, and the next Tab leaves the
    // control. An empty control hands the focus on at once.
    if (mValue >= last) {
      // The last segment hands the focus on, so that Tab never traps it.
      focusNextChild();
      return false;
    }
    ++mValue;
    update(true);
  } else if (key == " ") {
    if (mValue < 0 || mValue > last)
      return false;
    const SegmentViewPieceRef s = Segment[static_cast<size_t>(mValue)];
    if (!s || !s->Enabled || s->Unclickable)
      return false;
    s->Pressed = true;
    // The pressed look must be on screen before applyMode calls Action; update() alone would paint
    // only after this method has returned.
    Refresh();
    UpdateWindowNow();
    applyMode(s);
    s->Pressed = false;
    update(true);
  } else {
    update(true);
  }
  return false;
}

void ifkSegmentView::Event_GotFocus() {
  hasFocus = true;
  update(true);
}

void ifkSegmentView::Event_LostFocus() {
  hasFocus = false;
  update(true);
}

int32_t ifkSegmentView::segmentHeight() const {
  if (mStyle == 3 || mStyle == 4)
    return 25;
  int32_t metric = 0;
  switch (mSize) {
  case 1:
    metric = 10;
    break;
  case 2:
    metric = 15;
    break;
  case 3:
    metric = 103;
    break;
  default:
    return Height();
  }
  const int32_t v = FixedSize(metric);
  // A metric of 0 would leave the captions no height, so the control's own height stands in.
  return v == 0 ? Height() : v;
}

void ifkSegmentView::drawSegments() {
  const CGRect bounds = getBounds(this);
  Graphics* window = getGraphics(this);
  if (!window || !Displayable(this))
    return;
  const int32_t last = Count();
  const int32_t F = segmentHeight();
  if (mStyle == 4 && fakePalletGraphics) {
    window->UseOldRenderer = true;
    window->DrawPicture(*fakePalletGraphics, bounds.origin.x, bounds.origin.y, bounds.size.width,
                        25);
    window->UseOldRenderer = false;
  }

  // Settled before any segment is drawn, because widthOf reads autoSegWidth. Fixed widths and 2
  // pixels come off first and the rest is shared, rounded up: 300 wide with three automatic
  // segments gives 298 / 3 = 99.33, so 100 each.
  double fixed = 0;
  int automatic = 0;
  for (const auto& s : Segment)
    if (s) {
      if (s->Width == -1)
        ++automatic;
      else
        fixed += s->Width;
    }
  autoSegWidth = automatic ? std::ceil((Width() - fixed - 2) / automatic) : 0;

  const ifkThemeState enabled = EnabledStatus(this);
  if (SystemLibraries::IsFunctionAvailable("HIThemeDrawSegment", "Carbon")) {
    if (mStyle == 3) {
      ::Graphics& g = *graphics();
      g.UseOldRenderer = true;
      const bool graphite = CurrentVisualTheme() == kGraphite;
      int32_t x = 0;
      QRect focused;
      for (size_t i = 0; i < Segment.size(); ++i) {
        const SegmentViewPieceRef& s = Segment[i];
        if (!s)
          continue;
        const int32_t w = widthOf(*s);
        if (fakePalletGraphics) {
          // The chosen column, one pixel wide, is stretched over the whole segment. Column 1 then
          // covers the left pixel of each segment but the first.
          const int column = s->Selected || s->Pressed ? (graphite ? 3 : 2) : 0;
          const int h = fakePalletGraphics->Height();
          g.DrawPicture(*fakePalletGraphics, x, 0, w, h, column, 0, 1, h);
          if (i > 0)
            g.DrawPicture(*fakePalletGraphics, x, 0, 1, h, 1, 0, 1, h);
        }
        // Only remembered here: a ring drawn now could be painted over by the next segment's face.
        if (enabled == ifkThemeState::Active && hasFocus && static_cast<int32_t>(i) == mValue)
          focused = QRect(x, 0, w, Height());
        x += w;
      }
      g.UseOldRenderer = false;
      // The pictures have no focus adornment: the framework's ring marks the segment.
      if (QPainter* p = g.Handle(); p && !focused.isEmpty())
        DrawFocusRing(*p, focused, palette());
    } else if (const ScopedCGContext scoped(window); scoped) {
      const CGContextRef context = scoped.get();
      auto drawSegment = PD_BIND("Carbon", HIThemeDrawSegment);
      auto drawButton = PD_BIND("Carbon", HIThemeDrawButton);
      HIRect face = bounds;
      face.origin.x = std::trunc(face.origin.x);
      if (mStyle == 2)
        face.size.height = static_cast<CGFloat>(F);
      if (mStyle == 4) {
        face.origin.y += 5;
        face.size.height = 25;
      }
      for (size_t i = 0; i < Segment.size(); ++i) {
        const SegmentViewPieceRef& s = Segment[i];
        if (!s)
          continue;
        const int32_t index = static_cast<int32_t>(i);
        face.size.width = static_cast<CGFloat>(widthOf(*s));
        // The order of the tests matters: pressed beats hovering, hovering beats enabled, and the
        // rest is inactive. Selection alters the state only where isLeopardOrHigher() is false;
        // elsewhere info.value alone shows it.
        ThemeDrawState state = kThemeStateInactive;
        if (s->Pressed)
          state = kThemeStatePressedUp;
        else if (mStyle == 4 && index == mouseOverSeg)
          state = kThemeStateRollover;
        else if (s->Enabled)
          state = s->Selected && !isLeopardOrHigher() ? ThemeDrawState(kThemeStatePressedDown)
                                                      : ThemeDrawState(kThemeStateActive);
        const bool focus = enabled == ifkThemeState::Active && hasFocus && index == mValue;
        if (mStyle == 2 || mStyle == 4) {
          HIThemeButtonDrawInfo info;
          info.state = state;
          info.kind = mStyle == 2 ? kThemeFlatButton : kThemeRolloverButton;
          info.value = s->Selected ? kThemeButtonOn : kThemeButtonOff;
          info.adornment = focus ? kThemeAdornmentFocus : kThemeAdornmentNone;
          // A copy one pixel wider, so that each button overlaps the left edge of its neighbour.
          // face keeps the true width because it also sets the step to the next segment.
          HIRect wider = face;
          wider.size.width += 1;
          drawButton(&wider, &info, context, kHIThemeOrientationNormal, nullptr);
        } else {
          HIThemeSegmentDrawInfo info;
          info.state = state;
          info.value = s->Selected ? kThemeButtonOn : kThemeButtonOff;
          info.size = mSize == 2   ? kHIThemeSegmentSizeSmall
                      : mSize == 3 ? kHIThemeSegmentSizeMini
                                   : kHIThemeSegmentSizeNormal;
          // Styles 2, 3 and 4 are handled above, so 0 and 1 pass through as the theme's segment
          // kinds.
          info.kind = static_cast<ThemeSegmentKind>(mStyle);
          // A single segment is both first and last, so this case is tested first. Three segments
          // become first, middle and last, and the first two get a trailing separator.
          if (last == 0)
            info.position = kHIThemeSegmentPositionOnly;
          else if (index == 0)
            info.position = kHIThemeSegmentPositionFirst;
          else if (index == last)
            info.position = kHIThemeSegmentPositionLast;
          else
            info.position = kHIThemeSegmentPositionMiddle;
          info.adornment = info.position == kHIThemeSegmentPositionFirst ||
                                   info.position == kHIThemeSegmentPositionMiddle
                               ? kThemeAdornmentTrailingSeparator
                               : 0;
          if (focus)
            info.adornment |= kThemeAdornmentFocus;
          drawSegment(&face, &info, context, kHIThemeOrientationNormal);
        }
        face.origin.x += face.size.width;
      }
    } else {
      System::DebugLog("ifkSegmentView Request for CGContext failed.");
    }
  }

  // Captions and icons, always.
  ::Graphics& g = *graphics();
  g.TextFont = TextFont;
  g.TextSize = TextSize;
  // Captions count from 0 in the control's own graphics, while the theme faces began at
  // bounds.origin.x. Both loops must step by widthOf, or captions drift off their faces.
  int32_t left = 0;
  for (const auto& s : Segment) {
    if (!s)
      continue;
    ifkIconStyle iconStyle = !s->Enabled || enabled == ifkThemeState::Inactive
                                 ? ifkIconStyle::Disabled
                             : s->Pressed ? ifkIconStyle::Pressed
                                          : ifkIconStyle::Plain;
    ifkTextStyle textStyle = ifkTextStyle::Plain;
    if (mStyle == 1 || mStyle == 2 || mStyle == 4) {
      if (s->Selected || (mStyle == 4 && s->Pressed)) {
        textStyle = ifkTextStyle::WhiteOnDark;
        iconStyle = ifkIconStyle::EngravedInversed;
      } else {
        textStyle = ifkTextStyle::LightBevel;
        iconStyle = ifkIconStyle::Engraved;
      }
    }
    const int32_t w = widthOf(*s);
    const ifkThemeState state = s->Enabled ? enabled : ifkThemeState::Inactive;
    // g serves all segments, so its flags are saved and put back each time; otherwise one bold
    // segment would make the rest bold. A segment can add a style but not remove one.
    const bool bold = g.Bold, italic = g.Italic, underline = g.Underline;
    g.Bold = bold || s->Bold;
    g.Italic = italic || s->Italic;
    g.Underline = underline || s->Underline;
    DrawCaptionAndIcon(&g, s->Caption, left, 0, w, F, 0, textStyle, s->icon, ifkIconPlacement::Left,
                       iconStyle, state);
    g.Bold = bold;
    g.Italic = italic;
    g.Underline = underline;
    left += w;
  }
}

// Other styles leave an earlier picture in place; drawSegments checks the style before it uses
// one.
void ifkSegmentView::buildfakePalletGraphics() {
  if (mStyle == 3) {
    PictureRef p = Picture::Create(4, 25, 32);
    RGBSurface surface = p->rgbSurface();
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 4; ++x)
        surface.Pixel(x, y, Color::FromInteger(kPalette[y][x]));
    fakePalletGraphics = p;
  } else if (mStyle == 4) {
    const QByteArray block = QByteArray::fromBase64(QByteArray(kPaletteBackground));
    if (block.size() < 12)
      return;
    uint32_t w = 0, h = 0;
    std::memcpy(&w, block.constData(), 4);
    std::memcpy(&h, block.constData() + 4, 4);
    const int format = static_cast<uint8_t>(block[8]);
    const int depth = format == 3 ? 24 : format == 4 ? 32 : 0;
    // Checked before anything is allocated or any pixel read: both sides must lie between 1 and
    // 4096 and the pixels must all be there, 12 + 3 * 1 * 25 = 87 bytes for a 1 by 25 picture. A
    // refused block leaves fakePalletGraphics unchanged.
    if (w == 0 || h == 0 || w > 4096 || h > 4096 || depth == 0 ||
        block.size() < 12 + 3 * static_cast<qsizetype>(w) * h)
      return;
    PictureRef p = Picture::Create(static_cast<int>(w), static_cast<int>(h), depth);
    const auto* px = reinterpret_cast<const uint8_t*>(block.constData()) + 12;
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x, px += 3)
        p->scanLine(static_cast<int>(y))[x] = makePixel(px[0], px[1], px[2]);
    fakePalletGraphics = p;
  }
}
