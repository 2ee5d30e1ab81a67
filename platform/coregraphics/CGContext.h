// Drawing contexts of the system's 2D drawing over QPainter and QImage.
// User space is bottom-left with y up: every context starts with the base
// transform (1, 0, 0, -1, 0, height) between it and the pixels. Contexts draw
// into a bitmap (CGBitmapContext.h), into the open painter of a framework
// Graphics, or into a widget inside its paint event (CGPainterContext.h).
//
// What the painter cannot do itself is done per pixel: the blend modes Qt
// lacks (and Soft and Hard Light, whose formulas are ours), shadows (the
// shape is drawn into a layer, its alpha blurred, tinted and offset, and put
// under the shape) and transparency layers (offscreen groups composited as one).
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/corefoundation/CFRuntime.h"
#include "platform/corefoundation/CFString.h"
#include "platform/coregraphics/CGAffineTransform.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/coregraphics/CGColorSpace.h"
#include "platform/coregraphics/CGGradient.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/coregraphics/CGPath.h"

typedef int32_t CGBlendMode;
enum : CGBlendMode {
  kCGBlendModeNormal = 0,
  kCGBlendModeMultiply,
  kCGBlendModeScreen,
  kCGBlendModeOverlay,
  kCGBlendModeDarken,
  kCGBlendModeLighten,
  kCGBlendModeColorDodge,
  kCGBlendModeColorBurn,
  kCGBlendModeSoftLight,
  kCGBlendModeHardLight,
  kCGBlendModeDifference,
  kCGBlendModeExclusion,
  kCGBlendModeHue,
  kCGBlendModeSaturation,
  kCGBlendModeColor,
  kCGBlendModeLuminosity,
  kCGBlendModeClear,
  kCGBlendModeCopy,
  kCGBlendModeSourceIn,
  kCGBlendModeSourceOut,
  kCGBlendModeSourceAtop,
  kCGBlendModeDestinationOver,
  kCGBlendModeDestinationIn,
  kCGBlendModeDestinationOut,
  kCGBlendModeDestinationAtop,
  kCGBlendModeXOR,
  kCGBlendModePlusDarker,
  kCGBlendModePlusLighter,
};

typedef int32_t CGLineCap;
enum : CGLineCap { kCGLineCapButt = 0, kCGLineCapRound = 1, kCGLineCapSquare = 2 };
typedef int32_t CGLineJoin;
enum : CGLineJoin { kCGLineJoinMiter = 0, kCGLineJoinRound = 1, kCGLineJoinBevel = 2 };

typedef int32_t CGPathDrawingMode;
enum : CGPathDrawingMode {
  kCGPathFill = 0,
  kCGPathEOFill = 1,
  kCGPathStroke = 2,
  kCGPathFillStroke = 3,
  kCGPathEOFillStroke = 4,
};

typedef int32_t CGTextDrawingMode;
enum : CGTextDrawingMode {
  kCGTextFill = 0,
  kCGTextStroke = 1,
  kCGTextFillStroke = 2,
  kCGTextInvisible = 3,
  kCGTextFillClip = 4,
  kCGTextStrokeClip = 5,
  kCGTextFillStrokeClip = 6,
  kCGTextClip = 7,
};

typedef int32_t CGTextEncoding;
enum : CGTextEncoding { kCGEncodingFontSpecific = 0, kCGEncodingMacRoman = 1 };

typedef int32_t CGInterpolationQuality;
enum : CGInterpolationQuality {
  kCGInterpolationDefault = 0,
  kCGInterpolationNone = 1,
  kCGInterpolationLow = 2,
  kCGInterpolationHigh = 3,
  kCGInterpolationMedium = 4,
};

class CGContextObject final : public CFRuntimeObject {
public:
  // The graphics state that save and restore keep.
  struct GState {
    QTransform ctm;       // user space to the bottom-left device space
    bool clipped = false; // clip, in the area's top-left pixels
    QPainterPath clip;
    bool clipIsRect = false; // the clip is clipRect, along the axes
    QRectF clipRect;
    QColor fill = Qt::black;
    QColor stroke = Qt::black;
    qreal alpha = 1;
    CGBlendMode blend = kCGBlendModeNormal;
    qreal lineWidth = 1;
    CGLineCap cap = kCGLineCapButt;
    CGLineJoin join = kCGLineJoinMiter;
    qreal miterLimit = 10;
    std::vector<qreal> dashes; // user-space lengths; empty: solid
    qreal dashPhase = 0;
    bool antialias = true;
    bool allowsAntialias = true;
    CGInterpolationQuality interpolation = kCGInterpolationDefault;
    CGColorRenderingIntent intent = kCGRenderingIntentDefault;
    bool shadowed = false;
    CGSize shadowOffset{}; // base space, +y up
    qreal shadowBlur = 0;
    QColor shadowColor;
    CGTextDrawingMode textMode = kCGTextFill;
    QFont font; // selected by name and size
    bool hasFont = false;
    qreal characterSpacing = 0;
  };

  // Where the pixels go: a bitmap the context owns a QImage over, or the
  // image under an open painter (drawn through that painter), or an image of
  // its own that is painted onto a painter of another device when it ends.
  struct Surface {
    QImage image;                 // own pixels (bitmap, offscreen)
    QPainter* external = nullptr; // an open painter of someone else
    // Asked for the painter at each use instead, where its owner may end it
    // and open a new one between uses (a framework Graphics does).
    std::function<QPainter*()> painterOf;
    QPointF origin;                          // of the drawing area on the external device
    bool flushToExternal = false;            // own image goes onto external at end
    std::unique_ptr<QPainter> ownedExternal; // external, when the context opened it
    QSize size;                              // of the drawing area
  };

  explicit CGContextObject(Surface surface);
  ~CGContextObject() override;
  std::string description() const override;

  bool isBitmap() const { return bitmap_.data != nullptr; }
  int width() const { return surface_.size.width(); }
  int height() const { return surface_.size.height(); }

  // Bitmap description (bitmap contexts only).
  struct Bitmap {
    void* data = nullptr;
    size_t width = 0, height = 0, bitsPerComponent = 0, bitsPerPixel = 0, bytesPerRow = 0;
    CGColorSpaceRef space = nullptr; // retained
    CGBitmapInfo bitmapInfo = 0;
    std::unique_ptr<uchar[]> own; // pixels the context allocated
  };
  Bitmap& bitmap() { return bitmap_; }
  const Bitmap& bitmap() const { return bitmap_; }

  // The context's pixels as they stand (a copy), for snapshots.
  QImage snapshot() const;

  // Ends drawing: an offscreen surface goes onto its painter, a painter is
  // left as it was found. Drawing afterwards does nothing. Called by the
  // bridge that made the context, and by the destructor.
  void end();
  bool ended() const { return ended_; }

  GState& gs() { return gs_; }
  void save();
  void restore();

  // The current path, in device space (points are transformed when added).
  CGMutablePathRef path() { return path_; }
  void clearPath();

  // Text state outside the graphics state.
  QTransform textMatrix;
  CGPoint textPosition() const;
  void setTextPosition(CGFloat x, CGFloat y);

  // Transparency layers.
  void beginLayer();
  void endLayer();

  // Painting. paint() gets a painter whose world transform maps user space
  // to the pixels and whose opacity, antialiasing and clip are set; bounds is
  // the area in top-left pixels it may touch (an empty rectangle: the whole area).
  // A callable taken for the call only: lambdas with their captures pass
  // without being copied onto the heap, as a std::function would copy them.
  class Paint {
  public:
    template <typename F>
    Paint(const F& f) // NOLINT: lambdas convert as they pass
        : callable_(&f), call_([](const void* c, QPainter& p) { (*static_cast<const F*>(c))(p); }) {
    }
    void operator()(QPainter& p) const { call_(callable_, p); }

  private:
    const void* callable_;
    void (*call_)(const void*, QPainter&);
  };
  // keepsPenAndFont: paint sets no pen or font on the painter (only its
  // transform), so that drawing need not save the painter's whole state.
  void draw(Paint paint, const QRectF& bounds, bool useBlend = true, bool keepsPenAndFont = false);
  // Fills a user-space rectangle (bounds: its top-left pixels, as for draw)
  // with the colour straight into the target's pixels where draw would
  // make the same ones; false where draw has to.
  bool fillRectDirectly(const QRectF& userRect, const QColor& color, const QRectF& bounds);
  // A brush of the fill colour, kept while the colour stays.
  const QBrush& fillBrush();
  // Clears the pixels of a user-space rectangle to transparent.
  void clearRect(const QRectF& userRect);
  // Intersects the clip with a path given in device space.
  void clipTo(const QPainterPath& devicePath, Qt::FillRule rule);

  // The measures of a run of text in a font, and its glyphs as laid out,
  // kept for the font last asked for: shaping a run costs more than drawing it.
  struct TextRun {
    qreal advance, ascent, descent;
    QList<QGlyphRun> glyphs; // none: drawn as text
  };
  const TextRun& textRun(const QFont& font, const QString& text);

  // For tests: every call of the drawing functions on this context is
  // reported by its name with its numbers (rectangles as x, y, width, height).
  std::function<void(const char* call, const std::vector<double>& args)> recorder;

  // Maps user space to the area's top-left pixels.
  QTransform userToPixels() const;
  // Maps bottom-left device space to the area's top-left pixels.
  QTransform deviceToPixels() const;
  // The clip's bounds in top-left pixels (the whole area without a clip).
  QRectF clipBounds() const;

private:
  struct Layer {
    QImage image;
    GState saved;
    // What has been drawn into the layer, in its pixels.
    QRect drawn;
  };
  void markDrawn(const QRect& r);
  QImage& target();
  QPainter* externalPainter() const;
  QPoint targetOffset() const;
  void composite(const QImage& pixels, QPoint at, const GState& g, qreal opacity);
  void compositeOne(const QImage& pixels, QPoint at, CGBlendMode mode, qreal opacity,
                    const GState& g);
  void withTargetPainter(Paint fn, bool keepsPenAndFont = false);
  // A shadow's alpha plane (stride bytes a row; null when none was needed)
  // and its place.
  struct ShadowAlpha {
    const uint8_t* alpha;
    qsizetype stride;
    QSize size;
    QPoint at;
  };
  ShadowAlpha shadowAlpha(const QImage& pixels, QPoint at, QPointF offset, qreal blur,
                          const QRect& needed);
  const QRgb* tintFor(const QColor& color);
  // The shadow as premultiplied pixels, over the context's scratch.
  QImage tinted(const ShadowAlpha& shadow, const QRgb* tint);
  // Transparent pixels of the size over the layer scratch, which
  // layerPainter_ paints (valid until the next layer).
  QImage clearedLayer(QSize size);
  // The target image when plain source over may go straight onto it (no
  // painter state stands in the way), with the pixels it may change; null
  // leaves the compositing to the painter.
  QImage* directTarget(const GState& g, QRect* within);
  // Source over pixels straight onto the target; false when it cannot be.
  bool sourceOver(const QImage& pixels, QPoint at, const GState& g);

  Surface surface_;
  Bitmap bitmap_;
  GState gs_;
  std::vector<GState> stack_;
  std::vector<Layer> layers_;
  // The pixels of the last layer that ended, for the next one.
  QImage spareLayer_;
  CGMutablePathRef path_;
  bool ended_ = false;
  std::unique_ptr<QPainter> ownPainter_;
  // Scratch of the shadows: the alpha and a second plane to blur it into,
  // the tinted pixels, and the tint of each alpha in the last shadow colour.
  std::vector<uint8_t> shadowAlpha_, shadowSpare_;
  std::vector<QRgb> shadowPixels_;
  QRgb tint_[256];
  QColor tintColour_;
  bool tintReady_ = false;
  // Shapes drawn apart before they are composited are painted here, by one
  // painter kept open: every paint sets the pen, brush and font it draws with.
  QImage layerPixels_;
  std::unique_ptr<QPainter> layerPainter_;
  QBrush fillBrush_;
  // Images over scratch pixels, one per size lately asked for: shapes come in
  // a few sizes, and a new image for each costs more than a small one's pixels.
  class Headers {
  public:
    QImage over(uchar* bits, QSize size, qsizetype stride);

  private:
    static constexpr size_t kKept = 16;
    uchar* bits_ = nullptr;
    std::vector<QImage> images_;
  };
  Headers layerHeaders_, shadowHeaders_;
  QFont runFont_;
  QHash<QString, TextRun> runs_;
};

typedef CGContextObject* CGContextRef;

CFTypeID CGContextGetTypeID();
// Reports a call to the context's recorder, when it has one.
void CGContextRecord(CGContextRef c, const char* call, std::initializer_list<double> args);
CGContextRef CGContextRetain(CGContextRef c);
void CGContextRelease(CGContextRef c);
void CGContextFlush(CGContextRef c);
void CGContextSynchronize(CGContextRef c);

// Graphics state.
void CGContextSaveGState(CGContextRef c);
void CGContextRestoreGState(CGContextRef c);
void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy);
void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty);
void CGContextRotateCTM(CGContextRef c, CGFloat angle);
void CGContextConcatCTM(CGContextRef c, CGAffineTransform transform);
CGAffineTransform CGContextGetCTM(CGContextRef c);
void CGContextSetAlpha(CGContextRef c, CGFloat alpha);
void CGContextSetBlendMode(CGContextRef c, CGBlendMode mode);
void CGContextSetLineWidth(CGContextRef c, CGFloat width);
void CGContextSetLineCap(CGContextRef c, CGLineCap cap);
void CGContextSetLineJoin(CGContextRef c, CGLineJoin join);
void CGContextSetMiterLimit(CGContextRef c, CGFloat limit);
// lengths in user space; phase is how far into the pattern a stroke starts.
// A count of 0 (or lengths that are all 0 or any below 0) strokes solid.
void CGContextSetLineDash(CGContextRef c, CGFloat phase, const CGFloat* lengths, size_t count);
void CGContextSetShouldAntialias(CGContextRef c, bool shouldAntialias);
void CGContextSetAllowsAntialiasing(CGContextRef c, bool allowsAntialiasing);
void CGContextSetInterpolationQuality(CGContextRef c, CGInterpolationQuality quality);
CGInterpolationQuality CGContextGetInterpolationQuality(CGContextRef c);
void CGContextSetRenderingIntent(CGContextRef c, CGColorRenderingIntent intent);
void CGContextSetFlatness(CGContextRef c, CGFloat flatness);

// Colours.
void CGContextSetFillColorWithColor(CGContextRef c, CGColorRef color);
void CGContextSetStrokeColorWithColor(CGContextRef c, CGColorRef color);
void CGContextSetRGBFillColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a);
void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a);
void CGContextSetGrayFillColor(CGContextRef c, CGFloat gray, CGFloat a);
void CGContextSetGrayStrokeColor(CGContextRef c, CGFloat gray, CGFloat a);

// The current path.
void CGContextBeginPath(CGContextRef c);
void CGContextClosePath(CGContextRef c);
void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y);
void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y);
void CGContextAddQuadCurveToPoint(CGContextRef c, CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y);
void CGContextAddCurveToPoint(CGContextRef c, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x,
                              CGFloat cp2y, CGFloat x, CGFloat y);
void CGContextAddRect(CGContextRef c, CGRect rect);
void CGContextAddEllipseInRect(CGContextRef c, CGRect rect);
void CGContextAddPath(CGContextRef c, CGPathRef path);
bool CGContextIsPathEmpty(CGContextRef c);
// In user space.
CGPoint CGContextGetPathCurrentPoint(CGContextRef c);
CGRect CGContextGetPathBoundingBox(CGContextRef c);
// A new path of the current path in user space; null when it is empty.
CGPathRef CGContextCopyPath(CGContextRef c);

// Painting; each draw of the current path empties it.
void CGContextDrawPath(CGContextRef c, CGPathDrawingMode mode);
void CGContextFillPath(CGContextRef c);
void CGContextEOFillPath(CGContextRef c);
void CGContextStrokePath(CGContextRef c);
void CGContextFillRect(CGContextRef c, CGRect rect);
void CGContextStrokeRect(CGContextRef c, CGRect rect);
void CGContextStrokeRectWithWidth(CGContextRef c, CGRect rect, CGFloat width);
void CGContextClearRect(CGContextRef c, CGRect rect);
void CGContextFillEllipseInRect(CGContextRef c, CGRect rect);
void CGContextStrokeEllipseInRect(CGContextRef c, CGRect rect);
// points holds count points, taken two by two as separate segments.
void CGContextStrokeLineSegments(CGContextRef c, const CGPoint* points, size_t count);

// Clipping.
void CGContextClip(CGContextRef c);
void CGContextEOClip(CGContextRef c);
void CGContextClipToRect(CGContextRef c, CGRect rect);
// In user space.
CGRect CGContextGetClipBoundingBox(CGContextRef c);

// Shadows: offset in base space (+y up), blur radius; the colour of
// CGContextSetShadow is black at a third of full alpha; a null colour turns
// the shadow off.
void CGContextSetShadow(CGContextRef c, CGSize offset, CGFloat blur);
void CGContextSetShadowWithColor(CGContextRef c, CGSize offset, CGFloat blur, CGColorRef color);

// Transparency layers: what is drawn until the end is composited as one
// picture with the alpha, blend mode and shadow of the moment they began.
void CGContextBeginTransparencyLayer(CGContextRef c, CFDictionaryRef auxiliaryInfo);
void CGContextEndTransparencyLayer(CGContextRef c);

// Gradients. Without the options a linear gradient paints only between the
// perpendiculars through its two ends (across the whole clip), a radial one
// only where its circles pass.
void CGContextDrawLinearGradient(CGContextRef c, CGGradientRef gradient, CGPoint startPoint,
                                 CGPoint endPoint, CGGradientDrawingOptions options);
void CGContextDrawRadialGradient(CGContextRef c, CGGradientRef gradient, CGPoint startCenter,
                                 CGFloat startRadius, CGPoint endCenter, CGFloat endRadius,
                                 CGGradientDrawingOptions options);

// Images: drawn upright into the user-space rectangle, scaled to fill it.
void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image);
// The same for pixels that are no system image (icons, pictures).
void CGContextDrawQImage(CGContextRef c, CGRect rect, const QImage& image);
// Tiles of the rectangle's size, one at its origin, over the whole clip.
void CGContextDrawTiledImage(CGContextRef c, CGRect rect, CGImageRef image);

// Text. The text matrix maps text space to user space; its translation is the
// text position. Glyphs stand upright in user space.
void CGContextSetTextMatrix(CGContextRef c, CGAffineTransform t);
CGAffineTransform CGContextGetTextMatrix(CGContextRef c);
void CGContextSetTextPosition(CGContextRef c, CGFloat x, CGFloat y);
CGPoint CGContextGetTextPosition(CGContextRef c);
void CGContextSetTextDrawingMode(CGContextRef c, CGTextDrawingMode mode);
void CGContextSetCharacterSpacing(CGContextRef c, CGFloat spacing);
void CGContextSetFontSize(CGContextRef c, CGFloat size);
// A font by its name at size points; the encoding says how ShowText reads bytes.
void CGContextSelectFont(CGContextRef c, const char* name, CGFloat size, CGTextEncoding encoding);
// bytes as MacRoman characters, at the text position; the position moves on
// by the text's advance.
void CGContextShowText(CGContextRef c, const char* bytes, size_t length);
void CGContextShowTextAtPoint(CGContextRef c, CGFloat x, CGFloat y, const char* bytes,
                              size_t length);

// For the platform folders: draws a run of text at the text position in
// font and colour with the context's text mode and matrix, and moves the
// text position on by its advance.
void CGContextShowTextRun(CGContextRef c, const QString& text, const QFont& font,
                          const QColor& color);

// Converting a font size in points to the font as these contexts draw it
// (one point is one unit of user space).
QFont CGFontForPointSize(QFont font, qreal points);
// The font a context selects by a face's name: the family itself when it is
// installed (or substituted), else the family the name starts with, weighted
// and slanted as its trailing style words say ("Arial Black": Arial, black).
QFont CGFontForName(const QString& name);
// A device of 72 dots per inch, for measuring and laying out fonts as the
// contexts draw them.
const QPaintDevice* CGPointDevice();
