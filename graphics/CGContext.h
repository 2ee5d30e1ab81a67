// The program's object around one system drawing context, made for a
// framework Graphics, a window, a control or a new bitmap. Callers give
// rectangles top-left; the context mirrors them against the height of its
// Area (y becomes height - (y + h)) unless DisableRectCorrection is set.
#pragma once

#include <QWidget>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "foundation_bridge/CFString.h"
#include "graphics/CGColor.h"
#include "graphics/CGColorSpace.h"
#include "graphics/CGPath.h"
#include "graphics/CTFont.h"
#include "platform/carbon/Appearance.h"
#include "platform/carbon/IconServices.h"
#include "platform/carbon/QuickDraw.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/MemoryBlock.h"

class CGImage;
class CGImageProperties;
using CGImagePtr = std::shared_ptr<CGImage>;
using CGImagePropertiesPtr = std::shared_ptr<CGImageProperties>;

class CGContext;
using CGContextPtr = std::shared_ptr<CGContext>;

class CGContext {
public:
  // Made by the shared factories below.
  CGContext() = default;
  virtual ~CGContext(); // runs Close
  CGContext(const CGContext&) = delete;
  CGContext& operator=(const CGContext&) = delete;

  // State, paths and shapes.
  virtual void ClearRect(CGRect r);
  virtual void DrawImageFromRef(CGImageRef image, CGRect r);
  virtual void Scale(float sx, float sy);
  virtual void SetAlpha(float alpha);
  // A nil colour is ignored.
  virtual void SetFillColor(const CGColorPtr& color);
  // A nil colour raises NilObjectException.
  virtual void SetStrokeColor(const CGColorPtr& color);
  virtual void Translate(float tx, float ty);
  virtual void DrawRoundRect(CGRect r, float radius);
  virtual void Drawpath(int32_t mode);
  // A nil path raises NilObjectException.
  virtual void DrawPath(const CGPathPtr& path, int32_t mode);
  virtual void SetBlendMode(int32_t mode);
  virtual void SetLineWidth(float width);
  // Lengths a, b; the phase is a, so a stroke starts with the gap.
  virtual void SetLineDash(float a, float b);
  virtual void BeginPath();
  virtual void EndPath();
  virtual void Rotate(float degrees);
  virtual void DrawRect(CGRect r);
  // Draws nothing.
  virtual void DrawString_OLD(const std::string& text, float x, float y, int32_t unused);
  // Brings back the Area that SaveState kept (one value, not a stack).
  virtual void RestoreState();
  virtual void SaveState();
  virtual CGPathPtr NewPath_OLD();
  virtual void DrawOval(CGRect r);
  virtual void SetShouldAntiAlias(bool on);
  virtual void Concat(CGAffineTransform t);
  virtual void DrawIcon(IconRef icon, CGRect r, int32_t transform);
  // points[0] is unused; x, y pairs from points[1], mirrored in every mode.
  // An odd last index gets a 0 appended. A nil array raises NilObjectException.
  virtual void DrawPolygon(std::vector<int32_t>* points, int32_t mode);
  virtual void MoveToPoint(float x, float y);
  virtual void AddLineToPoint(float x, float y);
  // Mirrored unless DisableRectCorrection.
  virtual void DrawLine(float x1, float y1, float x2, float y2);
  // Ends the bridge context or releases the context; a second call does nothing.
  virtual void Close();
  virtual void Flush();
  virtual void Synchronize();
  // Nothing in legacy mode.
  virtual void DrawImageTiled(const CGImagePtr& image, CGRect r);
  virtual float TextHeight();
  virtual int32_t TextAscent();
  // Kind 0: vertical, first colour at the top; 1: radial, first colour at
  // the centre; any other kind draws nothing.
  virtual void DrawGradient(CGRect r, const CGColorPtr& first, const CGColorPtr& second,
                            int32_t kind);
  // Angle 0 puts the shadow straight below, 90 to the right, 180 above.
  virtual void SetShadowWithColor(float angle, float distance, float blur, const CGColorPtr& color);
  virtual void SetTextMatrix(CGAffineTransform t);
  virtual CGSize StringSize(const std::string& text);
  // The rectangle becomes the drawing area: later top-left coordinates count
  // from its corner.
  virtual void SetClipping(float x, float y, float w, float h);
  virtual void SetTextFont(const std::string& name, float size);
  virtual Graphics* GetGraphics();
  virtual void DrawThemeText(const std::string& text, CGRect r, int32_t fontID, int32_t textColor,
                             int32_t horizontalFlush, int32_t options, int32_t verticalFlush);
  virtual void FillOval(CGRect r);
  virtual void FillRect(CGRect r);
  virtual void FillRoundRect(CGRect r, float radius);
  virtual void DrawLinearGradient(CGPoint start, const CGColorPtr& startColor, CGPoint end,
                                  const CGColorPtr& endColor);
  virtual void AddQuadCurveToPoint(float cpx, float cpy, float x, float y);
  virtual void SetShadow(float angle, float distance, float blur);
  // Upright in the rectangle, also after flipContext; a nil image raises
  // NilObjectException.
  virtual void DrawImage(const CGImagePtr& image, CGRect r);
  // The pixels as they stand; nil where the system makes no image. Given
  // properties are copied into the image's Properties.
  virtual CGImagePtr CreateCGImage(const CGImagePropertiesPtr& properties);
  virtual CGColorSpacePtr GetColorSpace();
  virtual void SetRenderingIntent(int32_t intent);
  virtual void SetLineCap(int32_t cap);
  virtual void SetLineJoin(int32_t join);
  virtual void DrawString(const std::string& text, CGRect r, int32_t mode);
  virtual void DrawThemeCFString(const CFStringPtr& text, CGRect r, int32_t fontID,
                                 int32_t textColor, int32_t horizontalFlush, int32_t options,
                                 int32_t verticalFlush);
  // In the system's coordinates.
  virtual CGRect GetClipBoundingBox();
  // Core Text fills the rectangle from its top edge, wrapping at its width.
  virtual void DrawCFString(const CFStringPtr& text, CGRect r, int32_t mode);
  virtual CGSize GetSize();
  virtual void setClippingFromRect(CGRect r);
  // Turns the transform upside down; rectangles then pass unmirrored.
  virtual void flipContext();

  // y becomes Area height - (y + h) unless DisableRectCorrection.
  void CorrectRect(CGRect& r) const;

  CGColorPtr ForeColor() const { return mforeColor; }
  // Nil is ignored; sets the fill and the stroke colour.
  void ForeColor(const CGColorPtr& color);

  static CGContextPtr createWithHandle(CGContextRef context, bool retain, CGSize size);
  static CGContextPtr CreateWithGraphics(Graphics* g, bool correct);
  // Bits -1: 16 from system version 10.5, else 8. Alpha premultiplied last,
  // or a skipped fourth component.
  static CGContextPtr CreateWithWidthHeightAlpha(int32_t width, int32_t height, bool alpha,
                                                 int32_t bitsPerComponent);
  // Only while the window is in its paint event.
  static CGContextPtr CreateWithWindow(QWidget* window);
  static CGContextPtr CreateWithRectControl(QWidget* control);
  // A buffer given must hold height * bytes per row; nil otherwise.
  static CGContextPtr Create(int32_t width, int32_t height, int32_t bitsPerComponent,
                             const CGColorSpacePtr& space, int32_t bitmapInfo,
                             const MemoryBlockRef& buffer);

  // Shared by the class: the system lacks the newer gradient function.
  static std::atomic<bool> LegacyMode;

  CGContextRef Handle = nullptr;
  bool DisableRectCorrection = false;
  Graphics* GrafPort = nullptr;
  CGrafPtr QDContextRef = nullptr;
  MemoryBlockRef PixelData;
  CGSize Area{};
  bool isFlippedContext = false;
  CGColorSpacePtr ColorSpace;

protected:
  bool OpenPath = false;

private:
  void drawThemeText(CFStringRef text, CGRect r, int32_t fontID, int32_t textColor,
                     int32_t horizontalFlush, int32_t options, int32_t verticalFlush,
                     HIThemeOrientation orientation);
  CGColorPtr mforeColor;
  CTFontPtr TextFont;
  CGSize pArea{};
};
