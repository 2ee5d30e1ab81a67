/*
 * Draws captions, icons, shadows and gradients on a framework Graphics, and opens and ends the
 * Quartz contexts some of that needs. CreateCGContext records each context with its port in one
 * process-wide table, and ReleaseQDCGRef needs that entry to end it, so the two calls must be
 * paired. DrawCaptionAndIcon measures the caption, places caption and icon in the box, then draws
 * the icon variant and the text. The variant functions work on new pictures and never alter the
 * icon they are given.
 */
#include "uikit/windows/InterfaceKitSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/carbon/QuickDraw.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/RGBSurface.h"
#include "platform/framework/System.h"
#include "platform/framework/SystemColors.h"
#include "platform/framework/Text.h"
#include "uikit/controls/ifkColors.h"

namespace InterfaceKitSupport {

namespace {

// The open contexts and the ports they were begun on; absent until the first one.
std::map<CGContextRef, CGrafPtr>* openContexts() {
  static std::map<CGContextRef, CGrafPtr> table;
  return &table;
}
// Until the first context is made, ReleaseQDCGRef quietly ignores any argument; afterwards an
// unknown context throws.
bool contextsMade = false;

std::string portNumber(CGrafPtr port) {
  return std::to_string(reinterpret_cast<intptr_t>(port));
}

int truncated(double v) {
  return SafeInt(std::trunc(v));
}

// A copy of the icon's colours and mask into a new 32-bit picture.
PictureRef copyOf(const Picture& icon) {
  PictureRef r = Picture::Create(icon.Width(), icon.Height(), 32);
  for (int y = 0; y < icon.Height(); ++y)
    std::copy_n(icon.constScanLine(y), icon.Width(), r->scanLine(y));
  if (const PictureRef m = icon.Mask()) {
    PictureRef mask = r->Mask(true);
    for (int y = 0; y < icon.Height(); ++y)
      std::copy_n(m->constScanLine(y), icon.Width(), mask->scanLine(y));
  }
  return r;
}

// Tabulates f for all 256 channel levels, so a transform looks values up instead of computing them
// per pixel.
std::array<int, 256> mapOf(int (*f)(int)) {
  std::array<int, 256> map{};
  for (int v = 0; v < 256; ++v)
    map[static_cast<size_t>(v)] = f(v);
  return map;
}

// Opacity 0 to 1 of a mask level (0 opaque, 255 transparent).
double opacityOf(const Picture* mask, int x, int y) {
  if (!mask)
    return 1;
  // Mask levels run opposite to opacity: level 51 gives (255 - 51) / 255 = 0.8. Only the red
  // channel is read.
  return (255 - red(mask->constScanLine(y)[x])) / 255.0;
}

// Plain hands back the caller's own picture, the other styles a new one. A value outside the enum
// gives null, for which DrawCaptionAndIcon draws no icon but still keeps its space.
PictureRef variantFor(const PictureRef& icon, ifkIconStyle style) {
  switch (style) {
  case ifkIconStyle::Plain:
    return icon;
  case ifkIconStyle::Disabled:
    return AsDisabledIcon(*icon);
  case ifkIconStyle::Pressed:
    return AsPressedIcon(*icon);
  case ifkIconStyle::Engraved:
    return AsEngraved(*icon);
  case ifkIconStyle::EngravedInversed:
    return AsEngravedInversed(*icon);
  }
  return nullptr;
}

} // namespace

CGContextRef CreateCGContext(Graphics* g, bool flipped) {
  if (!g)
    return nullptr;
  CGrafPtr port = GetGraphicsPort(g);
  if (!port)
    return nullptr;
  g->ClearRect(0, 0, 0, 0);
  CGContextRef context = nullptr;
  const OSStatus err = QDBeginCGContext(port, &context);
  if (err != kQDNoErr || !context) {
    System::DebugLog("ERROR converting QDContextToCGContext: " + std::to_string(err) +
                     " QDContext Ref: " + portNumber(port));
    return nullptr;
  }
  if (flipped) {
    // Moves the origin to the top edge and mirrors y: with a height of 100, y = 10 lands at 90 in
    // the unflipped space.
    CGContextTranslateCTM(context, 0, static_cast<CGFloat>(g->Height()));
    CGContextScaleCTM(context, 1, -1);
  }
  contextsMade = true;
  (*openContexts())[context] = port;
  return context;
}

void ReleaseQDCGRef(CGContextRef context) {
  if (!context || !contextsMade)
    return;
  auto& table = *openContexts();
  const auto it = table.find(context);
  if (it == table.end())
    throw KeyNotFoundException("ReleaseQDCGRef: not a context of CreateCGContext");
  // The port is copied out because erasing the entry invalidates the iterator. The entry is gone
  // even if ending the context then fails.
  CGrafPtr port = it->second;
  table.erase(it);
  const OSStatus err = QDEndCGContext(port, &context);
  if (err != kQDNoErr)
    System::DebugLog("Error releasing QDContext: " + std::to_string(err));
}

void DrawCaptionAndIcon(Graphics* g, const std::string& caption, int left, int top, int width,
                        int height, int alignment, ifkTextStyle textStyle, const PictureRef& icon,
                        ifkIconPlacement placement, ifkIconStyle iconStyle, ifkThemeState state) {
  if (!g)
    throw NilObjectException();
  const bool iconLeft = icon && placement == ifkIconPlacement::Left;
  const bool iconAbove = icon && placement == ifkIconPlacement::Above;

  // 1. The caption: "&&" shows as "&", a single "&" not at all; cut to the room.
  std::string text;
  int cw = 0;
  if (!caption.empty()) {
    // "&&" is parked as "@€" so that removing single ampersands cannot touch it: "A && &B" becomes
    // "A @€ &B", then "A @€ B", then "A & B".
    text = ReplaceAllB(ReplaceAllB(ReplaceAllB(caption, "&&", "@€"), "&", ""), "@€", "&");
    const int tw = truncated(g->StringWidth(text));
    const int room = width - 4 - (iconLeft ? icon->Width() : 0);
    const int count = Len(text);
    if (room < tw && tw > 0 && count > 0) {
      // Estimates the fit from the average character width: 20 characters 120 pixels wide in a
      // room of 60 give 60 / 6 - 1 = 9 characters plus the ellipsis. A very narrow room leaves the
      // ellipsis alone.
      const int keep = truncated(room / (static_cast<double>(tw) / count) - 1);
      text = Left(text, std::max(0, keep)) + "…";
    }
    // Measured again because the cut text has a different width, and the placement below depends
    // on it.
    cw = truncated(g->StringWidth(text));
  }
  // 2, 3. The block's size.
  int ch = cw >= 1 ? truncated(g->TextHeight()) : 0;
  if (iconLeft)
    cw += icon->Width() + (cw != 0 ? 4 : 0);
  if (iconAbove)
    ch += icon->Height() + (ch != 0 ? 4 : 0);

  // 4. Its place in the box.
  int dx = 0, dy = 0;
  // The remainder by 3 picks centre, left or right, and the group of three picks middle, top or
  // bottom. Alignment 5 is thus right (5 % 3 = 2) and top (3 to 5). Values outside 0 to 8 leave
  // the block at the box's top-left corner.
  if (alignment >= 0 && alignment <= 8) {
    switch (alignment % 3) {
    case 0:
      dx = truncated((width - cw) / 2.0);
      break;
    case 1:
      dx = 8;
      break;
    default:
      dx = width - cw - 8;
      break;
    }
    if (alignment < 3)
      dy = truncated((height - ch) / 2.0);
    else if (alignment < 6)
      dy = 2;
    else
      dy = height - ch - 2;
  }
  int x = left + dx;
  int y = top + dy;

  // 5. The icon.
  if (icon) {
    const PictureRef shown = variantFor(icon, iconStyle);
    // A left icon is centred on the box's height and an icon above on its width, whatever the
    // alignment; only the other coordinate follows it.
    if (iconLeft) {
      if (shown)
        g->DrawPicture(*shown, x, truncated(top + (height - icon->Height()) / 2.0));
      x += icon->Width() + 4;
    } else if (iconAbove) {
      if (shown)
        g->DrawPicture(*shown, left + truncated((width - icon->Width()) / 2.0), y);
      y += icon->Height() + 4;
    }
  }
  if (text.empty())
    return;

  // 6. The caption with its copy below.
  const double baseline = y + g->TextAscent();
  // The offset copy goes one pixel below and must be drawn first, so that the main caption covers
  // it.
  switch (textStyle) {
  case ifkTextStyle::DarkEngraved:
    g->ForeColor = RGB(0x40, 0x40, 0x40);
    g->DrawString(text, x, baseline + 1);
    break;
  case ifkTextStyle::LightBevel:
    g->ForeColor = LightBevelColor();
    g->DrawString(text, x, baseline + 1);
    break;
  case ifkTextStyle::WhiteOnDark:
    g->ForeColor = ifkColors::TextActive();
    g->DrawString(text, x, baseline + 1);
    break;
  default:
    break;
  }
  Color main;
  if (textStyle == ifkTextStyle::WhiteOnDark) {
    main = RGB(0xFF, 0xFF, 0xFF);
  } else if (state == ifkThemeState::Active) {
    main = ifkColors::TextActive();
  } else {
    main = ifkColors::TextDisabled();
    // Without a visual theme a disabled caption also gets a light copy one pixel right and down,
    // which makes it look etched.
    if (!isUsingVisualTheme()) {
      g->ForeColor = LightBevelColor();
      g->DrawString(text, x + 1, baseline + 1);
    }
  }
  g->ForeColor = main;
  g->DrawString(text, x, baseline);
}

std::string ClipString(Graphics& g, const std::string& text, int width) {
  const int tw = truncated(g.StringWidth(text));
  const int count = Len(text);
  // Text that fits, is empty or has no measurable width comes back unchanged, which also keeps the
  // division below from dividing by zero.
  if (width >= tw || tw <= 0 || count == 0)
    return text;
  // Ten characters 100 pixels wide in a width of 55 give 55 / 10 - 2 = 3.5, so three characters
  // and the ellipsis remain.
  const int keep = truncated(width / (static_cast<double>(tw) / count) - 2);
  return Left(text, std::max(0, keep)) + "…";
}

PictureRef AsDisabledIcon(const Picture& icon) {
  PictureRef r = copyOf(icon);
  // Level 0 becomes 128 and 128 becomes 191, while 255 stays 255, so fully transparent pixels
  // remain transparent.
  RGBSurface(*r->Mask(true)).Transform(mapOf([](int v) { return 128 + v * 127 / 255; }));
  return r;
}

PictureRef AsPressedIcon(const Picture& icon) {
  PictureRef r = copyOf(icon);
  // Channel 200 becomes 72 and 100 becomes 0. The mask is left alone, so the shape does not
  // change.
  r->rgbSurface().Transform(mapOf([](int v) { return v >= 128 ? v - 128 : 0; }));
  return r;
}

PictureRef AsEngraved(const Picture& icon) {
  const int w = icon.Width(), h = icon.Height();
  PictureRef r = Picture::Create(w, h + 1, 32);
  const Pixel32 white = makePixel(255, 255, 255);
  for (int y = 0; y <= h; ++y)
    std::fill_n(r->scanLine(y), w, white);
  const PictureRef iconMask = icon.Mask();
  // An icon without a mask has no silhouette to offset, so the result is the icon with one white
  // row beneath it.
  if (!iconMask) {
    for (int y = 0; y < h; ++y)
      std::copy_n(icon.constScanLine(y), w, r->scanLine(y));
    return r;
  }
  // The silhouette twice, once a row lower; the icon twice over white.
  PictureRef mask = r->Mask(true);
  for (int y = 0; y <= h; ++y) {
    Pixel32* m = mask->scanLine(y);
    Pixel32* out = r->scanLine(y);
    const Pixel32* in = y < h ? icon.constScanLine(y) : nullptr;
    for (int x = 0; x < w; ++x) {
      const double a = y < h ? opacityOf(iconMask.get(), x, y) : 0;
      // Reading the mask one row up shifts the silhouette down a pixel. The first row has nothing
      // above it, and the extra last row has nothing but this copy.
      const double above = y > 0 ? opacityOf(iconMask.get(), x, y - 1) : 0;
      // Combines both layers as if painted over each other: two opacities of 0.5 give 1 - 0.5 *
      // 0.5 = 0.75, stored as mask level 64.
      const double opacity = 1 - (1 - a) * (1 - above);
      const int level = std::clamp(static_cast<int>(std::lround(255 * (1 - opacity))), 0, 255);
      m[x] = makePixel(level, level, level);
      if (in) {
        // Painting the icon twice strengthens soft edges: opacity 0.5 covers 0.75, so a black
        // channel over white ends at 64 rather than 128.
        const double cover = 1 - (1 - a) * (1 - a);
        auto mix = [&](int c) {
          return std::clamp(static_cast<int>(std::lround(c * cover + 255 * (1 - cover))), 0, 255);
        };
        out[x] = makePixel(mix(red(in[x])), mix(green(in[x])), mix(blue(in[x])));
      }
    }
  }
  return r;
}

PictureRef AsEngravedInversed(const Picture& icon) {
  PictureRef r = AsEngraved(icon);
  // Only colours are inverted, not the mask, so the white copy below the icon turns black.
  r->rgbSurface().Transform(mapOf([](int v) { return 255 - v; }));
  return r;
}

void DrawDropShadow(Graphics* g, float x, float y, float width, float height, float offsetX,
                    float offsetY, float blur, float) {
  if (!g)
    return;
  const ScopedCGContext context(g);
  // The offset is negated because Quartz applies shadow offsets in base space, where y grows
  // upward, unaffected by the context's flip: 3 pixels down is passed as -3.
  if (context)
    DrawDropShadow(context.get(), x, y, width, height, offsetX, -offsetY, blur);
}

void DrawDropShadow(CGContextRef context, float x, float y, float width, float height,
                    float offsetX, float offsetY, float blur) {
  auto setShadow = PD_BIND("Carbon", CGContextSetShadow);
  auto fillRect = PD_BIND("Carbon", CGContextFillRect);
  // The shadow stays set on the context afterwards, so a caller that goes on drawing there must
  // restore the state to be rid of it.
  setShadow(context, CGSize{offsetX, offsetY}, blur);
  fillRect(context, CGRect{{x, y}, {width, height}});
}

void DrawGradient(Graphics* g, int left, int top, int width, int height, const Color& start,
                  const Color& end, int mode, float, float) {
  if (!g)
    return;
  switch (mode) {
  case 0: {
    if (height <= 0)
      return;
    const bool oldRenderer = g->UseOldRenderer;
    g->UseOldRenderer = true;
    // Dividing by height - 1 makes the last row exactly the end colour: red 0 to 100 over five
    // rows steps by 25. A single row uses 1 to avoid dividing by zero.
    const double steps = height > 1 ? height - 1 : 1;
    const double dr = (end.Red - start.Red) / steps;
    const double dg = (end.Green - start.Green) / steps;
    const double db = (end.Blue - start.Blue) / steps;
    for (int i = 0; i < height; ++i) {
      g->ForeColor = RGB(truncated(start.Red + dr * i), truncated(start.Green + dg * i),
                         truncated(start.Blue + db * i));
      g->DrawLine(left, top + i, left + width, top + i);
    }
    // Puts back the caller's renderer choice, which was overridden just for these rows.
    g->UseOldRenderer = oldRenderer;
    return;
  }
  case 1: {
    // Each half is a mode 0 gradient, the second with its colours swapped. For a height of 10 the
    // halves cover rows 0 to 4 and 5 to 9, and the end colour meets itself in the middle.
    const int half = height / 2;
    DrawGradient(g, left, top, width, half, start, end, 0);
    DrawGradient(g, left, truncated(top + height / 2.0), width, half, end, start, 0);
    return;
  }
  case 2:
    g->ForeColor = end;
    g->FillRect(left, top, width, height);
    return;
  default:
    return;
  }
}

} // namespace InterfaceKitSupport
