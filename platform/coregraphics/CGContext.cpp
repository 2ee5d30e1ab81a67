#include "platform/coregraphics/CGContext.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRgba64>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <sstream>

#include "platform/coregraphics/CGRectFill.h"
#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/SourceOver.h"

namespace {

// Per-pixel loops over fewer pixels than this a chunk stay on the calling
// thread: shapes and their shadows are mostly small, and waking the cores
// costs more than the loop.
constexpr int kPixelsPerChunk = 1 << 15;

int rowsPerChunk(int width) {
  return std::max(8, kPixelsPerChunk / std::max(1, width));
}

// One point is one pixel: images painted here say 72 dots per inch, so
// that fonts given in points come out in user-space units.
constexpr int kDotsPerMeter72 = 2835;

QImage transparentImage(QSize size, QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
  QImage image(size, format);
  image.fill(Qt::transparent);
  image.setDotsPerMeterX(kDotsPerMeter72);
  image.setDotsPerMeterY(kDotsPerMeter72);
  return image;
}

// The painter's own composition for the modes it computes as we do.
bool painterMode(CGBlendMode mode, QPainter::CompositionMode* out) {
  static const QPainter::CompositionMode table[] = {
      QPainter::CompositionMode_SourceOver, QPainter::CompositionMode_Multiply,
      QPainter::CompositionMode_Screen,     QPainter::CompositionMode_Overlay,
      QPainter::CompositionMode_Darken,     QPainter::CompositionMode_Lighten,
      QPainter::CompositionMode_ColorDodge, QPainter::CompositionMode_ColorBurn};
  if (mode >= 0 && mode <= kCGBlendModeColorBurn) {
    *out = table[mode];
    return true;
  }
  switch (mode) {
  case kCGBlendModeDifference:
    *out = QPainter::CompositionMode_Difference;
    return true;
  case kCGBlendModeExclusion:
    *out = QPainter::CompositionMode_Exclusion;
    return true;
  case kCGBlendModeClear:
    *out = QPainter::CompositionMode_Clear;
    return true;
  case kCGBlendModeCopy:
    *out = QPainter::CompositionMode_Source;
    return true;
  case kCGBlendModeSourceIn:
    *out = QPainter::CompositionMode_SourceIn;
    return true;
  case kCGBlendModeSourceOut:
    *out = QPainter::CompositionMode_SourceOut;
    return true;
  case kCGBlendModeSourceAtop:
    *out = QPainter::CompositionMode_SourceAtop;
    return true;
  case kCGBlendModeDestinationOver:
    *out = QPainter::CompositionMode_DestinationOver;
    return true;
  case kCGBlendModeDestinationIn:
    *out = QPainter::CompositionMode_DestinationIn;
    return true;
  case kCGBlendModeDestinationOut:
    *out = QPainter::CompositionMode_DestinationOut;
    return true;
  case kCGBlendModeDestinationAtop:
    *out = QPainter::CompositionMode_DestinationAtop;
    return true;
  case kCGBlendModeXOR:
    *out = QPainter::CompositionMode_Xor;
    return true;
  case kCGBlendModePlusLighter:
    *out = QPainter::CompositionMode_Plus;
    return true;
  case kCGBlendModeSoftLight:
  case kCGBlendModeHardLight:
  case kCGBlendModeHue:
  case kCGBlendModeSaturation:
  case kCGBlendModeColor:
  case kCGBlendModeLuminosity:
    return false;
  default:
    *out = QPainter::CompositionMode_SourceOver;
    return true;
  }
}

// Whether a path in pixels is one rectangle along the axes, and which.
bool pathIsRect(const QPainterPath& path, QRectF* rect) {
  const int n = path.elementCount();
  if (n != 4 && n != 5)
    return false;
  QPointF p[5];
  for (int i = 0; i < n; ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    if ((i == 0) != e.isMoveTo() || (i > 0 && !e.isLineTo()))
      return false;
    p[i] = QPointF(e.x, e.y);
  }
  if (n == 5 && p[4] != p[0])
    return false;
  const bool horizontalFirst =
      p[0].y() == p[1].y() && p[1].x() == p[2].x() && p[2].y() == p[3].y() && p[3].x() == p[0].x();
  const bool verticalFirst =
      p[0].x() == p[1].x() && p[1].y() == p[2].y() && p[2].x() == p[3].x() && p[3].y() == p[0].y();
  if (!horizontalFirst && !verticalFirst)
    return false;
  *rect = QRectF(p[0], p[2]).normalized();
  return true;
}

// The box blurs that stand for a Gaussian from sigma 2 on: three of the
// width SVG gives for it, so that the cost per pixel stays the same however
// wide the shadow, where the direct kernel grows with sigma.
struct Box {
  int size, anchor;
};
std::vector<Box> shadowBoxes(double sigma) {
  const int d = static_cast<int>(std::floor(sigma * 3 * std::sqrt(2 * M_PI) / 4 + 0.5));
  if (d % 2 == 1)
    return {{d, d / 2}, {d, d / 2}, {d, d / 2}};
  // Two even boxes leaning either way, then an odd one centred.
  return {{d, d / 2}, {d, d / 2 - 1}, {d + 1, d / 2}};
}

// How far a box reaches from its anchor on either side, at most.
int boxReach(const Box& b) {
  return std::max(b.anchor, b.size - 1 - b.anchor);
}

// The rectangle grown by d on every side, within bounds.
cv::Rect grown(const cv::Rect& r, int d, const cv::Rect& bounds) {
  return cv::Rect(r.x - d, r.y - d, r.width + 2 * d, r.height + 2 * d) & bounds;
}

} // namespace

// The alpha of the shadow of pixels placed at at: blurred, and moved by the
// offset (device pixels, y down), over the context's scratch (valid until
// its next shadow). Only the part of the shadow within needed (area pixels;
// a null rectangle: all of it) is made, from the alpha as far around it as
// the blur reaches: a box blur of a part reads the pixels beyond the part
// from the whole plane, so its sums are those of the whole.
CGContextObject::ShadowAlpha CGContextObject::shadowAlpha(const QImage& pixels, QPoint at,
                                                          QPointF offset, qreal blur,
                                                          const QRect& needed) {
  const double sigma = std::max(0.0, static_cast<double>(blur)) / 2.0;
  const int margin = sigma > 0 ? static_cast<int>(std::ceil(3 * sigma)) + 1 : 0;
  const int w = pixels.width() + 2 * margin, h = pixels.height() + 2 * margin;
  const QPoint moved(static_cast<int>(std::lround(offset.x())),
                     static_cast<int>(std::lround(offset.y())));
  const QPoint place = at - QPoint(margin, margin) + moved;
  const cv::Rect plane(0, 0, w, h);
  cv::Rect out = plane;
  if (!needed.isNull()) {
    const QRect part = QRect(place, QSize(w, h)) & needed;
    if (part.isEmpty())
      return {nullptr, 0, QSize(), place};
    out = cv::Rect(part.x() - place.x(), part.y() - place.y(), part.width(), part.height());
  }
  const std::vector<Box> boxes = sigma >= 2 ? shadowBoxes(sigma) : std::vector<Box>();
  // What each blur must make, from the last back to the alpha it reads;
  // the small Gaussian is made whole.
  std::vector<cv::Rect> made(boxes.size() + 1, out);
  if (sigma > 0 && sigma < 2)
    made.assign(1, plane);
  for (size_t k = boxes.size(); k-- > 0;)
    made[k] = grown(made[k + 1], boxReach(boxes[k]), plane);
  const size_t n = static_cast<size_t>(w) * h;
  // Shapes mostly cast shadows of a similar size: their pixels are reused,
  // so that large ones do not fault in fresh pages for every shape.
  if (shadowAlpha_.size() < n)
    shadowAlpha_.resize(n);
  cv::Mat alpha(h, w, CV_8UC1, shadowAlpha_.data());
  const cv::Rect filled = made[0];
  auto rows = [&](int begin, int end) {
    for (int y = filled.y + begin; y < filled.y + end; ++y) {
      uint8_t* row = alpha.ptr<uint8_t>(y);
      std::memset(row + filled.x, 0, static_cast<size_t>(filled.width));
      const int sy = y - margin;
      if (sy < 0 || sy >= pixels.height())
        continue;
      const QRgb* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(sy));
      const int x0 = std::max(filled.x, margin),
                x1 = std::min(filled.x + filled.width, margin + pixels.width());
      for (int x = x0; x < x1; ++x)
        row[x] = static_cast<uint8_t>(qAlpha(in[x - margin]));
    }
  };
  if (filled.area() < kPixelsPerChunk)
    rows(0, filled.height);
  else
    ParallelRows(filled.height, rows, rowsPerChunk(filled.width));
  const uint8_t* result = alpha.ptr<uint8_t>(0);
  if (sigma > 0 && sigma < 2) {
    cv::GaussianBlur(alpha, alpha, cv::Size(0, 0), sigma, sigma, cv::BORDER_CONSTANT);
  } else if (!boxes.empty()) {
    if (shadowSpare_.size() < n)
      shadowSpare_.resize(n);
    cv::Mat spare(h, w, CV_8UC1, shadowSpare_.data());
    cv::Mat* from = &alpha;
    cv::Mat* to = &spare;
    for (size_t k = 0; k < boxes.size(); ++k) {
      const cv::Rect r = made[k + 1];
      const cv::Size kernel(boxes[k].size, boxes[k].size);
      const cv::Point anchor(boxes[k].anchor, boxes[k].anchor);
      // Large parts are blurred in bands of rows on every core, each band
      // reading the rows beyond it as the whole part does.
      auto band = [&](int begin, int end) {
        const cv::Rect rows(r.x, r.y + begin, r.width, end - begin);
        cv::Mat into = (*to)(rows);
        cv::blur((*from)(rows), into, kernel, anchor, cv::BORDER_CONSTANT);
      };
      if (r.area() < kPixelsPerChunk)
        band(0, r.height);
      else
        ParallelRows(r.height, band, rowsPerChunk(r.width));
      std::swap(from, to);
    }
    result = from->ptr<uint8_t>(0);
  }
  return {result + static_cast<size_t>(out.y) * w + out.x, static_cast<qsizetype>(w),
          QSize(out.width, out.height), place + QPoint(out.x, out.y)};
}

const QRgb* CGContextObject::tintFor(const QColor& color) {
  // Every alpha's tinted pixel, premultiplied; made again when the colour changes.
  if (!tintReady_ || tintColour_ != color) {
    const double a = color.alphaF();
    const int r = color.red(), g = color.green(), b = color.blue();
    for (int v = 0; v < 256; ++v) {
      const int k = static_cast<int>(std::lround(v * a));
      tint_[v] = qRgba(r * k / 255, g * k / 255, b * k / 255, k);
    }
    tintColour_ = color;
    tintReady_ = true;
  }
  return tint_;
}

QImage CGContextObject::tinted(const ShadowAlpha& shadow, const QRgb* tint) {
  const int w = shadow.size.width(), h = shadow.size.height();
  const size_t n = static_cast<size_t>(w) * h;
  if (shadowPixels_.size() < n)
    shadowPixels_.resize(n);
  QImage image = shadowHeaders_.over(reinterpret_cast<uchar*>(shadowPixels_.data()), shadow.size,
                                     static_cast<qsizetype>(w) * 4);
  QRgb* out = shadowPixels_.data();
  auto rows = [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      for (int x = 0; x < w; ++x)
        out[static_cast<size_t>(y) * w + x] = tint[shadow.alpha[y * shadow.stride + x]];
  };
  if (n < static_cast<size_t>(kPixelsPerChunk))
    rows(0, h);
  else
    ParallelRows(h, rows, rowsPerChunk(w));
  return image;
}

namespace {

// source over backdrop with a separable or non-separable blend, both
// premultiplied 16-bit pixels of the same size; the general formula of
// compositing with blending, so that transparent backdrops take the source.
void blendInto(QImage& backdrop, const QImage& source, CGBlendMode mode) {
  ParallelRows(
      backdrop.height(),
      [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
          QRgba64* bd = reinterpret_cast<QRgba64*>(backdrop.scanLine(y));
          const QRgba64* sr = reinterpret_cast<const QRgba64*>(source.constScanLine(y));
          for (int x = 0; x < backdrop.width(); ++x) {
            const double as = sr[x].alpha() / 65535.0;
            if (as <= 0)
              continue;
            const double ab = bd[x].alpha() / 65535.0;
            double s[3] = {sr[x].red() / 65535.0 / as, sr[x].green() / 65535.0 / as,
                           sr[x].blue() / 65535.0 / as};
            double b[3] = {0, 0, 0};
            if (ab > 0) {
              b[0] = bd[x].red() / 65535.0 / ab;
              b[1] = bd[x].green() / 65535.0 / ab;
              b[2] = bd[x].blue() / 65535.0 / ab;
            }
            for (double& v : s)
              v = std::clamp(v, 0.0, 1.0);
            for (double& v : b)
              v = std::clamp(v, 0.0, 1.0);
            double m[3];
            ImageKit::BlendColor(mode, b, s, m);
            const double ao = as + ab * (1 - as);
            auto channel = [&](int i) {
              const double mixed = (1 - ab) * s[i] + ab * std::clamp(m[i], 0.0, 1.0);
              const double premultiplied = as * mixed + (1 - as) * ab * b[i];
              return static_cast<quint16>(
                  std::lround(std::clamp(premultiplied, 0.0, ao) * 65535.0));
            };
            bd[x] = QRgba64::fromRgba64(channel(0), channel(1), channel(2),
                                        static_cast<quint16>(std::lround(ao * 65535.0)));
          }
        }
      },
      rowsPerChunk(backdrop.width()));
}

void applyHints(QPainter& p, const CGContextObject::GState& g) {
  const bool aa = g.antialias && g.allowsAntialias;
  p.setRenderHint(QPainter::Antialiasing, aa);
  p.setRenderHint(QPainter::TextAntialiasing, aa);
  p.setRenderHint(QPainter::SmoothPixmapTransform, g.interpolation != kCGInterpolationNone);
}

// Whether Qt blends a fill of the colour on the calling thread however many
// spans it has: an opaque colour over 32-bit pixels, as the painter stands.
bool blendsOnTheCallingThread(const QPainter& p, const QColor& color) {
  const QPaintDevice* device = p.device();
  if (color.rgba64().alpha() != 65535 || p.opacity() != 1 ||
      p.compositionMode() != QPainter::CompositionMode_SourceOver || !device ||
      device->devType() != QInternal::Image)
    return false;
  const QImage::Format format = static_cast<const QImage*>(device)->format();
  return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32;
}

// Qt hands the blending of more than about 95 spans (up to three a row) to
// its thread pool, whose hand-over costs far more than blending a small
// shape. A small shape of many rows (device: its pixel bounds) is filled in
// bands of whole device rows, each the whole shape under a clip of its rows:
// every pixel gets the coverage and the blend it gets in one fill. Each band
// rasterizes the whole shape again, so a fill Qt blends on the calling
// thread anyway is made whole.
template <typename Fill>
void fillInBands(QPainter& p, const QColor& color, const QRect& device, int bandRows,
                 qint64 maxPixels, const Fill& fill) {
  const QTransform t = p.worldTransform();
  if (device.height() <= bandRows || qint64(device.width()) * device.height() > maxPixels ||
      t.type() > QTransform::TxScale || p.hasClipping() || p.viewTransformEnabled() ||
      blendsOnTheCallingThread(p, color)) {
    fill();
    return;
  }
  for (int top = device.top(); top <= device.bottom(); top += bandRows) {
    p.resetTransform();
    p.setClipRect(QRect(device.left(), top, device.width(), bandRows));
    p.setWorldTransform(t);
    fill();
  }
  p.setClipping(false);
}

constexpr int kFillBandRows = 31;
constexpr qint64 kBandedFillMaxPixels = qint64(1) << 16;

void fillRectInBands(QPainter& p, const QRectF& r, const QColor& color) {
  fillInBands(p, color, p.worldTransform().mapRect(r).toAlignedRect(), kFillBandRows,
              kBandedFillMaxPixels, [&] { p.fillRect(r, color); });
}

// Sets the area's clip, and the graphics state's clip inside it, on a
// painter whose pixels start offset into its device. A rectangle that holds
// within (area pixels; null: anything) changes no pixel and is left unset.
void applyClip(QPainter& p, const CGContextObject::GState& g, QSize area, QPoint offset,
               const QRect& within = QRect()) {
  p.setWorldTransform(QTransform::fromTranslate(offset.x(), offset.y()));
  // The device's bounds clip anyway: an area that covers the whole device
  // needs no clip of its own.
  const QPaintDevice* device = p.device();
  if (p.hasClipping() || !device ||
      !QRect(offset, area).contains(QRect(0, 0, device->width(), device->height()))) {
    const Qt::ClipOperation op = p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip;
    p.setClipRect(QRectF(QPointF(0, 0), QSizeF(area)), op);
  }
  if (!g.clipped || (g.clipIsRect && !within.isNull() && g.clipRect.contains(QRectF(within))))
    return;
  const Qt::ClipOperation op = p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip;
  if (g.clipIsRect)
    p.setClipRect(g.clipRect, op);
  else
    p.setClipPath(g.clip, op);
}

} // namespace

CGContextObject::CGContextObject(Surface surface)
    : CFRuntimeObject(kCFRuntimeCGContextTypeID), surface_(std::move(surface)),
      path_(CGPathCreateMutable()) {
  textMatrix = QTransform();
  if (!surface_.image.isNull()) {
    surface_.image.setDotsPerMeterX(kDotsPerMeter72);
    surface_.image.setDotsPerMeterY(kDotsPerMeter72);
    ownPainter_ = std::make_unique<QPainter>(&surface_.image);
  }
}

CGContextObject::~CGContextObject() {
  end();
  CGPathRelease(path_);
  CGColorSpaceRelease(bitmap_.space);
}

std::string CGContextObject::description() const {
  std::ostringstream out;
  out << "<CGContext " << width() << " x " << height() << (isBitmap() ? " bitmap" : "") << ">";
  return out.str();
}

QImage CGContextObject::snapshot() const {
  if (surface_.flushToExternal)
    return QImage();
  if (!surface_.image.isNull())
    return surface_.image.copy();
  QPainter* external = externalPainter();
  if (external && external->device() && external->device()->devType() == QInternal::Image) {
    const QImage* device = static_cast<const QImage*>(external->device());
    return device->copy(QRect(surface_.origin.toPoint(), surface_.size));
  }
  return QImage();
}

void CGContextObject::end() {
  if (ended_)
    return;
  while (!layers_.empty())
    endLayer();
  ended_ = true;
  layerPainter_.reset();
  layerPixels_ = QImage();
  spareLayer_ = QImage();
  shadowAlpha_ = {};
  shadowSpare_ = {};
  shadowPixels_ = {};
  layerHeaders_ = {};
  shadowHeaders_ = {};
  if (ownPainter_)
    ownPainter_->end();
  QPainter* external = externalPainter();
  if (surface_.flushToExternal && external && external->isActive()) {
    external->save();
    external->resetTransform();
    external->setCompositionMode(QPainter::CompositionMode_SourceOver);
    external->drawImage(surface_.origin, surface_.image);
    external->restore();
  }
  if (surface_.ownedExternal) {
    surface_.ownedExternal->end();
    surface_.ownedExternal.reset();
  }
  surface_.external = nullptr;
  surface_.painterOf = nullptr;
}

QPainter* CGContextObject::externalPainter() const {
  return surface_.painterOf ? surface_.painterOf() : surface_.external;
}

void CGContextObject::save() {
  stack_.push_back(gs_);
}

void CGContextObject::restore() {
  if (stack_.empty())
    return;
  gs_ = stack_.back();
  stack_.pop_back();
}

void CGContextObject::clearPath() {
  // A path nobody else holds is emptied in place, keeping its storage.
  if (CFGetRetainCount(path_) == 1) {
    path_->clear();
    return;
  }
  CGPathRelease(path_);
  path_ = CGPathCreateMutable();
}

CGPoint CGContextObject::textPosition() const {
  return CGPoint{static_cast<CGFloat>(textMatrix.dx()), static_cast<CGFloat>(textMatrix.dy())};
}

void CGContextObject::setTextPosition(CGFloat x, CGFloat y) {
  textMatrix.setMatrix(textMatrix.m11(), textMatrix.m12(), 0, textMatrix.m21(), textMatrix.m22(), 0,
                       x, y, 1);
}

QTransform CGContextObject::deviceToPixels() const {
  return QTransform(1, 0, 0, -1, 0, height());
}

QTransform CGContextObject::userToPixels() const {
  return gs_.ctm * deviceToPixels();
}

QRectF CGContextObject::clipBounds() const {
  const QRectF area(0, 0, width(), height());
  if (!gs_.clipped)
    return area;
  return gs_.clip.boundingRect() & area;
}

QImage& CGContextObject::target() {
  if (!layers_.empty())
    return layers_.back().image;
  if (!surface_.image.isNull())
    return surface_.image;
  return *static_cast<QImage*>(externalPainter()->device());
}

QPoint CGContextObject::targetOffset() const {
  if (!layers_.empty() || !surface_.image.isNull())
    return QPoint(0, 0);
  return surface_.origin.toPoint();
}

void CGContextObject::withTargetPainter(Paint fn, bool keepsPenAndFont) {
  if (!layers_.empty()) {
    QPainter p(&layers_.back().image);
    fn(p);
    return;
  }
  QPainter* p = ownPainter_ ? ownPainter_.get() : externalPainter();
  if (!p || !p->isActive())
    return;
  // Where the painter has no clip and the paint leaves its pen and font
  // alone, the few settings a drawing makes are put back one by one: saving
  // and restoring the whole state costs more than drawing a small shape.
  if (keepsPenAndFont && !p->hasClipping()) {
    const QTransform transform = p->worldTransform();
    const QPainter::CompositionMode mode = p->compositionMode();
    const qreal opacity = p->opacity();
    const QPainter::RenderHints hints = p->renderHints();
    fn(*p);
    p->setClipping(false);
    for (QPainter::RenderHint hint :
         {QPainter::Antialiasing, QPainter::TextAntialiasing, QPainter::SmoothPixmapTransform})
      p->setRenderHint(hint, hints.testFlag(hint));
    p->setOpacity(opacity);
    p->setCompositionMode(mode);
    p->setWorldTransform(transform);
    return;
  }
  p->save();
  fn(*p);
  p->restore();
}

void CGContextObject::draw(Paint paint, const QRectF& bounds, bool useBlend, bool keepsPenAndFont) {
  if (ended_ || width() <= 0 || height() <= 0)
    return;
  const QRectF clip = clipBounds();
  if (clip.isEmpty())
    return;
  const GState& g = gs_;
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  const bool native = !useBlend || painterMode(g.blend, &mode);

  if (native && !g.shadowed) {
    const QPoint offset = targetOffset();
    const QRect touched =
        bounds.isEmpty() ? QRect() : bounds.toAlignedRect().adjusted(-1, -1, 1, 1);
    markDrawn(touched.isNull() ? QRect(QPoint(0, 0), surface_.size) : touched);
    withTargetPainter(
        [&](QPainter& p) {
          applyClip(p, g, surface_.size, offset, touched);
          applyHints(p, g);
          p.setCompositionMode(mode);
          p.setOpacity(g.alpha);
          p.setWorldTransform(userToPixels() * QTransform::fromTranslate(offset.x(), offset.y()));
          paint(p);
        },
        keepsPenAndFont);
    return;
  }

  // Drawn apart first, then composited: the shape of a shadow can lie
  // outside the clip while its shadow falls inside. The part of a shape
  // farther out than its shadow and blur reach changes no pixel in the clip.
  QRectF reach = clip;
  if (g.shadowed) {
    const qreal m = std::abs(g.shadowOffset.width) + std::abs(g.shadowOffset.height) +
                    2 * std::max<qreal>(0, g.shadowBlur) + 2;
    reach = clip.adjusted(-m, -m, m, m);
  }
  QRect r = (bounds.isEmpty() ? reach : (bounds & reach)).toAlignedRect();
  r = r.adjusted(-1, -1, 1, 1) & reach.toAlignedRect();
  if (r.isEmpty())
    return;
  const QImage layer = clearedLayer(r.size());
  QPainter& lp = *layerPainter_;
  applyHints(lp, g);
  lp.setOpacity(g.alpha);
  lp.setWorldTransform(userToPixels() * QTransform::fromTranslate(-r.x(), -r.y()));
  paint(lp);
  composite(layer, r.topLeft(), g, 1.0);
}

bool CGContextObject::fillRectDirectly(const QRectF& userRect, const QColor& color,
                                       const QRectF& bounds) {
  const GState& g = gs_;
  if (ended_ || width() <= 0 || height() <= 0 || !layers_.empty() || g.shadowed || g.alpha != 1 ||
      !(g.antialias && g.allowsAntialias) || clipBounds().isEmpty())
    return false;
  QRect within;
  QImage* t = directTarget(g, &within);
  if (!t || t->devicePixelRatio() != 1)
    return false;
  const QPainter* p = ownPainter_ ? ownPainter_.get() : externalPainter();
  if (p->viewTransformEnabled())
    return false;
  // Only where draw would set no clip on the painter.
  const QPoint offset = targetOffset();
  const QRect touched = bounds.isEmpty() ? QRect() : bounds.toAlignedRect().adjusted(-1, -1, 1, 1);
  if (!QRect(offset, surface_.size).contains(t->rect()) ||
      (g.clipped && !(g.clipIsRect && !touched.isNull() && g.clipRect.contains(QRectF(touched)))))
    return false;
  if (!CGRectFill::SourceOver(
          *t, userToPixels() * QTransform::fromTranslate(offset.x(), offset.y()), userRect, color))
    return false;
  markDrawn(touched.isNull() ? QRect(QPoint(0, 0), surface_.size) : touched);
  return true;
}

const QBrush& CGContextObject::fillBrush() {
  if (fillBrush_.color() != gs_.fill || fillBrush_.style() != Qt::SolidPattern)
    fillBrush_ = QBrush(gs_.fill);
  return fillBrush_;
}

QImage CGContextObject::clearedLayer(QSize size) {
  if (!layerPainter_ || layerPixels_.width() < size.width() ||
      layerPixels_.height() < size.height()) {
    layerPainter_.reset();
    layerPixels_ = transparentImage(size.expandedTo(layerPixels_.size()));
    layerPainter_ = std::make_unique<QPainter>(&layerPixels_);
  }
  uchar* bits = const_cast<uchar*>(layerPixels_.constBits());
  const qsizetype stride = layerPixels_.bytesPerLine();
  for (int y = 0; y < size.height(); ++y)
    std::memset(bits + y * stride, 0, static_cast<size_t>(size.width()) * 4);
  return layerHeaders_.over(bits, size, stride);
}

QImage CGContextObject::Headers::over(uchar* bits, QSize size, qsizetype stride) {
  if (bits != bits_) {
    images_.clear();
    bits_ = bits;
  }
  for (const QImage& image : images_)
    if (image.size() == size && image.bytesPerLine() == stride)
      return image;
  QImage image(bits, size.width(), size.height(), stride, QImage::Format_ARGB32_Premultiplied);
  if (images_.size() >= kKept)
    images_.erase(images_.begin());
  images_.push_back(image);
  return image;
}

QImage* CGContextObject::directTarget(const GState& g, QRect* within) {
  if (g.blend != kCGBlendModeNormal)
    return nullptr;
  if (layers_.empty()) {
    QPainter* p = ownPainter_ ? ownPainter_.get() : externalPainter();
    if (!p || !p->isActive() || p->hasClipping() || !p->device() ||
        p->device()->devType() != QInternal::Image)
      return nullptr;
  }
  QImage& t = target();
  if (!ImageKit::SourceOverTakes(t))
    return nullptr;
  *within = QRect(targetOffset(), surface_.size);
  if (g.clipped) {
    const QRect c = g.clipRect.toAlignedRect();
    if (!g.clipIsRect || QRectF(c) != g.clipRect)
      return nullptr;
    *within &= c.translated(targetOffset());
  }
  return &t;
}

bool CGContextObject::sourceOver(const QImage& pixels, QPoint at, const GState& g) {
  QRect within;
  QImage* t = directTarget(g, &within);
  if (!t)
    return false;
  markDrawn(QRect(at, pixels.size()));
  ImageKit::SourceOver(*t, pixels, at + targetOffset(), within);
  return true;
}

void CGContextObject::composite(const QImage& pixels, QPoint at, const GState& g, qreal opacity) {
  QRect within;
  QImage* t = opacity == 1 ? directTarget(g, &within) : nullptr;
  const QPoint o = targetOffset();
  if (g.shadowed && g.shadowColor.alpha() > 0) {
    const QPointF offset(g.shadowOffset.width, -g.shadowOffset.height);
    const QRgb* tint = tintFor(g.shadowColor);
    if (t && g.shadowBlur <= 0 && std::lround(offset.x()) == 0 && std::lround(offset.y()) == 0) {
      // Neither blurred nor moved, the shadow lies right under the shape.
      markDrawn(QRect(at, pixels.size()));
      ImageKit::SourceOverOnItsShadow(*t, pixels, tint, at + o, within);
      return;
    }
    if (t) {
      // Only what lands within is made, and tinted as it is laid over,
      // without a picture of the shadow.
      const ShadowAlpha shadow =
          shadowAlpha(pixels, at, offset, g.shadowBlur, within.translated(-o));
      if (shadow.alpha) {
        markDrawn(QRect(shadow.at, shadow.size));
        ImageKit::SourceOver(*t, shadow.alpha, shadow.stride, shadow.size, tint, shadow.at + o,
                             within);
      }
    } else {
      const ShadowAlpha shadow = shadowAlpha(pixels, at, offset, g.shadowBlur, QRect());
      compositeOne(tinted(shadow, tint), shadow.at, g.blend, opacity, g);
    }
  }
  if (t) {
    markDrawn(QRect(at, pixels.size()));
    ImageKit::SourceOver(*t, pixels, at + o, within);
    return;
  }
  compositeOne(pixels, at, g.blend, opacity, g);
}

void CGContextObject::markDrawn(const QRect& r) {
  if (!layers_.empty())
    layers_.back().drawn |= r & QRect(QPoint(0, 0), surface_.size);
}

void CGContextObject::compositeOne(const QImage& pixels, QPoint at, CGBlendMode mode, qreal opacity,
                                   const GState& g) {
  // Plain source over is blended here, as the painter blends it, without
  // the painter's state to set up and take down for every shape.
  if (mode == kCGBlendModeNormal && opacity == 1 && sourceOver(pixels, at, g))
    return;
  const QPoint offset = targetOffset();
  markDrawn(QRect(at, pixels.size()));
  QPainter::CompositionMode qmode;
  if (painterMode(mode, &qmode)) {
    withTargetPainter([&](QPainter& p) {
      applyClip(p, g, surface_.size, offset);
      p.setCompositionMode(qmode);
      p.setOpacity(opacity);
      p.drawImage(at, pixels);
    });
    return;
  }

  // The modes of our own blender read the pixels underneath.
  const QRect area(0, 0, width(), height());
  QRect r = QRect(at, pixels.size()) & clipBounds().toAlignedRect() & area;
  QImage& t = target();
  r &= t.rect().translated(-offset);
  if (r.isEmpty())
    return;
  QImage source = transparentImage(r.size(), QImage::Format_RGBA64_Premultiplied);
  {
    QPainter sp(&source);
    sp.setCompositionMode(QPainter::CompositionMode_Source);
    sp.setOpacity(opacity);
    sp.drawImage(at - r.topLeft(), pixels);
    if (g.clipped) {
      QImage mask = transparentImage(r.size());
      {
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing, true);
        mp.translate(-r.topLeft());
        mp.fillPath(g.clip, Qt::black);
      }
      sp.setOpacity(1);
      sp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      sp.drawImage(0, 0, mask);
    }
  }
  QImage backdrop =
      t.copy(r.translated(offset)).convertToFormat(QImage::Format_RGBA64_Premultiplied);
  blendInto(backdrop, source, mode);
  withTargetPainter([&](QPainter& p) {
    p.resetTransform();
    p.setClipping(false);
    p.setOpacity(1);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(r.topLeft() + offset, backdrop);
  });
}

void CGContextObject::clearRect(const QRectF& userRect) {
  if (ended_)
    return;
  const QPoint offset = targetOffset();
  const GState& g = gs_;
  withTargetPainter([&](QPainter& p) {
    applyClip(p, g, surface_.size, offset);
    applyHints(p, g);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setWorldTransform(userToPixels() * QTransform::fromTranslate(offset.x(), offset.y()));
    p.fillRect(userRect, Qt::black);
  });
}

void CGContextObject::clipTo(const QPainterPath& devicePath, Qt::FillRule rule) {
  QPainterPath pixels = deviceToPixels().map(devicePath);
  pixels.setFillRule(rule);
  QRectF a;
  const bool rect = pathIsRect(pixels, &a);
  if (!gs_.clipped) {
    gs_.clip = pixels;
  } else if (rect && gs_.clipIsRect) {
    QPainterPath both;
    both.addRect(a & gs_.clipRect);
    gs_.clip = both;
  } else {
    gs_.clip = gs_.clip.intersected(pixels);
  }
  gs_.clipped = true;
  gs_.clipIsRect = pathIsRect(gs_.clip, &gs_.clipRect);
}

void CGContextObject::beginLayer() {
  if (ended_)
    return;
  // The pixels of a layer that ended are cleared and drawn in again: fresh
  // pages for every layer cost more than clearing them.
  QImage pixels;
  if (spareLayer_.size() == surface_.size) {
    pixels = std::move(spareLayer_);
    spareLayer_ = QImage();
    uchar* bits = pixels.bits();
    const qsizetype stride = pixels.bytesPerLine();
    ParallelRows(pixels.height(), [&](int begin, int end) {
      std::memset(bits + begin * stride, 0, static_cast<size_t>((end - begin) * stride));
    });
  } else {
    pixels = transparentImage(surface_.size);
  }
  layers_.push_back(Layer{std::move(pixels), gs_, QRect()});
  // Inside the layer: full alpha, normal blending and no shadow; they apply
  // to the layer as a whole when it ends.
  gs_.alpha = 1;
  gs_.blend = kCGBlendModeNormal;
  gs_.shadowed = false;
}

void CGContextObject::endLayer() {
  if (layers_.empty())
    return;
  Layer layer = std::move(layers_.back());
  layers_.pop_back();
  // The state as it was when the layer began.
  gs_ = layer.saved;
  const GState g = gs_;
  // Under the blend modes a transparent pixel changes nothing, so only what
  // was drawn is composited (and shadowed); the others reach every pixel.
  if (g.blend <= kCGBlendModeLuminosity) {
    if (!layer.drawn.isEmpty()) {
      // Read in place: the layer is no longer drawn into.
      const QRect& d = layer.drawn;
      const qsizetype stride = layer.image.bytesPerLine();
      const QImage drawn(layer.image.constBits() + d.y() * stride +
                             d.x() * (layer.image.depth() / 8),
                         d.width(), d.height(), stride, layer.image.format());
      composite(drawn, d.topLeft(), g, g.alpha);
    }
  } else {
    composite(layer.image, QPoint(0, 0), g, g.alpha);
  }
  if (layer.image.isDetached() && layer.image.size() == surface_.size &&
      layer.image.format() == QImage::Format_ARGB32_Premultiplied)
    spareLayer_ = std::move(layer.image);
}

// --- C API -----------------------------------------------------------------

namespace {

bool live(CGContextRef c) {
  return c && !c->ended();
}

QPen penOf(const CGContextObject::GState& g) {
  QPen pen(g.stroke);
  pen.setWidthF(std::max<qreal>(0, g.lineWidth));
  pen.setCapStyle(g.cap == kCGLineCapRound    ? Qt::RoundCap
                  : g.cap == kCGLineCapSquare ? Qt::SquareCap
                                              : Qt::FlatCap);
  pen.setJoinStyle(g.join == kCGLineJoinRound   ? Qt::RoundJoin
                   : g.join == kCGLineJoinBevel ? Qt::BevelJoin
                                                : Qt::SvgMiterJoin);
  pen.setMiterLimit(g.miterLimit);
  if (!g.dashes.empty()) {
    // The painter measures dashes in pen widths, the system in user units.
    const qreal unit = g.lineWidth > 0 ? g.lineWidth : 1;
    QList<qreal> pattern;
    for (qreal d : g.dashes)
      pattern.append(d / unit);
    if (pattern.size() % 2)
      pattern.append(pattern);
    pen.setDashPattern(pattern);
    pen.setDashOffset(g.dashPhase / unit);
  }
  return pen;
}

// How far a stroke reaches beyond its path, in pixels.
qreal strokeReach(const CGContextObject::GState& g, const QTransform& userToPixels) {
  const qreal scale = std::sqrt(std::abs(userToPixels.determinant()));
  const qreal miter = g.join == kCGLineJoinMiter ? std::max<qreal>(g.miterLimit, 1) : 1;
  const qreal square = g.cap == kCGLineCapSquare ? std::sqrt(2.0) : 1;
  return std::max<qreal>(0, g.lineWidth) / 2 * std::max(miter, square) * std::max<qreal>(scale, 1) +
         2;
}

QRectF pixelBounds(CGContextRef c, const QRectF& userBounds, bool stroked) {
  const QTransform u2p = c->userToPixels();
  QRectF r = u2p.mapRect(userBounds);
  if (stroked) {
    const qreal m = strokeReach(c->gs(), u2p);
    r.adjust(-m, -m, m, m);
  }
  return r.adjusted(-1, -1, 1, 1);
}

QRectF qrect(CGRect r) {
  return QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

// The current path in user space; false when the transform cannot be undone.
bool userPath(CGContextRef c, QPainterPath* out) {
  bool invertible = false;
  const QTransform inverse = c->gs().ctm.inverted(&invertible);
  if (!invertible)
    return false;
  *out = inverse.map(c->path()->painterPath());
  return true;
}

// Solid anti-aliased path fills, in bands as rectangles are.
constexpr int kPathBandRows = 16;
constexpr qint64 kBandedPathMaxPixels = qint64(1) << 18;

void fillPathInBands(QPainter& p, const QPainterPath& path, const QBrush& brush) {
  if (brush.style() != Qt::SolidPattern || !p.testRenderHint(QPainter::Antialiasing)) {
    p.fillPath(path, brush);
    return;
  }
  const QRect device =
      p.worldTransform().mapRect(path.controlPointRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
  fillInBands(p, brush.color(), device, kPathBandRows, kBandedPathMaxPixels,
              [&] { p.fillPath(path, brush); });
}

void drawUserPath(CGContextRef c, QPainterPath path, CGPathDrawingMode mode) {
  const bool fill = mode == kCGPathFill || mode == kCGPathEOFill || mode == kCGPathFillStroke ||
                    mode == kCGPathEOFillStroke;
  const bool stroke =
      mode == kCGPathStroke || mode == kCGPathFillStroke || mode == kCGPathEOFillStroke;
  if (!fill && !stroke)
    return;
  path.setFillRule(mode == kCGPathEOFill || mode == kCGPathEOFillStroke ? Qt::OddEvenFill
                                                                        : Qt::WindingFill);
  const CGContextObject::GState& g = c->gs();
  const QBrush& brush = c->fillBrush();
  // Made only to stroke: even a default pen shares its data with every
  // other painter's, and counting that between the cores costs.
  // A transparent stroke under normal or screen blending leaves every pixel
  // as it is, to the bit, yet a large one costs as much as a visible one.
  std::optional<QPen> pen;
  if (stroke && !(g.stroke.alpha() == 0 && !g.shadowed &&
                  (g.blend == kCGBlendModeNormal || g.blend == kCGBlendModeScreen)))
    pen = penOf(g);
  c->draw(
      [&](QPainter& p) {
        if (fill)
          fillPathInBands(p, path, brush);
        if (pen)
          p.strokePath(path, *pen);
      },
      pixelBounds(c, path.controlPointRect(), stroke), true, true);
}

void addDevicePath(CGContextRef c,
                   const std::function<void(CGMutablePathRef, const CGAffineTransform*)>& add) {
  const CGAffineTransform m = CGAffineTransformFromQTransform(c->gs().ctm);
  add(c->path(), &m);
}

} // namespace

CFTypeID CGContextGetTypeID() {
  return kCFRuntimeCGContextTypeID;
}

void CGContextRecord(CGContextRef c, const char* call, std::initializer_list<double> args) {
  if (c && c->recorder)
    c->recorder(call, std::vector<double>(args));
}

CGContextRef CGContextRetain(CGContextRef c) {
  if (c)
    CFRetain(c);
  return c;
}

void CGContextRelease(CGContextRef c) {
  if (c)
    CFRelease(c);
}

// Drawing reaches the pixels at once; there is nothing to push out.
void CGContextFlush(CGContextRef c) {
  CGContextRecord(c, "CGContextFlush", {});
}
void CGContextSynchronize(CGContextRef c) {
  CGContextRecord(c, "CGContextSynchronize", {});
}

void CGContextSaveGState(CGContextRef c) {
  CGContextRecord(c, "CGContextSaveGState", {});
  if (c)
    c->save();
}

void CGContextRestoreGState(CGContextRef c) {
  CGContextRecord(c, "CGContextRestoreGState", {});
  if (c)
    c->restore();
}

void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy) {
  CGContextRecord(c, "CGContextScaleCTM", {sx, sy});
  if (c)
    c->gs().ctm = QTransform::fromScale(sx, sy) * c->gs().ctm;
}

void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty) {
  CGContextRecord(c, "CGContextTranslateCTM", {tx, ty});
  if (c)
    c->gs().ctm = QTransform::fromTranslate(tx, ty) * c->gs().ctm;
}

void CGContextRotateCTM(CGContextRef c, CGFloat angle) {
  CGContextRecord(c, "CGContextRotateCTM", {angle});
  if (c)
    c->gs().ctm = CGAffineTransformToQTransform(CGAffineTransformMakeRotation(angle)) * c->gs().ctm;
}

void CGContextConcatCTM(CGContextRef c, CGAffineTransform t) {
  CGContextRecord(c, "CGContextConcatCTM", {t.a, t.b, t.c, t.d, t.tx, t.ty});
  if (c)
    c->gs().ctm = CGAffineTransformToQTransform(t) * c->gs().ctm;
}

CGAffineTransform CGContextGetCTM(CGContextRef c) {
  return c ? CGAffineTransformFromQTransform(c->gs().ctm) : CGAffineTransformIdentity;
}

void CGContextSetAlpha(CGContextRef c, CGFloat alpha) {
  CGContextRecord(c, "CGContextSetAlpha", {alpha});
  if (c)
    c->gs().alpha = std::isfinite(alpha) ? std::clamp<qreal>(alpha, 0, 1) : 1;
}

void CGContextSetBlendMode(CGContextRef c, CGBlendMode mode) {
  CGContextRecord(c, "CGContextSetBlendMode", {double(mode)});
  if (c)
    c->gs().blend = mode;
}

void CGContextSetLineWidth(CGContextRef c, CGFloat width) {
  CGContextRecord(c, "CGContextSetLineWidth", {width});
  if (c && std::isfinite(width))
    c->gs().lineWidth = std::max<qreal>(0, width);
}

void CGContextSetLineCap(CGContextRef c, CGLineCap cap) {
  CGContextRecord(c, "CGContextSetLineCap", {double(cap)});
  if (c)
    c->gs().cap = cap;
}

void CGContextSetLineJoin(CGContextRef c, CGLineJoin join) {
  CGContextRecord(c, "CGContextSetLineJoin", {double(join)});
  if (c)
    c->gs().join = join;
}

void CGContextSetMiterLimit(CGContextRef c, CGFloat limit) {
  if (c && std::isfinite(limit))
    c->gs().miterLimit = limit;
}

void CGContextSetLineDash(CGContextRef c, CGFloat phase, const CGFloat* lengths, size_t count) {
  if (!c)
    return;
  if (c->recorder) {
    std::vector<double> args{phase, double(count)};
    for (size_t i = 0; lengths && i < count; ++i)
      args.push_back(lengths[i]);
    c->recorder("CGContextSetLineDash", args);
  }
  auto& g = c->gs();
  g.dashes.clear();
  g.dashPhase = 0;
  if (!lengths || count == 0)
    return;
  qreal total = 0;
  std::vector<qreal> d;
  for (size_t i = 0; i < count; ++i) {
    if (!std::isfinite(lengths[i]) || lengths[i] < 0)
      return;
    d.push_back(lengths[i]);
    total += lengths[i];
  }
  if (total <= 0)
    return;
  g.dashes = std::move(d);
  g.dashPhase = std::isfinite(phase) ? phase : 0;
}

void CGContextSetShouldAntialias(CGContextRef c, bool shouldAntialias) {
  CGContextRecord(c, "CGContextSetShouldAntialias", {double(shouldAntialias)});
  if (c)
    c->gs().antialias = shouldAntialias;
}

void CGContextSetAllowsAntialiasing(CGContextRef c, bool allowsAntialiasing) {
  if (c)
    c->gs().allowsAntialias = allowsAntialiasing;
}

void CGContextSetInterpolationQuality(CGContextRef c, CGInterpolationQuality quality) {
  if (c)
    c->gs().interpolation = quality;
}

CGInterpolationQuality CGContextGetInterpolationQuality(CGContextRef c) {
  return c ? c->gs().interpolation : kCGInterpolationDefault;
}

void CGContextSetRenderingIntent(CGContextRef c, CGColorRenderingIntent intent) {
  CGContextRecord(c, "CGContextSetRenderingIntent", {double(intent)});
  if (c)
    c->gs().intent = intent;
}

// Curves are flattened by the painter at its own precision.
void CGContextSetFlatness(CGContextRef, CGFloat) {}

void CGContextSetFillColorWithColor(CGContextRef c, CGColorRef color) {
  if (c && c->recorder && color) {
    const QColor& q = color->qcolor();
    c->recorder("CGContextSetFillColorWithColor", {q.redF(), q.greenF(), q.blueF(), q.alphaF()});
  }
  if (c && color)
    c->gs().fill = color->qcolor();
}

void CGContextSetStrokeColorWithColor(CGContextRef c, CGColorRef color) {
  if (c && c->recorder && color) {
    const QColor& q = color->qcolor();
    c->recorder("CGContextSetStrokeColorWithColor", {q.redF(), q.greenF(), q.blueF(), q.alphaF()});
  }
  if (c && color)
    c->gs().stroke = color->qcolor();
}

void CGContextSetRGBFillColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
  CGContextRecord(c, "CGContextSetRGBFillColor", {r, g, b, a});
  const CGFloat comps[4] = {r, g, b, a};
  if (c)
    c->gs().fill = CGColorComponentsToQColor(kCGColorSpaceModelRGB, comps, 3);
}

void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
  CGContextRecord(c, "CGContextSetRGBStrokeColor", {r, g, b, a});
  const CGFloat comps[4] = {r, g, b, a};
  if (c)
    c->gs().stroke = CGColorComponentsToQColor(kCGColorSpaceModelRGB, comps, 3);
}

void CGContextSetGrayFillColor(CGContextRef c, CGFloat gray, CGFloat a) {
  const CGFloat comps[2] = {gray, a};
  if (c)
    c->gs().fill = CGColorComponentsToQColor(kCGColorSpaceModelMonochrome, comps, 1);
}

void CGContextSetGrayStrokeColor(CGContextRef c, CGFloat gray, CGFloat a) {
  const CGFloat comps[2] = {gray, a};
  if (c)
    c->gs().stroke = CGColorComponentsToQColor(kCGColorSpaceModelMonochrome, comps, 1);
}

void CGContextBeginPath(CGContextRef c) {
  CGContextRecord(c, "CGContextBeginPath", {});
  if (c)
    c->clearPath();
}

void CGContextClosePath(CGContextRef c) {
  CGContextRecord(c, "CGContextClosePath", {});
  if (c)
    CGPathCloseSubpath(c->path());
}

void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y) {
  CGContextRecord(c, "CGContextMoveToPoint", {x, y});
  if (c)
    addDevicePath(
        c, [&](CGMutablePathRef p, const CGAffineTransform* m) { CGPathMoveToPoint(p, m, x, y); });
}

void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y) {
  CGContextRecord(c, "CGContextAddLineToPoint", {x, y});
  if (c)
    addDevicePath(c, [&](CGMutablePathRef p, const CGAffineTransform* m) {
      CGPathAddLineToPoint(p, m, x, y);
    });
}

void CGContextAddQuadCurveToPoint(CGContextRef c, CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y) {
  CGContextRecord(c, "CGContextAddQuadCurveToPoint", {cpx, cpy, x, y});
  if (c)
    addDevicePath(c, [&](CGMutablePathRef p, const CGAffineTransform* m) {
      CGPathAddQuadCurveToPoint(p, m, cpx, cpy, x, y);
    });
}

void CGContextAddCurveToPoint(CGContextRef c, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x,
                              CGFloat cp2y, CGFloat x, CGFloat y) {
  CGContextRecord(c, "CGContextAddCurveToPoint", {cp1x, cp1y, cp2x, cp2y, x, y});
  if (c)
    addDevicePath(c, [&](CGMutablePathRef p, const CGAffineTransform* m) {
      CGPathAddCurveToPoint(p, m, cp1x, cp1y, cp2x, cp2y, x, y);
    });
}

void CGContextAddRect(CGContextRef c, CGRect rect) {
  CGContextRecord(c, "CGContextAddRect",
                  {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
  if (c)
    addDevicePath(
        c, [&](CGMutablePathRef p, const CGAffineTransform* m) { CGPathAddRect(p, m, rect); });
}

void CGContextAddEllipseInRect(CGContextRef c, CGRect rect) {
  if (c)
    addDevicePath(c, [&](CGMutablePathRef p, const CGAffineTransform* m) {
      CGPathAddEllipseInRect(p, m, rect);
    });
}

void CGContextAddPath(CGContextRef c, CGPathRef path) {
  if (c && c->recorder) {
    std::vector<double> args;
    for (const auto& e : path ? path->elements() : std::vector<CGPathObject::Element>{}) {
      args.push_back(e.type);
      for (const CGPoint& p : e.points)
        args.insert(args.end(), {p.x, p.y});
    }
    c->recorder("CGContextAddPath", args);
  }
  if (c && path)
    addDevicePath(
        c, [&](CGMutablePathRef p, const CGAffineTransform* m) { CGPathAddPath(p, m, path); });
}

bool CGContextIsPathEmpty(CGContextRef c) {
  return !c || CGPathIsEmpty(c->path());
}

CGPoint CGContextGetPathCurrentPoint(CGContextRef c) {
  if (!c || !c->path()->hasCurrentPoint())
    return CGPointZero;
  const CGAffineTransform inverse =
      CGAffineTransformInvert(CGAffineTransformFromQTransform(c->gs().ctm));
  return CGPointApplyAffineTransform(c->path()->currentPoint(), inverse);
}

CGRect CGContextGetPathBoundingBox(CGContextRef c) {
  CGPathRef p = CGContextCopyPath(c);
  CGRect r = CGPathGetBoundingBox(p);
  CGPathRelease(p);
  return r;
}

CGPathRef CGContextCopyPath(CGContextRef c) {
  if (CGContextIsPathEmpty(c))
    return nullptr;
  const CGAffineTransform inverse =
      CGAffineTransformInvert(CGAffineTransformFromQTransform(c->gs().ctm));
  CGMutablePathRef copy = CGPathCreateMutable();
  CGPathAddPath(copy, &inverse, c->path());
  return copy;
}

void CGContextDrawPath(CGContextRef c, CGPathDrawingMode mode) {
  CGContextRecord(c, "CGContextDrawPath", {double(mode)});
  if (!c)
    return;
  if (live(c) && !CGPathIsEmpty(c->path())) {
    // The rule set on the path itself, so that its user-space copy need not
    // be copied again to take it.
    c->path()->setFillRule(mode == kCGPathEOFill || mode == kCGPathEOFillStroke ? Qt::OddEvenFill
                                                                                : Qt::WindingFill);
    QPainterPath path;
    if (userPath(c, &path))
      drawUserPath(c, std::move(path), mode);
  }
  c->clearPath();
}

void CGContextFillPath(CGContextRef c) {
  CGContextDrawPath(c, kCGPathFill);
}
void CGContextEOFillPath(CGContextRef c) {
  CGContextDrawPath(c, kCGPathEOFill);
}
void CGContextStrokePath(CGContextRef c) {
  CGContextDrawPath(c, kCGPathStroke);
}

void CGContextFillRect(CGContextRef c, CGRect rect) {
  CGContextRecord(c, "CGContextFillRect",
                  {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
  if (!live(c))
    return;
  const QRectF r = qrect(rect).normalized();
  const QColor color = c->gs().fill;
  const QRectF bounds = pixelBounds(c, r, false);
  if (!c->fillRectDirectly(r, color, bounds))
    c->draw([&](QPainter& p) { fillRectInBands(p, r, color); }, bounds, true, true);
}

void CGContextStrokeRect(CGContextRef c, CGRect rect) {
  CGContextRecord(c, "CGContextStrokeRect",
                  {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
  if (!live(c))
    return;
  QPainterPath path;
  path.addRect(qrect(rect));
  drawUserPath(c, path, kCGPathStroke);
}

void CGContextStrokeRectWithWidth(CGContextRef c, CGRect rect, CGFloat width) {
  if (!live(c))
    return;
  c->save();
  CGContextSetLineWidth(c, width);
  CGContextStrokeRect(c, rect);
  c->restore();
}

void CGContextClearRect(CGContextRef c, CGRect rect) {
  CGContextRecord(c, "CGContextClearRect",
                  {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
  if (live(c))
    c->clearRect(qrect(rect));
}

void CGContextFillEllipseInRect(CGContextRef c, CGRect rect) {
  CGContextRecord(c, "CGContextFillEllipseInRect",
                  {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
  if (!live(c))
    return;
  QPainterPath path;
  path.addEllipse(qrect(rect).normalized());
  drawUserPath(c, path, kCGPathFill);
}

void CGContextStrokeEllipseInRect(CGContextRef c, CGRect rect) {
  CGContextRecord(c, "CGContextStrokeEllipseInRect",
                  {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
  if (!live(c))
    return;
  QPainterPath path;
  path.addEllipse(qrect(rect).normalized());
  drawUserPath(c, path, kCGPathStroke);
}

void CGContextStrokeLineSegments(CGContextRef c, const CGPoint* points, size_t count) {
  if (!live(c) || !points)
    return;
  QPainterPath path;
  for (size_t i = 0; i + 1 < count; i += 2) {
    path.moveTo(points[i].x, points[i].y);
    path.lineTo(points[i + 1].x, points[i + 1].y);
  }
  drawUserPath(c, path, kCGPathStroke);
}

void CGContextClip(CGContextRef c) {
  CGContextRecord(c, "CGContextClip", {});
  if (!c)
    return;
  c->clipTo(c->path()->painterPath(), Qt::WindingFill);
  c->clearPath();
}

void CGContextEOClip(CGContextRef c) {
  if (!c)
    return;
  c->clipTo(c->path()->painterPath(), Qt::OddEvenFill);
  c->clearPath();
}

void CGContextClipToRect(CGContextRef c, CGRect rect) {
  CGContextRecord(c, "CGContextClipToRect",
                  {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
  if (!c)
    return;
  QPainterPath user;
  user.addRect(qrect(rect).normalized());
  c->clipTo(c->gs().ctm.map(user), Qt::WindingFill);
}

CGRect CGContextGetClipBoundingBox(CGContextRef c) {
  if (!c)
    return CGRectNull;
  const QRectF pixels = c->clipBounds();
  if (pixels.isEmpty())
    return CGRectNull;
  bool invertible = false;
  const QTransform inverse = c->userToPixels().inverted(&invertible);
  if (!invertible)
    return CGRectNull;
  const QRectF r = inverse.mapRect(pixels);
  return CGRect{{static_cast<CGFloat>(r.x()), static_cast<CGFloat>(r.y())},
                {static_cast<CGFloat>(r.width()), static_cast<CGFloat>(r.height())}};
}

void CGContextSetShadow(CGContextRef c, CGSize offset, CGFloat blur) {
  CGContextRecord(c, "CGContextSetShadow", {offset.width, offset.height, blur});
  if (!c)
    return;
  auto& g = c->gs();
  g.shadowed = true;
  g.shadowOffset = offset;
  g.shadowBlur = std::isfinite(blur) ? std::max<CGFloat>(0, blur) : 0;
  g.shadowColor = QColor::fromRgbF(0, 0, 0, 1.0f / 3.0f);
}

void CGContextSetShadowWithColor(CGContextRef c, CGSize offset, CGFloat blur, CGColorRef color) {
  CGContextRecord(c, "CGContextSetShadowWithColor",
                  {offset.width, offset.height, blur, color ? color->qcolor().redF() : -1,
                   color ? color->qcolor().greenF() : -1, color ? color->qcolor().blueF() : -1,
                   color ? color->qcolor().alphaF() : -1});
  if (!c)
    return;
  if (!color) {
    c->gs().shadowed = false;
    return;
  }
  CGContextSetShadow(c, offset, blur);
  c->gs().shadowColor = color->qcolor();
}

void CGContextBeginTransparencyLayer(CGContextRef c, CFDictionaryRef) {
  if (live(c))
    c->beginLayer();
}

void CGContextEndTransparencyLayer(CGContextRef c) {
  if (c)
    c->endLayer();
}

namespace {

QGradient::Spread kPad = QGradient::PadSpread;

// Each stop as its location and red, green, blue and alpha fractions.
void appendStops(std::vector<double>& args, CGGradientRef gradient) {
  if (!gradient)
    return;
  for (const QGradientStop& s : gradient->stops())
    args.insert(args.end(),
                {s.first, s.second.redF(), s.second.greenF(), s.second.blueF(), s.second.alphaF()});
}

// The clip's bounds in user space.
QRectF userClipBounds(CGContextRef c) {
  bool invertible = false;
  const QTransform inverse = c->userToPixels().inverted(&invertible);
  return invertible ? inverse.mapRect(c->clipBounds()) : QRectF();
}

// The convex hull of points (monotone chain).
QPolygonF convexHull(std::vector<QPointF> pts) {
  std::sort(pts.begin(), pts.end(), [](const QPointF& a, const QPointF& b) {
    return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
  });
  auto cross = [](const QPointF& o, const QPointF& a, const QPointF& b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
  };
  std::vector<QPointF> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0)
      --k;
    hull[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0)
      --k;
    hull[k++] = pts[i - 1];
  }
  hull.resize(k > 0 ? k - 1 : 0);
  return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

} // namespace

void CGContextDrawLinearGradient(CGContextRef c, CGGradientRef gradient, CGPoint startPoint,
                                 CGPoint endPoint, CGGradientDrawingOptions options) {
  if (c && c->recorder) {
    std::vector<double> args{startPoint.x, startPoint.y, endPoint.x, endPoint.y, double(options)};
    appendStops(args, gradient);
    c->recorder("CGContextDrawLinearGradient", args);
  }
  if (!live(c) || !gradient)
    return;
  const QPointF s(startPoint.x, startPoint.y), e(endPoint.x, endPoint.y);
  const QPointF d = e - s;
  const qreal len = std::hypot(d.x(), d.y());
  if (!(len > 0))
    return;
  const QRectF clip = userClipBounds(c);
  if (clip.isEmpty())
    return;
  const QPointF u = d / len, n(-u.y(), u.x());
  const qreal big = std::hypot(clip.width(), clip.height()) +
                    std::hypot(s.x() - clip.center().x(), s.y() - clip.center().y()) + len + 1;
  const qreal t0 = (options & kCGGradientDrawsBeforeStartLocation) ? -big : 0;
  const qreal t1 = (options & kCGGradientDrawsAfterEndLocation) ? len + big : len;
  QPolygonF band;
  band << s + u * t0 - n * big << s + u * t1 - n * big << s + u * t1 + n * big
       << s + u * t0 + n * big;
  QLinearGradient lg(s, e);
  lg.setStops(gradient->stops());
  lg.setSpread(kPad);
  lg.setInterpolationMode(QGradient::ComponentInterpolation);
  QPainterPath shape;
  shape.addPolygon(band);
  shape.closeSubpath();
  const QBrush brush(lg);
  c->draw([&](QPainter& p) { p.fillPath(shape, brush); }, c->clipBounds(), true, true);
}

void CGContextDrawRadialGradient(CGContextRef c, CGGradientRef gradient, CGPoint startCenter,
                                 CGFloat startRadius, CGPoint endCenter, CGFloat endRadius,
                                 CGGradientDrawingOptions options) {
  if (c && c->recorder) {
    std::vector<double> args{startCenter.x, startCenter.y, startRadius,    endCenter.x,
                             endCenter.y,   endRadius,     double(options)};
    appendStops(args, gradient);
    c->recorder("CGContextDrawRadialGradient", args);
  }
  if (!live(c) || !gradient)
    return;
  const QPointF c0(startCenter.x, startCenter.y), c1(endCenter.x, endCenter.y);
  const qreal r0 = std::max<qreal>(0, startRadius), r1 = std::max<qreal>(0, endRadius);
  const QRectF clip = userClipBounds(c);
  if (clip.isEmpty())
    return;
  const bool extendStart = options & kCGGradientDrawsBeforeStartLocation;
  const bool extendEnd = options & kCGGradientDrawsAfterEndLocation;

  // Where the circles pass between the two ends.
  QPainterPath shape;
  const qreal dist = std::hypot(c1.x() - c0.x(), c1.y() - c0.y());
  const bool startInside = dist + r0 <= r1, endInside = dist + r1 <= r0;
  if (startInside || endInside) {
    const QPointF outer = startInside ? c1 : c0, inner = startInside ? c0 : c1;
    const qreal ro = startInside ? r1 : r0, ri = startInside ? r0 : r1;
    const bool extendOuter = startInside ? extendEnd : extendStart;
    const bool extendInner = startInside ? extendStart : extendEnd;
    if (extendOuter)
      shape.addRect(clip);
    else
      shape.addEllipse(outer, ro, ro);
    if (!extendInner && ri > 0) {
      QPainterPath hole;
      hole.addEllipse(inner, ri, ri);
      shape = shape.subtracted(hole);
    }
  } else if (extendStart || extendEnd) {
    shape.addRect(clip);
  } else {
    std::vector<QPointF> pts;
    for (int i = 0; i < 72; ++i) {
      const qreal a = i * 2 * M_PI / 72;
      pts.emplace_back(c0 + QPointF(std::cos(a), std::sin(a)) * r0);
      pts.emplace_back(c1 + QPointF(std::cos(a), std::sin(a)) * r1);
    }
    shape.addPolygon(convexHull(pts));
    shape.closeSubpath();
  }
  if (shape.isEmpty())
    return;

  // The painter's gradient runs from the focal circle (0) to the centre
  // circle (1), and wants the larger circle as its centre: the same colours
  // run the other way from the other circle.
  QGradientStops stops = gradient->stops();
  QRadialGradient rg(c1, r1, c0, r0);
  if (r1 < r0) {
    rg = QRadialGradient(c0, r0, c1, r1);
    QGradientStops reversed;
    for (auto it = stops.crbegin(); it != stops.crend(); ++it)
      reversed.append({1 - it->first, it->second});
    stops = reversed;
  }
  rg.setStops(stops);
  rg.setSpread(kPad);
  rg.setInterpolationMode(QGradient::ComponentInterpolation);
  const QBrush brush(rg);
  c->draw([&](QPainter& p) { p.fillPath(shape, brush); },
          c->userToPixels().mapRect(shape.boundingRect()).adjusted(-1, -1, 1, 1), true, true);
}

void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image) {
  CGContextRecord(c, "CGContextDrawImage",
                  {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
  if (live(c) && image)
    CGContextDrawQImage(c, rect, CGImageGetQImage(image));
}

void CGContextDrawQImage(CGContextRef c, CGRect rect, const QImage& pixels) {
  if (!live(c) || pixels.isNull())
    return;
  const QRectF r = qrect(rect);
  c->draw(
      [&](QPainter& p) {
        // Upright in user space: the image's first row at the top of the rectangle.
        p.translate(r.x(), r.y() + r.height());
        p.scale(1, -1);
        p.drawImage(QRectF(0, 0, r.width(), r.height()), pixels);
      },
      pixelBounds(c, r.normalized(), false), true, true);
}

void CGContextDrawTiledImage(CGContextRef c, CGRect rect, CGImageRef image) {
  CGContextRecord(c, "CGContextDrawTiledImage",
                  {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
  if (!live(c) || !image)
    return;
  const QImage pixels = CGImageGetQImage(image);
  const QRectF r = qrect(rect);
  if (pixels.isNull() || !(std::abs(r.width()) > 0) || !(std::abs(r.height()) > 0))
    return;
  const QRectF clip = userClipBounds(c);
  if (clip.isEmpty())
    return;
  QBrush brush(pixels);
  QTransform t = QTransform::fromScale(r.width() / pixels.width(), -r.height() / pixels.height());
  t *= QTransform::fromTranslate(r.x(), r.y() + r.height());
  brush.setTransform(t);
  c->draw([&](QPainter& p) { p.fillRect(clip, brush); }, c->clipBounds(), true, true);
}

// --- Text ------------------------------------------------------------------

const QPaintDevice* CGPointDevice() {
  static const QImage device = transparentImage(QSize(1, 1));
  return &device;
}

QFont CGFontForPointSize(QFont font, qreal points) {
  font.setPointSizeF(points > 0 && std::isfinite(points) ? points : 1);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

void CGContextSetTextMatrix(CGContextRef c, CGAffineTransform t) {
  CGContextRecord(c, "CGContextSetTextMatrix", {t.a, t.b, t.c, t.d, t.tx, t.ty});
  if (c)
    c->textMatrix = CGAffineTransformToQTransform(t);
}

CGAffineTransform CGContextGetTextMatrix(CGContextRef c) {
  return c ? CGAffineTransformFromQTransform(c->textMatrix) : CGAffineTransformIdentity;
}

void CGContextSetTextPosition(CGContextRef c, CGFloat x, CGFloat y) {
  if (c)
    c->setTextPosition(x, y);
}

CGPoint CGContextGetTextPosition(CGContextRef c) {
  return c ? c->textPosition() : CGPointZero;
}

void CGContextSetTextDrawingMode(CGContextRef c, CGTextDrawingMode mode) {
  CGContextRecord(c, "CGContextSetTextDrawingMode", {double(mode)});
  if (c && mode >= kCGTextFill && mode <= kCGTextClip)
    c->gs().textMode = mode;
}

void CGContextSetCharacterSpacing(CGContextRef c, CGFloat spacing) {
  if (c && std::isfinite(spacing))
    c->gs().characterSpacing = spacing;
}

void CGContextSetFontSize(CGContextRef c, CGFloat size) {
  if (c)
    c->gs().font = CGFontForPointSize(c->gs().font, size);
}

QFont CGFontForName(const QString& name) {
  if (name.isEmpty() || QFontDatabase::hasFamily(name) || !QFont::substitutes(name).isEmpty())
    return QFont(name);
  // A face the system lacks ("Arial Black"): its family with the weight and
  // slant its style words name, so that fontconfig matches a close face.
  struct StyleWord {
    const char* text;
    QFont::Weight weight;
  };
  static const StyleWord kWeights[] = {
      {"Black", QFont::Black},         {"Heavy", QFont::Black},
      {"ExtraBold", QFont::ExtraBold}, {"UltraBold", QFont::ExtraBold},
      {"SemiBold", QFont::DemiBold},   {"DemiBold", QFont::DemiBold},
      {"Bold", QFont::Bold},           {"Medium", QFont::Medium},
      {"Light", QFont::Light},         {"Thin", QFont::Thin},
  };
  QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QFont::Weight weight = QFont::Normal;
  bool italic = false;
  while (words.size() > 1) {
    const QString& last = words.last();
    const auto* w = std::find_if(std::begin(kWeights), std::end(kWeights), [&](const StyleWord& s) {
      return last.compare(QLatin1String(s.text), Qt::CaseInsensitive) == 0;
    });
    if (w != std::end(kWeights))
      weight = w->weight;
    else if (last.compare(QLatin1String("Italic"), Qt::CaseInsensitive) == 0 ||
             last.compare(QLatin1String("Oblique"), Qt::CaseInsensitive) == 0)
      italic = true;
    else if (last.compare(QLatin1String("Regular"), Qt::CaseInsensitive) != 0)
      break;
    words.removeLast();
  }
  QFont font(words.join(QLatin1Char(' ')));
  font.setWeight(weight);
  font.setItalic(italic);
  return font;
}

void CGContextSelectFont(CGContextRef c, const char* name, CGFloat size, CGTextEncoding) {
  CGContextRecord(c, "CGContextSelectFont", {size});
  if (!c || !name)
    return;
  QFont font = CGFontForName(QString::fromUtf8(name));
  c->gs().font = CGFontForPointSize(font, size);
  c->gs().hasFont = size > 0;
}

const CGContextObject::TextRun& CGContextObject::textRun(const QFont& font, const QString& text) {
  // Contexts that draw many different runs keep only the latest few.
  constexpr qsizetype kKeptRuns = 256;
  if (font != runFont_ || runs_.size() >= kKeptRuns) {
    runs_.clear();
    runFont_ = font;
  }
  auto kept = runs_.constFind(text);
  if (kept != runs_.constEnd())
    return *kept;
  const QFontMetricsF metrics(font, CGPointDevice());
  QTextLayout layout(text, font, CGPointDevice());
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  // A run the layout breaks (at a line feed) is drawn as the painter draws text.
  QList<QGlyphRun> glyphs;
  if (line.isValid() && line.textLength() == text.size())
    glyphs = layout.glyphRuns();
  // With the baseline at 0, as the painter draws a text at a point.
  for (QGlyphRun& g : glyphs) {
    QList<QPointF> at = g.positions();
    for (QPointF& p : at)
      p.ry() -= line.ascent();
    g.setPositions(at);
  }
  return *runs_.insert(text, {metrics.horizontalAdvance(text), metrics.ascent(), metrics.descent(),
                              std::move(glyphs)});
}

void CGContextShowTextRun(CGContextRef c, const QString& text, const QFont& font,
                          const QColor& color) {
  if (!c || text.isEmpty())
    return;
  const CGContextObject::GState& g = c->gs();
  QFont f = font;
  if (g.characterSpacing != 0)
    f.setLetterSpacing(QFont::AbsoluteSpacing, g.characterSpacing);
  const CGContextObject::TextRun& run = c->textRun(f, text);
  const qreal advance = run.advance;
  const CGTextDrawingMode mode = g.textMode;
  // Glyphs are drawn with y down; text space has y up.
  const QTransform glyphToUser = QTransform::fromScale(1, -1) * c->textMatrix;
  if (live(c) && mode != kCGTextInvisible && mode != kCGTextClip) {
    const bool fill = mode == kCGTextFill || mode == kCGTextFillStroke || mode == kCGTextFillClip ||
                      mode == kCGTextFillStrokeClip;
    const bool stroke = mode == kCGTextStroke || mode == kCGTextFillStroke ||
                        mode == kCGTextStrokeClip || mode == kCGTextFillStrokeClip;
    QPainterPath outline;
    if (stroke)
      outline.addText(0, 0, f, text);
    const QPen pen = penOf(g);
    const QRectF glyphBox(0, -run.ascent, advance, run.ascent + run.descent);
    c->draw(
        [&](QPainter& p) {
          p.setWorldTransform(glyphToUser * p.worldTransform());
          if (fill) {
            p.setFont(f);
            p.setPen(color);
            if (run.glyphs.isEmpty())
              p.drawText(QPointF(0, 0), text);
            for (const QGlyphRun& g : run.glyphs)
              p.drawGlyphRun(QPointF(0, 0), g);
          }
          if (stroke)
            p.strokePath(outline, pen);
        },
        pixelBounds(c, glyphToUser.mapRect(glyphBox), true));
  }
  if (mode >= kCGTextFillClip) {
    QPainterPath outline;
    outline.addText(0, 0, f, text);
    c->clipTo(c->gs().ctm.map(glyphToUser.map(outline)), Qt::WindingFill);
  }
  const QPointF next = c->textMatrix.map(QPointF(advance, 0));
  c->setTextPosition(static_cast<CGFloat>(next.x()), static_cast<CGFloat>(next.y()));
}

void CGContextShowText(CGContextRef c, const char* bytes, size_t length) {
  if (!c || !bytes || !c->gs().hasFont)
    return;
  CFStringRef s =
      CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(bytes),
                              static_cast<CFIndex>(length), kCFStringEncodingMacRoman, false);
  if (!s)
    return;
  const std::u16string_view units = CFStringGetUTF16View(s);
  const QString text(reinterpret_cast<const QChar*>(units.data()),
                     static_cast<qsizetype>(units.size()));
  CFRelease(s);
  CGContextShowTextRun(c, text, c->gs().font, c->gs().fill);
}

void CGContextShowTextAtPoint(CGContextRef c, CGFloat x, CGFloat y, const char* bytes,
                              size_t length) {
  CGContextRecord(c, "CGContextShowTextAtPoint", {x, y, double(length)});
  if (!c)
    return;
  c->setTextPosition(x, y);
  CGContextShowText(c, bytes, length);
}
