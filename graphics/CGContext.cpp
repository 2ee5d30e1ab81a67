#include "graphics/CGContext.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "foundation_bridge/CFArray.h"
#include "foundation_bridge/CFDictionary.h"
#include "foundation_bridge/CoreFoundation.h"
#include "graphics/CGGradient.h"
#include "graphics/CGImage.h"
#include "graphics/CoreGraphics.h"
#include "graphics/PathShapes.h"
#include "metadata/CGImageProperties.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/coregraphics/CFAttributedString.h"
#include "platform/coregraphics/CGBitmapContext.h"
#include "platform/coregraphics/CTFramesetter.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

std::atomic<bool> CGContext::LegacyMode{false};

namespace {

void logEndStatus(OSStatus status) {
  if (status != 0)
    System::DebugLog("Error releasing QDContext: " + Format(status, "-0"));
}

} // namespace

// --- Making and ending -------------------------------------------------------

CGContextPtr CGContext::createWithHandle(CGContextRef context, bool retain, CGSize size) {
  auto c = std::make_shared<CGContext>();
  c->Handle = context;
  if (retain && context)
    CGContextRetain(context);
  if (size.width == 0 || size.height == 0)
    c->Area = CGSize{static_cast<float>(CGBitmapContextGetWidth(context)),
                     static_cast<float>(CGBitmapContextGetHeight(context))};
  else
    c->Area = size;
  return c;
}

CGContextPtr CGContext::CreateWithGraphics(Graphics* g, bool correct) {
  if (!g)
    return nullptr;
  auto c = std::make_shared<CGContext>();
  c->Area = CGSize{static_cast<float>(g->Width()), static_cast<float>(g->Height())};
  LegacyMode = !SystemLibraries::IsFunctionAvailable("CGGradientCreateWithColors", "Carbon");
  CGrafPtr port = GetGraphicsPort(g);
  if (!port)
    return nullptr;
  g->ClearRect(0, 0, 0, 0);
  QDBeginCGContext(port, &c->Handle);
  if (!c->Handle)
    return nullptr;
  c->DisableRectCorrection = !correct;
  c->GrafPort = g;
  c->ColorSpace = c->GetColorSpace();
  return c;
}

CGContextPtr CGContext::CreateWithWidthHeightAlpha(int32_t width, int32_t height, bool alpha,
                                                   int32_t bitsPerComponent) {
  if (bitsPerComponent == -1)
    bitsPerComponent = CoreFoundation::SystemVersion() >= 0x1050 ? 16 : 8;
  CGColorSpacePtr space = CGColorSpace::GenericRGB();
  if (!space)
    throw NilObjectException();
  const int32_t info = alpha ? kCGImageAlphaPremultipliedLast : kCGImageAlphaNoneSkipLast;
  const double bytesPerRow =
      static_cast<double>(width) * (bitsPerComponent * (space->NumberOfComponents() + 1) / 8.0);
  if (width <= 0 || height <= 0 || bitsPerComponent <= 0)
    return nullptr;
  CGContextRef made = CGBitmapContextCreate(
      nullptr, static_cast<size_t>(width), static_cast<size_t>(height),
      static_cast<size_t>(bitsPerComponent), static_cast<size_t>(SafeInt64(bytesPerRow)),
      space->space(), static_cast<CGBitmapInfo>(info));
  if (!made)
    return nullptr;
  auto c = std::make_shared<CGContext>();
  c->Handle = made;
  c->Area = CGSize{static_cast<float>(width), static_cast<float>(height)};
  c->ColorSpace = CGColorSpace::GenericRGB();
  return c;
}

CGContextPtr CGContext::CreateWithWindow(QWidget* window) {
  CGrafPtr port = GetWindowPort(window);
  if (!port)
    return nullptr;
  CGContextRef made = nullptr;
  QDBeginCGContext(port, &made);
  if (!made)
    return nullptr;
  auto c = std::make_shared<CGContext>();
  c->Handle = made;
  c->Area = CGSize{static_cast<float>(window->width()), static_cast<float>(window->height())};
  c->ColorSpace = CGColorSpace::GenericRGB();
  c->QDContextRef = port;
  return c;
}

CGContextPtr CGContext::CreateWithRectControl(QWidget* control) {
  if (!control || !control->parentWidget())
    return nullptr;
  QWidget* window = control->window();
  CGContextPtr c = CreateWithWindow(window);
  if (!c)
    return nullptr;
  const QPoint at = control->mapTo(window, QPoint(0, 0));
  c->SetClipping(static_cast<float>(at.x()), static_cast<float>(at.y()),
                 static_cast<float>(control->width()), static_cast<float>(control->height()));
  return c;
}

CGContextPtr CGContext::Create(int32_t width, int32_t height, int32_t bitsPerComponent,
                               const CGColorSpacePtr& space, int32_t bitmapInfo,
                               const MemoryBlockRef& buffer) {
  try {
    const int extra = bitmapInfo != 0 ? 1 : 0;
    const double perRow = static_cast<double>(width) *
                          (bitsPerComponent * (Deref(space).NumberOfComponents() + extra) / 8.0);
    const int64_t bytesPerRow = SafeInt64(perRow);
    if (width <= 0 || height <= 0 || bytesPerRow <= 0)
      return nullptr;
    const int64_t bytes = static_cast<int64_t>(height) * bytesPerRow;
    if (bytes > (int64_t(3) << 30))
      return nullptr;
    MemoryBlockRef block = buffer;
    if (!block)
      block = MemoryBlock::Create(static_cast<size_t>(bytes));
    else if (block->Size() < static_cast<size_t>(bytes))
      return nullptr;
    CGContextRef made = CGBitmapContextCreate(
        block->data(), static_cast<size_t>(width), static_cast<size_t>(height),
        static_cast<size_t>(bitsPerComponent), static_cast<size_t>(bytesPerRow), space->space(),
        static_cast<CGBitmapInfo>(bitmapInfo));
    if (!made)
      return nullptr;
    auto c = std::make_shared<CGContext>();
    c->Handle = made;
    c->Area = CGSize{static_cast<float>(width), static_cast<float>(height)};
    c->PixelData = block;
    c->ColorSpace = space;
    return c;
  } catch (const RuntimeException&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void CGContext::Close() {
  ColorSpace.reset();
  if (QDContextRef && Handle) {
    logEndStatus(QDEndCGContext(QDContextRef, &Handle));
    QDContextRef = nullptr;
    Handle = nullptr;
  } else if (GrafPort && Handle) {
    logEndStatus(QDEndCGContext(GetGraphicsPort(GrafPort), &Handle));
    GrafPort = nullptr;
    Handle = nullptr;
  } else if (Handle) {
    CGContextRelease(Handle);
    Handle = nullptr;
  }
}

CGContext::~CGContext() {
  Close();
  mforeColor.reset();
  GrafPort = nullptr;
  TextFont.reset();
  PixelData.reset();
  ColorSpace.reset();
}

CGSize CGContext::GetSize() {
  return Area;
}

CGColorSpacePtr CGContext::GetColorSpace() {
  return ColorSpace ? ColorSpace : CGColorSpace::GenericRGB();
}

Graphics* CGContext::GetGraphics() {
  return GrafPort;
}

void CGContext::flipContext() {
  Translate(0, GetSize().height);
  Scale(1, -1);
  isFlippedContext = true;
  DisableRectCorrection = true;
}

void CGContext::CorrectRect(CGRect& r) const {
  if (!DisableRectCorrection)
    r.origin.y = Area.height - (r.origin.y + r.size.height);
}

void CGContext::Flush() {
  CGContextFlush(Handle);
}
void CGContext::Synchronize() {
  CGContextSynchronize(Handle);
}

// --- State, paths and shapes -------------------------------------------------

void CGContext::Scale(float sx, float sy) {
  CGContextScaleCTM(Handle, sx, sy);
}
void CGContext::Translate(float tx, float ty) {
  CGContextTranslateCTM(Handle, tx, ty);
}
void CGContext::Rotate(float degrees) {
  CGContextRotateCTM(Handle, CoreGraphics::Radian(degrees));
}
void CGContext::Concat(CGAffineTransform t) {
  CGContextConcatCTM(Handle, t);
}

void CGContext::SaveState() {
  CGContextSaveGState(Handle);
  pArea = Area;
}

void CGContext::RestoreState() {
  CGContextRestoreGState(Handle);
  if (pArea.width > 0 && pArea.height > 0)
    Area = pArea;
}

void CGContext::SetAlpha(float alpha) {
  CGContextSetAlpha(Handle, alpha);
}

void CGContext::SetFillColor(const CGColorPtr& color) {
  if (color)
    CGContextSetFillColorWithColor(Handle, color->color());
}

void CGContext::SetStrokeColor(const CGColorPtr& color) {
  CGContextSetStrokeColorWithColor(Handle, Deref(color).color());
}

void CGContext::ForeColor(const CGColorPtr& color) {
  if (!color)
    return;
  SetFillColor(color);
  SetStrokeColor(color);
  mforeColor = color;
}

void CGContext::SetBlendMode(int32_t mode) {
  CGContextSetBlendMode(Handle, mode);
}
void CGContext::SetLineWidth(float width) {
  CGContextSetLineWidth(Handle, width);
}

void CGContext::SetLineDash(float a, float b) {
  const CGFloat lengths[2] = {a, b};
  CGContextSetLineDash(Handle, a, lengths, 2);
}

void CGContext::SetShouldAntiAlias(bool on) {
  CGContextSetShouldAntialias(Handle, on);
}
void CGContext::SetRenderingIntent(int32_t intent) {
  CGContextSetRenderingIntent(Handle, intent);
}
void CGContext::SetLineCap(int32_t cap) {
  CGContextSetLineCap(Handle, cap);
}
void CGContext::SetLineJoin(int32_t join) {
  CGContextSetLineJoin(Handle, join);
}

void CGContext::BeginPath() {
  if (!OpenPath)
    CGContextBeginPath(Handle);
  OpenPath = true;
}

void CGContext::EndPath() {
  if (OpenPath)
    CGContextClosePath(Handle);
  OpenPath = false;
}

void CGContext::MoveToPoint(float x, float y) {
  CGContextMoveToPoint(Handle, x, y);
}
void CGContext::AddLineToPoint(float x, float y) {
  CGContextAddLineToPoint(Handle, x, y);
}

void CGContext::AddQuadCurveToPoint(float cpx, float cpy, float x, float y) {
  CGContextAddQuadCurveToPoint(Handle, cpx, cpy, x, y);
}

void CGContext::Drawpath(int32_t mode) {
  CGContextDrawPath(Handle, mode);
}

void CGContext::DrawPath(const CGPathPtr& path, int32_t mode) {
  CGContextAddPath(Handle, Deref(path).path());
  CGContextDrawPath(Handle, mode);
}

CGPathPtr CGContext::NewPath_OLD() {
  return CGPath::CreateFromContext(this);
}

void CGContext::ClearRect(CGRect r) {
  CorrectRect(r);
  CGContextClearRect(Handle, r);
}

void CGContext::DrawRect(CGRect r) {
  CorrectRect(r);
  CGContextStrokeRect(Handle, r);
}

void CGContext::FillRect(CGRect r) {
  CorrectRect(r);
  CGContextFillRect(Handle, r);
}

void CGContext::DrawOval(CGRect r) {
  CorrectRect(r);
  CGContextStrokeEllipseInRect(Handle, r);
}

void CGContext::FillOval(CGRect r) {
  CorrectRect(r);
  CGContextFillEllipseInRect(Handle, r);
}

void CGContext::FillRoundRect(CGRect r, float radius) {
  CGPathPtr path = CGPath::CreateFromContext(this);
  CorrectRect(r);
  const float y0 = GetSize().height - (r.origin.y + r.size.height);
  PathShapes::AddRoundRect(*path, r.origin.x, y0, r.size.width, r.size.height, radius);
  DrawPath(path, 0);
}

void CGContext::DrawRoundRect(CGRect r, float radius) {
  CorrectRect(r);
  CGPathPtr path = CGPath::CreateFromContext(this);
  path->AddRoundRect(r, radius);
  DrawPath(path, 2);
}

void CGContext::DrawLine(float x1, float y1, float x2, float y2) {
  BeginPath();
  if (DisableRectCorrection) {
    MoveToPoint(x1, y1);
    AddLineToPoint(x2, y2);
  } else {
    const float h = GetSize().height;
    MoveToPoint(x1, h - y1);
    AddLineToPoint(x2, h - y2);
  }
  EndPath();
  Drawpath(2);
}

void CGContext::DrawPolygon(std::vector<int32_t>* points, int32_t mode) {
  const float h = GetSize().height;
  PathShapes::DrawPolygon(*this, points, mode,
                          [&](int32_t y) { return h - static_cast<float>(y); });
}

// --- Images and icons --------------------------------------------------------

void CGContext::DrawImage(const CGImagePtr& image, CGRect r) {
  CGImageRef ref = Deref(image).image();
  if (!isFlippedContext) {
    CorrectRect(r);
    CGContextDrawImage(Handle, r, ref);
    return;
  }
  // The y axis points down here: turn the image over about its centre.
  const CGPoint centre = CoreGraphics::Center(r);
  CGContextTranslateCTM(Handle, centre.x, centre.y);
  CGContextScaleCTM(Handle, 1, -1);
  CGContextDrawImage(
      Handle,
      CoreGraphics::CGRectMake(-r.size.width / 2, -r.size.height / 2, r.size.width, r.size.height),
      ref);
  CGContextScaleCTM(Handle, 1, -1);
  const CGPoint again = CoreGraphics::Center(r);
  CGContextTranslateCTM(Handle, -again.x, -again.y);
}

void CGContext::DrawImageFromRef(CGImageRef image, CGRect r) {
  CorrectRect(r);
  CGContextDrawImage(Handle, r, image);
}

void CGContext::DrawImageTiled(const CGImagePtr& image, CGRect r) {
  CGImageRef ref = Deref(image).image();
  if (LegacyMode)
    return;
  CorrectRect(r);
  CGContextDrawTiledImage(Handle, r, ref);
}

void CGContext::DrawIcon(IconRef icon, CGRect r, int32_t transform) {
  if (!icon)
    return;
  MemoryBlockRef block = CoreGraphics::HIRect(r, DisableRectCorrection ? 0 : GetSize().height);
  CGRect plot;
  std::memcpy(&plot, block->data(), sizeof plot);
  const RGBColor label{0, 0, 0};
  PlotIconRefInContext(Handle, &plot, 0, static_cast<IconTransformType>(transform), &label, 0,
                       icon);
}

CGImagePtr CGContext::CreateCGImage(const CGImagePropertiesPtr& properties) {
  CGImageRef made = CGBitmapContextCreateImage(Handle);
  if (!made)
    return nullptr;
  auto image = std::make_shared<CGImage>(made, false);
  if (properties)
    image->Properties =
        std::make_shared<CGImageProperties>(properties->CreateMutableClone(), false);
  return image;
}

// --- Gradients ---------------------------------------------------------------

void CGContext::DrawGradient(CGRect r, const CGColorPtr& first, const CGColorPtr& second,
                             int32_t kind) {
  if (!LegacyMode) {
    CorrectRect(r);
    auto colours = CFArray::CreateMutable(0, nullptr);
    colours->AddValue(second);
    colours->AddValue(first);
    CGGradientPtr gradient = CGGradient::Create(colours, GetColorSpace(), nullptr);
    const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    if (kind == 0) {
      CGContextDrawLinearGradient(Handle, gradient->gradient(), CGPoint{x + w / 2, y},
                                  CGPoint{x + w / 2, y + h}, 0);
    } else if (kind == 1) {
      const CGPoint centre{x + w / 2, y + h / 2};
      CGContextDrawRadialGradient(Handle, gradient->gradient(), centre, w / 2, centre, 0, 0);
    }
    return;
  }

  // Drawn road: one-unit lines or inset rings.
  const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
  const int32_t n = kind == 0 ? SafeInt(h) : SafeInt(SafeInt(h) / 2.0);
  const double a[4] = {Deref(first).Red(), first->Green(), first->Blue(), first->Alpha()};
  const double b[4] = {Deref(second).Red(), second->Green(), second->Blue(), second->Alpha()};
  // A rectangle too small for one step draws its starting colour once.
  double d[4];
  for (int k = 0; k < 4; ++k)
    d[k] = n > 0 ? (b[k] - a[k]) / n : 0;
  SetShouldAntiAlias(false);
  CGColorSpacePtr space = CGColorSpace::GenericRGB();
  for (int32_t i = 0; i <= n; ++i) {
    float c[4];
    for (int k = 0; k < 4; ++k)
      c[k] = static_cast<float>(kind == 0 ? a[k] + d[k] * i : b[k] - d[k] * i);
    CGColorPtr colour = CGColor::RGB(c[0], c[1], c[2], c[3], space);
    const float fi = static_cast<float>(i);
    if (kind == 0) {
      SetStrokeColor(colour);
      DrawLine(x, y + fi, x + w, y + fi);
    } else if (kind == 1) {
      SetFillColor(colour);
      FillOval(CoreGraphics::CGRectMake(x + fi, y + fi, w - 2 * fi, h - 2 * fi));
    }
  }
}

void CGContext::DrawLinearGradient(CGPoint start, const CGColorPtr& startColor, CGPoint end,
                                   const CGColorPtr& endColor) {
  if (LegacyMode)
    return;
  if (!DisableRectCorrection) {
    const float h = GetSize().height;
    start.y = h - start.y;
    end.y = h - end.y;
  }
  auto colours = CFArray::CreateMutable(0, nullptr);
  colours->AddValue(startColor);
  colours->AddValue(endColor);
  CGGradientPtr gradient = CGGradient::Create(colours, GetColorSpace(), nullptr);
  CGContextDrawLinearGradient(Handle, gradient->gradient(), start, end, 0);
}

// --- Shadows and clipping ----------------------------------------------------

namespace {

CGSize shadowOffset(float angle, float distance) {
  const float a = static_cast<float>(static_cast<double>(angle) + 270.0);
  const float r = CoreGraphics::Radian(a);
  return CGSize{
      static_cast<float>(static_cast<double>(distance) * std::cos(static_cast<double>(r))),
      static_cast<float>(static_cast<double>(distance) * std::sin(static_cast<double>(r)))};
}

} // namespace

void CGContext::SetShadow(float angle, float distance, float blur) {
  CGContextSetShadow(Handle, shadowOffset(angle, distance), blur);
}

void CGContext::SetShadowWithColor(float angle, float distance, float blur,
                                   const CGColorPtr& color) {
  const CGSize offset = shadowOffset(angle, distance);
  CGContextSetShadowWithColor(Handle, offset, blur, Deref(color).color());
}

void CGContext::SetClipping(float x, float y, float w, float h) {
  if (DisableRectCorrection)
    Translate(x, y);
  else
    Translate(x, Area.height - (y + h));
  CGContextClipToRect(Handle, CoreGraphics::CGRectMake(0, 0, w, h));
  Area = CoreGraphics::CGSizeMake(w, h);
}

void CGContext::setClippingFromRect(CGRect r) {
  SetClipping(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

CGRect CGContext::GetClipBoundingBox() {
  return CGContextGetClipBoundingBox(Handle);
}

// --- Text --------------------------------------------------------------------

void CGContext::SetTextFont(const std::string& name, float size) {
  if (!LegacyMode) {
    TextFont = std::make_shared<CTFont>(name, size);
    return;
  }
  auto selectTheme = [&](ThemeFontID id) {
    unsigned char themeName[256] = {};
    SInt16 themeSize = 0;
    Style style = 0;
    if (GetThemeFont(id, smSystemScript, themeName, &themeSize, &style) != 0)
      return;
    const std::string family(reinterpret_cast<const char*>(themeName + 1), themeName[0]);
    CGContextSelectFont(Handle, family.c_str(), themeSize, kCGEncodingMacRoman);
  };
  if (name.empty() || TextEquals(name, "System"))
    selectTheme(kThemeSystemFont);
  else if (TextEquals(name, "SmallSystem"))
    selectTheme(kThemeSmallSystemFont);
  else
    CGContextSelectFont(Handle, name.c_str(), size, kCGEncodingMacRoman);
}

float CGContext::TextHeight() {
  return TextFont ? TextFont->Height() : 0;
}

int32_t CGContext::TextAscent() {
  return TextFont ? SafeInt(TextFont->Ascent()) : 0;
}

void CGContext::SetTextMatrix(CGAffineTransform t) {
  CGContextSetTextMatrix(Handle, t);
}

void CGContext::DrawString(const std::string& text, CGRect r, int32_t mode) {
  DrawCFString(std::make_shared<CFString>(text), r, mode);
}

void CGContext::DrawCFString(const CFStringPtr& text, CGRect r, int32_t mode) {
  CFStringRef string = static_cast<CFStringRef>(Deref(text).Handle());
  CGContextSetTextDrawingMode(Handle, mode);
  CorrectRect(r);
  CFDictionary attributes;
  if (TextFont)
    attributes.SetValue(CoreFoundation::k("kCTFontAttributeName"), TextFont->Handle());
  if (mforeColor)
    attributes.SetValue(CoreFoundation::k("kCTForegroundColorAttributeName"), mforeColor->Handle());
  CFAttributedStringRef attributed =
      CFAttributedStringCreate(nullptr, string, static_cast<CFDictionaryRef>(attributes.Handle()));
  CTFramesetterRef framesetter = CTFramesetterCreateWithAttributedString(attributed);
  if (attributed)
    CFRelease(attributed);
  CGPathPtr path = CGPath::CreateFromContext(this);
  path->AddRect(r);
  CTFrameRef frame = CTFramesetterCreateFrame(framesetter, CoreFoundation::CFRangeMake(0, 0),
                                              path->path(), nullptr);
  if (framesetter)
    CFRelease(framesetter);
  CTFrameDraw(frame, Handle);
  if (frame)
    CFRelease(frame);
}

CGSize CGContext::StringSize(const std::string& text) {
  DrawCFString(std::make_shared<CFString>(text), CoreGraphics::CGRectMake(0, 0, 4000, 4000), 3);
  const CGPoint p = CGContextGetTextPosition(Handle);
  CGSize size{p.x, p.y};
  if (!DisableRectCorrection)
    size.height = Area.height - p.y;
  return size;
}

void CGContext::DrawString_OLD(const std::string&, float, float, int32_t) {}

void CGContext::drawThemeText(CFStringRef text, CGRect r, int32_t fontID, int32_t textColor,
                              int32_t horizontalFlush, int32_t options, int32_t verticalFlush,
                              HIThemeOrientation orientation) {
  CorrectRect(r);
  // The record as the program fills it: the truncation fields get 1 as two
  // 32-bit words at bytes 24 and 28.
  ::MemoryBlock record(sizeof(HIThemeTextInfo));
  record.UInt32Value(0, 0);
  record.UInt32Value(4, kThemeStateActive);
  record.UInt16Value(8, static_cast<uint16_t>(fontID));
  record.UInt32Value(10, static_cast<uint32_t>(horizontalFlush));
  record.UInt32Value(14, static_cast<uint32_t>(verticalFlush));
  record.UInt32Value(18, static_cast<uint32_t>(options));
  record.UInt32Value(24, 1);
  record.UInt32Value(28, 1);
  HIThemeTextInfo info;
  std::memcpy(&info, record.data(), sizeof info);
  HIThemeSetTextFill(static_cast<ThemeTextColor>(textColor), nullptr, Handle, orientation);
  MemoryBlockRef box = CoreGraphics::HIRect(r, 0);
  CGRect bounds;
  std::memcpy(&bounds, box->data(), sizeof bounds);
  HIThemeDrawTextBox(text, &bounds, &info, Handle, orientation);
}

void CGContext::DrawThemeText(const std::string& text, CGRect r, int32_t fontID, int32_t textColor,
                              int32_t horizontalFlush, int32_t options, int32_t verticalFlush) {
  CFString string(text);
  drawThemeText(static_cast<CFStringRef>(string.Handle()), r, fontID, textColor, horizontalFlush,
                options, verticalFlush, kHIThemeOrientationInverted);
}

void CGContext::DrawThemeCFString(const CFStringPtr& text, CGRect r, int32_t fontID,
                                  int32_t textColor, int32_t horizontalFlush, int32_t options,
                                  int32_t verticalFlush) {
  CFStringRef string = static_cast<CFStringRef>(Deref(text).Handle());
  drawThemeText(string, r, fontID, textColor, horizontalFlush, options, verticalFlush,
                isFlippedContext ? kHIThemeOrientationNormal : kHIThemeOrientationInverted);
}
