/*
 * Answers Carbon theme calls for fonts, text colours and brushes from Qt's palette and style and
 * Core Text's interface fonts. Three lookups, ThemeFontFor, ThemeTextColorFor and
 * ThemeBrushColorFor, do the mapping and return false for an unknown constant; the OSStatus
 * functions convert their results and report 0 or -50, the parameter error. HIThemeSetTextFill
 * sets the fill colour in the context, and HIThemeDrawTextBox later draws with it, so the colour
 * must be set first. Two process-wide test settings can make the RGB getters fail or replace the
 * theme name.
 */
#include "platform/carbon/Appearance.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "platform/coregraphics/CTFont.h"
#include "platform/coregraphics/CTFramesetter.h"

namespace {

struct FontEntry {
  ThemeFontID theme;
  CTFontUIFontType type;
};

// A theme font without a row here makes ThemeFontFor fail, and with it GetThemeFont and
// HIThemeDrawTextBox.
constexpr FontEntry kFonts[] = {
    {kThemeSystemFont, kCTFontSystemFontType},
    {kThemeSmallSystemFont, kCTFontSmallSystemFontType},
    {kThemeSmallEmphasizedSystemFont, kCTFontSmallEmphasizedSystemFontType},
    {kThemeViewsFont, kCTFontViewsFontType},
    {kThemeEmphasizedSystemFont, kCTFontEmphasizedSystemFontType},
    {kThemeApplicationFont, kCTFontApplicationFontType},
    {kThemeLabelFont, kCTFontLabelFontType},
    {kThemeSystemFontDetail, kCTFontSystemDetailFontType},
    {kThemeSystemFontDetailEmphasized, kCTFontEmphasizedSystemDetailFontType},
    {kThemeMenuTitleFont, kCTFontMenuTitleFontType},
    {kThemeMenuItemFont, kCTFontMenuItemFontType},
    {kThemeMenuItemMarkFont, kCTFontMenuItemMarkFontType},
    {kThemeMenuItemCmdKeyFont, kCTFontMenuItemCmdKeyFontType},
    {kThemeWindowTitleFont, kCTFontWindowTitleFontType},
    {kThemePushButtonFont, kCTFontPushButtonFontType},
    {kThemeUtilityWindowTitleFont, kCTFontUtilityWindowTitleFontType},
    {kThemeAlertHeaderFont, kCTFontAlertHeaderFontType},
    {kThemeToolbarFont, kCTFontToolbarFontType},
    {kThemeMiniSystemFont, kCTFontMiniSystemFontType},
};

// Fetched anew for each lookup, so colours follow a palette change while the program runs.
QPalette palette() {
  return QGuiApplication::palette();
}

// Consulted only by GetThemeTextColor and GetThemeBrushAsColor; drawing and CGColor creation
// ignore it.
bool coloursMissing = false;

} // namespace

// font is written only on success.
bool ThemeFontFor(ThemeFontID fontID, QFont* font) {
  const auto* e = std::find_if(std::begin(kFonts), std::end(kFonts),
                               [&](const FontEntry& f) { return f.theme == fontID; });
  if (e == std::end(kFonts))
    return false;
  // Size 0 asks for the font's standard size, and a null language for the user's own.
  CTFontRef f = CTFontCreateUIFontForLanguage(e->type, 0, nullptr);
  if (!f)
    return false;
  *font = f->font();
  // The create call gave a reference owned here. It can go now that the QFont has been copied out.
  CFRelease(f);
  return true;
}

// Roles given without a colour group use the palette's current group; the others name Active or
// Disabled outright. On false, out is untouched.
bool ThemeTextColorFor(ThemeTextColor color, QColor* out) {
  const QPalette p = palette();
  switch (color) {
  case kThemeTextColorWhite:
    *out = Qt::white;
    return true;
  case kThemeTextColorBlack:
    *out = Qt::black;
    return true;
  case kThemeTextColorMenuItemSelected:
    *out = p.color(QPalette::HighlightedText);
    return true;
  case kThemeTextColorListView:
    *out = p.color(QPalette::Text);
    return true;
  case kThemeTextColorPushButtonActive:
  case kThemeTextColorPushButtonPressed:
    *out = p.color(QPalette::ButtonText);
    return true;
  case kThemeTextColorPushButtonInactive:
    *out = p.color(QPalette::Disabled, QPalette::ButtonText);
    return true;
  case kThemeTextColorMenuItemDisabled:
    *out = p.color(QPalette::Disabled, QPalette::WindowText);
    return true;
  case kThemeTextColorRootMenuActive:
    *out = p.color(QPalette::Active, QPalette::Text);
    return true;
  case kThemeTextColorRootMenuDisabled:
    *out = p.color(QPalette::Disabled, QPalette::Text);
    return true;
  default:
    break;
  }
  // Colours with a case of their own have already returned, so this range only catches the
  // remaining ones. A new special colour therefore belongs in the switch.
  if (color >= kThemeTextColorDialogActive && color <= kThemeTextColorMenuItemActive) {
    // The odd numbers of the pairs are the active colours, the even ones inactive.
    const bool inactive = color <= kThemeTextColorDocumentWindowTitleInactive && color % 2 == 0;
    *out = p.color(inactive ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);
    return true;
  }
  return false;
}

// Each output pointer may be null when the caller does not want that part.
OSStatus GetThemeFont(ThemeFontID fontID, ScriptCode, unsigned char* name, SInt16* size,
                      Style* style) {
  QFont font;
  if (!ThemeFontFor(fontID, &font))
    return -50;
  if (name) {
    // The name is a Pascal string: a length byte, then the bytes without a terminator. "Helvetica"
    // stores 9 in name[0] and its letters in 1 to 9. One byte counts to 255 at most, hence the
    // cut, and the buffer needs up to 256 bytes.
    const QByteArray family = font.family().toUtf8().left(255);
    name[0] = static_cast<unsigned char>(family.size());
    std::copy(family.begin(), family.end(), name + 1);
  }
  if (size)
    *size = static_cast<SInt16>(std::lround(font.pointSizeF()));
  // 1 is the QuickDraw bold bit; italic and other styles are not reported.
  if (style)
    *style = font.bold() ? 1 : 0;
  return 0;
}

// The setting lasts for the whole process, so a test has to switch it back.
void SetThemeColoursMissingForTesting(bool missing) {
  coloursMissing = missing;
}

OSStatus GetThemeTextColor(ThemeTextColor color, SInt16, Boolean, RGBColor* outColor) {
  QColor c;
  if (!outColor || coloursMissing || !ThemeTextColorFor(color, &c))
    return -50;
  // Qt's 16-bit channels fit RGBColor directly: white gives 65535 three times. Alpha is dropped.
  const QRgba64 v = c.rgba64();
  *outColor = RGBColor{v.red(), v.green(), v.blue()};
  return 0;
}

// Many brushes share one palette role, so different constants can give the same colour. On false,
// out is untouched.
bool ThemeBrushColorFor(ThemeBrush brush, QColor* out) {
  const QPalette p = palette();
  switch (brush) {
  case kThemeBrushWhite:
    *out = Qt::white;
    return true;
  case kThemeBrushBlack:
    *out = Qt::black;
    return true;
  case kThemeBrushAlternatePrimaryHighlightColor:
  case kThemeBrushFocusHighlight:
  case kThemeBrushDragHilite:
  case kThemeBrushIconLabelBackgroundSelected:
  case kThemeBrushMenuBackgroundSelected:
    *out = p.color(QPalette::Active, QPalette::Highlight);
    return true;
  // The secondary highlight takes the Inactive group, which lets a style show selections in an
  // unfocused window differently.
  case kThemeBrushSecondaryHighlightColor:
    *out = p.color(QPalette::Inactive, QPalette::Highlight);
    return true;
  case kThemeBrushListViewBackground:
  case kThemeBrushDocumentWindowBackground:
  case kThemeBrushFinderWindowBackground:
  case kThemeBrushIconLabelBackground:
  case kThemeBrushListViewEvenRowBackground:
    *out = p.color(QPalette::Base);
    return true;
  case kThemeBrushListViewSortColumnBackground:
  case kThemeBrushListViewOddRowBackground:
    *out = p.color(QPalette::AlternateBase);
    return true;
  case kThemeBrushListViewSeparator:
  case kThemeBrushButtonFrameInactive:
    *out = p.color(QPalette::Mid);
    return true;
  case kThemeBrushButtonFrameActive:
    *out = p.color(QPalette::Dark);
    return true;
  case kThemeBrushChasingArrows:
  case kThemeBrushButtonTextActive:
    *out = p.color(QPalette::ButtonText);
    return true;
  case kThemeBrushSelectedText:
    *out = p.color(QPalette::Active, QPalette::HighlightedText);
    return true;
  case kThemeBrushButtonFaceActive:
  case kThemeBrushButtonFaceInactive:
    *out = p.color(QPalette::Button);
    return true;
  case kThemeBrushMenuBackground:
    *out = p.color(QPalette::Window);
    return true;
  default:
    break;
  }
  // Reached only by brushes without a case above; the whole range gets the plain window colour.
  if (brush >= kThemeBrushDialogBackgroundActive &&
      brush <= kThemeBrushUtilityWindowBackgroundInactive) {
    *out = p.color(QPalette::Window);
    return true;
  }
  return false;
}

// The result is cleared before the lookup, so an unknown brush leaves null. On success the caller
// owns the colour and must release it.
OSStatus HIThemeBrushCreateCGColor(ThemeBrush brush, CGColorRef* outColor) {
  if (!outColor)
    return -50;
  *outColor = nullptr;
  QColor c;
  if (!ThemeBrushColorFor(brush, &c))
    return -50;
  CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
  // Components run from 0 to 1, and alpha is kept here, unlike in GetThemeBrushAsColor.
  const CGFloat comps[4] = {static_cast<CGFloat>(c.redF()), static_cast<CGFloat>(c.greenF()),
                            static_cast<CGFloat>(c.blueF()), static_cast<CGFloat>(c.alphaF())};
  *outColor = CGColorCreate(rgb, comps);
  // The colour holds its own reference to the colour space, so this one can be given up.
  CGColorSpaceRelease(rgb);
  return 0;
}

OSStatus GetThemeBrushAsColor(ThemeBrush brush, SInt16, Boolean, RGBColor* outColor) {
  QColor c;
  if (!outColor || coloursMissing || !ThemeBrushColorFor(brush, &c))
    return -50;
  const QRgba64 v = c.rgba64();
  *outColor = RGBColor{v.red(), v.green(), v.blue()};
  return 0;
}

namespace {
// Has three states: unset uses the real style, an empty text makes CopyThemeIdentifier fail, and
// any other text is returned as the name.
std::optional<std::string>& themeIdentifierForTesting() {
  static std::optional<std::string> identifier;
  return identifier;
}
} // namespace

void SetThemeIdentifierForTesting(std::optional<std::string> identifier) {
  themeIdentifierForTesting() = std::move(identifier);
}

// On success the caller owns the string. The output is cleared first, so a failure leaves null.
OSStatus CopyThemeIdentifier(CFStringRef* outIdentifier) {
  if (!outIdentifier)
    return -50;
  *outIdentifier = nullptr;
  if (const auto& fake = themeIdentifierForTesting()) {
    if (fake->empty())
      return -50;
    *outIdentifier = CFStringCreateWithCString(nullptr, fake->c_str(), kCFStringEncodingUTF8);
    return 0;
  }
  // The cast gives null without an application or with one that has no widgets. That is tested
  // before the style is asked for, because styles belong to QApplication.
  const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || !QApplication::style())
    return -50;
  // The bytes stay in a local so that the pointer passed on remains valid during the call.
  const QByteArray name = QApplication::style()->name().toUtf8();
  *outIdentifier = CFStringCreateWithCString(nullptr, name.constData(), kCFStringEncodingUTF8);
  return *outIdentifier ? 0 : -50;
}

OSStatus HIThemeSetTextFill(ThemeTextColor color, void*, CGContextRef context,
                            HIThemeOrientation orientation) {
  QColor c;
  // Recorded before the checks, so a call with an unknown colour is logged although it returns
  // -50. The orientation is only recorded and does not affect the fill.
  CGContextRecord(context, "HIThemeSetTextFill", {double(color), double(orientation)});
  if (!context || !ThemeTextColorFor(color, &c))
    return -50;
  context->gs().fill = c;
  return 0;
}

// Lays the text out in lines, places the block vertically by its total height and each line
// horizontally by its own width, then draws line by line.
OSStatus HIThemeDrawTextBox(CFTypeRef string, const CGRect* bounds, HIThemeTextInfo* info,
                            CGContextRef context, HIThemeOrientation orientation) {
  auto* s = CFRuntimeCast<CFStringObject>(string, CFStringGetTypeID());
  if (!s || !bounds || !info || !context)
    return -50;
  CGContextRecord(context, "HIThemeDrawTextBox",
                  {bounds->origin.x, bounds->origin.y, bounds->size.width, bounds->size.height,
                   double(info->fontID), double(info->horizontalFlush), double(info->verticalFlush),
                   double(info->options), double(orientation)});
  QFont font;
  if (!ThemeFontFor(info->fontID, &font))
    return -50;
  // A box with negative width or height is turned into the same area with positive sizes, which
  // the arithmetic below needs. An empty width draws nothing and counts as success.
  const CGRect box = CGRectStandardize(*bounds);
  if (box.size.width <= 0)
    return 0;

  const std::u16string_view units = s->chars();
  // Both sides use 16-bit UTF-16 units, so only the pointer type changes. The length is passed
  // because a view need not end in a zero.
  const QString text(reinterpret_cast<const QChar*>(units.data()),
                     static_cast<qsizetype>(units.size()));
  const std::vector<CTLaidOutLine> lines =
      CTLayOutLines(text, font, box.size.width, box.size.height, true);
  // The last line's bottom edge is the height of the whole block. In a box 40 high, a block of 16
  // starts at 12 when centred and at 24 when set to the bottom.
  const qreal height = lines.empty() ? 0 : lines.back().top + lines.back().height;
  qreal top = 0;
  if (info->verticalFlush == kHIThemeTextVerticalFlushCenter)
    top = (box.size.height - height) / 2;
  else if (info->verticalFlush == kHIThemeTextVerticalFlushBottom)
    top = box.size.height - height;

  // The text matrix belongs to the caller's context and is put back after the loop.
  const QTransform savedMatrix = context->textMatrix;
  // A context whose y grows downward takes glyphs turned over once more.
  const bool down = orientation == kHIThemeOrientationNormal;
  context->textMatrix = down ? QTransform::fromScale(1, -1) : QTransform();
  for (const CTLaidOutLine& l : lines) {
    qreal x = box.origin.x;
    if (info->horizontalFlush == kHIThemeTextHorizontalFlushCenter)
      x += (box.size.width - l.width) / 2;
    else if (info->horizontalFlush == kHIThemeTextHorizontalFlushRight)
      x += box.size.width - l.width;
    // Text is positioned by its baseline, hence the ascent. With top 12, a first line at 0 and
    // ascent 11, fromTop is 23; in a box at y 10 and 40 high the baseline is 33 with y downward
    // and 27 with y upward.
    const qreal fromTop = top + l.top + l.ascent;
    const qreal y = down ? box.origin.y + fromTop : box.origin.y + box.size.height - fromTop;
    context->setTextPosition(static_cast<CGFloat>(x), static_cast<CGFloat>(y));
    // Uses the context's current fill, which HIThemeSetTextFill may have set.
    CGContextShowTextRun(context, l.text, font, context->gs().fill);
  }
  context->textMatrix = savedMatrix;
  info->truncationHappened = false;
  return 0;
}
