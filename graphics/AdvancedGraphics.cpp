#include "graphics/AdvancedGraphics.h"

#include <algorithm>
#include <cmath>

#include "graphics/AdvancedGraphicsModule.h"
#include "graphics/CoreGraphics.h"
#include "graphics/PathShapes.h"
#include "platform/carbon/Appearance.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace {

constexpr const char* kCarbon = "Carbon";

// The text in the system's default encoding (MacRoman): a byte per
// character, '?' for characters it lacks.
std::string toMacRoman(const std::string& text) {
  CFStringRef s = CFStringCreateWithUTF8String(text, true);
  if (!s)
    return std::string();
  const CFIndex n = CFStringGetLength(s);
  std::string out(static_cast<size_t>(n), '\0');
  CFIndex used = 0;
  CFStringGetBytes(s, CFRangeMake(0, n), kCFStringEncodingMacRoman, '?', false,
                   reinterpret_cast<UInt8*>(out.data()), n, &used);
  CFRelease(s);
  out.resize(static_cast<size_t>(used));
  return out;
}

} // namespace

AdvancedGraphics::AdvancedGraphics(Graphics* g, bool) {
  if (!g)
    return;
  QDGrafPort = GetGraphicsPort(g);
  if (!QDGrafPort)
    return;
  g->ClearRect(0, 0, 0, 0);
  Width = g->Width();
  Height = g->Height();
  LastError = QDBeginCGContext(QDGrafPort, &Handle);
  if (LastError != 0) {
    System::DebugLog("ERROR converting QDContextToCGContext: " + Format(LastError, "-0") +
                     " QDContext Ref: " +
                     Format(static_cast<double>(reinterpret_cast<intptr_t>(QDGrafPort)), "-0"));
    Handle = nullptr;
  }
}

AdvancedGraphics::AdvancedGraphics(CGContextRef context) : Handle(context), dontRelease(true) {}

AdvancedGraphics::~AdvancedGraphics() {
  if (!dontRelease && Handle)
    endBridge();
}

void AdvancedGraphics::endBridge() {
  LastError = QDEndCGContext(QDGrafPort, &Handle);
  Handle = nullptr;
  QDGrafPort = nullptr;
}

void AdvancedGraphics::Close() {
  if (dontRelease || !Handle)
    return;
  endBridge();
  dontRelease = true;
}

void AdvancedGraphics::Flush() {
  PD_BIND(kCarbon, CGContextFlush)(Handle);
}
void AdvancedGraphics::Synchronize() {
  PD_BIND(kCarbon, CGContextSynchronize)(Handle);
}

void AdvancedGraphics::Alpha(float opacity) {
  PD_BIND(kCarbon, CGContextSetAlpha)(Handle, opacity);
}

void AdvancedGraphics::SetFillColor(const Color& c, float opacity) {
  CGContextSetRGBFillColor(Handle, c.Red / 255.0f, c.Green / 255.0f, c.Blue / 255.0f, opacity);
}

void AdvancedGraphics::SetStrokeColor(const Color& c, float opacity) {
  CGContextSetRGBStrokeColor(Handle, c.Red / 255.0f, c.Green / 255.0f, c.Blue / 255.0f, opacity);
}

void AdvancedGraphics::ForeColor(const Color& c) {
  SetFillColor(c, 1);
  SetStrokeColor(c, 1);
  mforeColor = Color(c.Red, c.Green, c.Blue);
}

void AdvancedGraphics::PenThickness(float width) {
  PD_BIND(kCarbon, CGContextSetLineWidth)(Handle, std::max(width, 1.0f));
}

void AdvancedGraphics::SetPenDashes(float a, float b) {
  const CGFloat lengths[2] = {a, b};
  PD_BIND(kCarbon, CGContextSetLineDash)(Handle, a, lengths, 2);
}

void AdvancedGraphics::BlendMode(int32_t mode) {
  PD_BIND(kCarbon, CGContextSetBlendMode)(Handle, mode);
}

void AdvancedGraphics::AntiAlias(bool on) {
  PD_BIND(kCarbon, CGContextSetShouldAntialias)(Handle, on);
}

void AdvancedGraphics::Translate(float tx, float ty) {
  PD_BIND(kCarbon, CGContextTranslateCTM)(Handle, tx, ty);
}

void AdvancedGraphics::Scale(float sx, float sy) {
  PD_BIND(kCarbon, CGContextScaleCTM)(Handle, sx, sy);
}

void AdvancedGraphics::Rotate(float degrees) {
  PD_BIND(kCarbon, CGContextRotateCTM)(Handle, CoreGraphics::Radian(degrees));
}

void AdvancedGraphics::Concat(CGAffineTransform t) {
  PD_BIND(kCarbon, CGContextConcatCTM)(Handle, t);
}

void AdvancedGraphics::SaveState() {
  PD_BIND(kCarbon, CGContextSaveGState)(Handle);
}
void AdvancedGraphics::RestoreState() {
  PD_BIND(kCarbon, CGContextRestoreGState)(Handle);
}

void AdvancedGraphics::SetShadow(float dx, float dy, float blur) {
  PD_BIND(kCarbon, CGContextSetShadow)(Handle, CGSize{dx, dy}, blur);
}

void AdvancedGraphics::BeginPath() {
  if (!OpenPath)
    PD_BIND(kCarbon, CGContextBeginPath)(Handle);
  OpenPath = true;
}

void AdvancedGraphics::EndPath() {
  if (OpenPath)
    PD_BIND(kCarbon, CGContextClosePath)(Handle);
  OpenPath = false;
}

void AdvancedGraphics::MoveToPoint(float x, float y) {
  PD_BIND(kCarbon, CGContextMoveToPoint)(Handle, x, y);
}

void AdvancedGraphics::AddLineToPoint(float x, float y) {
  PD_BIND(kCarbon, CGContextAddLineToPoint)(Handle, x, y);
}

void AdvancedGraphics::Drawpath(int32_t mode) {
  PD_BIND(kCarbon, CGContextDrawPath)(Handle, mode);
}

AdvancedGraphicsPathRef AdvancedGraphics::NewPath() {
  return std::make_shared<AdvancedGraphicsPath>(this);
}

void AdvancedGraphics::DrawPath(const AdvancedGraphicsPathRef& path, int32_t mode) {
  if (!path)
    throw NilObjectException();
  PD_BIND(kCarbon, CGContextAddPath)(Handle, path->handle);
  PD_BIND(kCarbon, CGContextDrawPath)(Handle, mode);
}

void AdvancedGraphics::CorrectRect(CGRect& r) const {
  if (!DisableRectCorrection)
    r.origin.y = static_cast<float>(Height) - (r.origin.y + r.size.height);
}

void AdvancedGraphics::ClearRect(CGRect r) {
  CorrectRect(r);
  CGContextClearRect(Handle, r);
}

void AdvancedGraphics::DrawRect(CGRect r, int32_t mode) {
  CorrectRect(r);
  if (mode == 0 || mode == 3)
    PD_BIND(kCarbon, CGContextFillRect)(Handle, r);
  if (mode == 2 || mode == 3)
    PD_BIND(kCarbon, CGContextStrokeRect)(Handle, r);
}

void AdvancedGraphics::DrawOval(CGRect r, int32_t mode) {
  CorrectRect(r);
  if (mode == 0 || mode == 3)
    PD_BIND(kCarbon, CGContextFillEllipseInRect)(Handle, r);
  if (mode == 2 || mode == 3)
    PD_BIND(kCarbon, CGContextStrokeEllipseInRect)(Handle, r);
}

void AdvancedGraphics::DrawRoundRect(CGRect r, float corner, int32_t mode) {
  AdvancedGraphicsPathRef path = NewPath();
  CorrectRect(r);
  const float y0 = static_cast<float>(Height) - (r.origin.y + r.size.height);
  PathShapes::AddRoundRect(*path, r.origin.x, y0, r.size.width, r.size.height, corner);
  DrawPath(path, mode);
}

void AdvancedGraphics::DrawLine(float x1, float y1, float x2, float y2) {
  BeginPath();
  MoveToPoint(x1, y1);
  AddLineToPoint(x2, y2);
  EndPath();
  Drawpath(2);
}

void AdvancedGraphics::DrawPolygon(std::vector<int32_t>* points, int32_t mode) {
  // Mirrored in whole numbers before the values become reals.
  PathShapes::DrawPolygon(*this, points, mode, [&](int32_t y) {
    return static_cast<float>(static_cast<int64_t>(Height) - y);
  });
}

void AdvancedGraphics::DrawImage(CGImageRef image, CGRect r) {
  CorrectRect(r);
  PD_BIND(kCarbon, CGContextDrawImage)(Handle, r, image);
}

void AdvancedGraphics::DrawIcon(IconRef icon, CGRect r, int32_t transform, int32_t) {
  if (!icon)
    return;
  const RGBColor label{0, 0, 0};
  const CGRect plot{{r.origin.x, static_cast<float>(Height) - r.origin.y}, r.size};
  LastError = PD_BIND(kCarbon, PlotIconRefInContext)(
      Handle, &plot, 0, static_cast<IconTransformType>(transform), &label, 0, icon);
}

void AdvancedGraphics::SetTextFontAndSize(const std::string& name, float size) {
  PD_BIND(kCarbon, CGContextSelectFont)(Handle, name.c_str(), size, kCGEncodingMacRoman);
}

void AdvancedGraphics::DrawString(const std::string& text, float x, float y) {
  const std::string bytes = toMacRoman(text);
  PD_BIND(kCarbon, CGContextShowTextAtPoint)
  (Handle, x, static_cast<float>(Height) - y, bytes.data(), bytes.size());
}

void AdvancedGraphics::DrawGradient(CGRect r, const Color& first, const Color& second,
                                    float firstOpacity, float secondOpacity, int32_t kind) {
  if (SystemLibraries::IsFunctionAvailable("CGGradientCreateWithColorComponents", kCarbon)) {
    CorrectRect(r);
    const CGFloat components[8] = {second.Red / 255.0f, second.Green / 255.0f, second.Blue / 255.0f,
                                   secondOpacity,       first.Red / 255.0f,    first.Green / 255.0f,
                                   first.Blue / 255.0f, firstOpacity};
    CGGradientRef gradient = PD_BIND(kCarbon, CGGradientCreateWithColorComponents)(
        AdvancedGraphicsModule::ColorSpaceGenericRGB(), components, nullptr, 2);
    const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    if (kind == 0) {
      PD_BIND(kCarbon, CGContextDrawLinearGradient)
      (Handle, gradient, CGPoint{x + w / 2, y}, CGPoint{x + w / 2, y + h}, 0);
    } else {
      const CGPoint centre{x + w / 2, y + h / 2};
      CGContextDrawRadialGradient(Handle, gradient, centre, w / 2, centre, 0, 0);
    }
    CGGradientRelease(gradient);
    return;
  }

  // Drawn road: one-unit lines or inset rings.
  const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
  const int32_t n = kind == 0 ? SafeInt(h) : SafeInt(w / 2.0);
  const double channels1[4] = {double(first.Red), double(first.Green), double(first.Blue),
                               firstOpacity};
  const double channels2[4] = {double(second.Red), double(second.Green), double(second.Blue),
                               secondOpacity};
  // A rectangle too small for one step draws its starting colour once.
  double d[4];
  for (int k = 0; k < 4; ++k)
    d[k] = n > 0 ? (channels2[k] - channels1[k]) / n : 0;
  AntiAlias(false);
  for (int32_t i = 0; i <= n; ++i) {
    double c[4];
    for (int k = 0; k < 4; ++k)
      c[k] = kind == 0 ? channels1[k] + d[k] * i : channels2[k] - d[k] * i;
    const Color colour(SafeInt(c[0]), SafeInt(c[1]), SafeInt(c[2]));
    const float opacity = static_cast<float>(c[3]);
    if (kind == 0) {
      SetStrokeColor(colour, opacity);
      AdvancedGraphicsPathRef line = NewPath();
      line->MoveToPoint(x, y + static_cast<float>(i));
      line->AddLineToPoint(x + w, y + static_cast<float>(i));
      DrawPath(line, 2);
    } else {
      SetFillColor(colour, opacity);
      const float fi = static_cast<float>(i);
      DrawOval(CoreGraphics::CGRectMake(x + fi, y + fi, w - 2 * fi, h - 2 * fi), 0);
    }
  }
}
