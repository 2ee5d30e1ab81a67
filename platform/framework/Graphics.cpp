#include "platform/framework/Graphics.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Object2D.h"
#include "platform/framework/ParallelRows.h"
#include "platform/framework/Text.h"

namespace {

// Saves the painter and applies a clip context's origin and clip for one operation.
class Scope {
public:
  Scope(QPainter& p, QPointF origin, const QRectF& clip, bool clipped) : p_(p) {
    p_.save();
    if (clipped) {
      p_.translate(origin);
      p_.setClipRect(clip, Qt::IntersectClip);
    }
  }
  ~Scope() { p_.restore(); }

private:
  QPainter& p_;
};

QString qs(const std::string& s) {
  return ReadableQString(s);
}

// The lines of text at its explicit line ends.
QStringList lines(const QString& text) {
  return QString(text).replace("\r\n", "\n").replace('\r', '\n').split('\n');
}

// A box of the wrap width that no text outgrows downwards.
QRectF wrapBox(double x, double top, double width) {
  return QRectF(x, top, width, 1e7);
}

constexpr int kWrapFlags = Qt::TextWordWrap | Qt::TextDontClip | Qt::AlignLeft | Qt::AlignTop;

// The other platform's font names and the installed families that stand in
// for them, the first one present winning.
struct FontAlias {
  const char* name;
  std::vector<const char*> families;
};
const FontAlias kFontAliases[] = {
    {"Helvetica", {"Nimbus Sans", "Liberation Sans", "DejaVu Sans"}},
    {"Verdana", {"DejaVu Sans", "Nimbus Sans"}},
    {"Monaco", {"DejaVu Sans Mono", "Nimbus Mono PS", "Liberation Mono"}},
    {"Lucida Grande", {"DejaVu Sans", "Nimbus Sans"}},
};

// The installed family for a name of the table, "" when none of its families
// is installed or the name is not in the table; looked up once per name.
QString installedFamily(const QString& name) {
  static std::mutex lock;
  static std::map<std::string, QString> found;
  for (const FontAlias& a : kFontAliases) {
    if (name.compare(a.name, Qt::CaseInsensitive) != 0)
      continue;
    std::lock_guard guard(lock);
    auto it = found.find(a.name);
    if (it == found.end()) {
      QString family;
      const QStringList installed = QFontDatabase::families();
      for (const char* f : a.families)
        if (installed.contains(f, Qt::CaseInsensitive)) {
          family = f;
          break;
        }
      it = found.emplace(a.name, family).first;
    }
    return it->second;
  }
  return {};
}

// Qt fills the glyphs of large anti-aliased text as outlines, and its
// rasterizer keeps each pixel row's cells in a list it walks from the left
// for every cell it adds: a long line at a large size costs about the square
// of its length. Glyphs drawn in groups whose outlines lie two pixels apart
// give each row short lists and the very same pixels, as long as the line
// starts on a whole pixel (a fractional start rounds its glyphs another way).
// False, with nothing drawn, where that does not hold or the line is not
// plain: drawText draws it then.
bool drawInGlyphGroups(QPainter& p, const QFont& f, const QString& line, QPointF at) {
  constexpr int kOutlineSize = 64; // below it Qt draws glyphs from its cache of images
  const QTransform& m = p.worldTransform();
  const QPointF device = m.map(at);
  if (f.pixelSize() < kOutlineSize || m.type() > QTransform::TxTranslate ||
      !p.testRenderHint(QPainter::TextAntialiasing) || !p.paintEngine() ||
      p.paintEngine()->type() != QPaintEngine::Raster || p.layoutDirection() == Qt::RightToLeft ||
      f.underline() || f.overline() || f.strikeOut() || device.x() != std::floor(device.x()) ||
      device.y() != std::floor(device.y()))
    return false;
  QTextLayout layout(line, f, p.device());
  QTextOption option;
  option.setTextDirection(p.layoutDirection());
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine l = layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = l.isValid() ? l.glyphRuns() : QList<QGlyphRun>();
  if (runs.size() != 1 || runs[0].isRightToLeft() || runs[0].overline() || runs[0].underline() ||
      runs[0].strikeOut())
    return false;
  const QGlyphRun& run = runs[0];
  const QRawFont raw = run.rawFont();
  const QList<quint32> glyphs = run.glyphIndexes();
  const QList<QPointF> positions = run.positions();
  const qsizetype n = glyphs.size();
  // Each glyph's outline left and right; a space has none.
  std::vector<double> left(n, INFINITY), right(n, -INFINITY);
  for (qsizetype i = 0; i < n; ++i) {
    const QRectF bounds = raw.pathForGlyph(glyphs[i]).controlPointRect();
    if (!bounds.isNull()) {
      left[i] = bounds.left() + positions[i].x();
      right[i] = bounds.right() + positions[i].x();
    }
  }
  // A group ends before glyph i when every glyph from i on lies apart from
  // every glyph before it.
  std::vector<double> leftFrom(n + 1, INFINITY);
  for (qsizetype i = n - 1; i >= 0; --i)
    leftFrom[i] = std::min(leftFrom[i + 1], left[i]);
  // The run's positions are on the line's baseline, at its ascent.
  const QPointF origin = at - QPointF(0, l.ascent());
  qsizetype first = 0;
  double rightBefore = -INFINITY;
  auto draw = [&](qsizetype end) {
    QGlyphRun group(run);
    group.setGlyphIndexes(glyphs.mid(first, end - first));
    group.setPositions(positions.mid(first, end - first));
    p.drawGlyphRun(origin, group);
    first = end;
  };
  for (qsizetype i = 0; i < n; ++i) {
    if (i > first && std::isfinite(rightBefore) && leftFrom[i] > rightBefore + 2)
      draw(i);
    rightBefore = std::max(rightBefore, right[i]);
  }
  if (first < n)
    draw(n);
  return true;
}

} // namespace

namespace {

std::atomic<bool> observed{false};
std::mutex observerMutex;
std::function<void(Graphics&)>& observer() {
  static std::function<void(Graphics&)> f;
  return f;
}

} // namespace

Graphics::Graphics(Picture& picture)
    : picture_(&picture), width_(picture.Width()), height_(picture.Height()) {
  if (observed.load(std::memory_order_acquire)) {
    std::lock_guard lock(observerMutex);
    if (observer())
      observer()(*this);
  }
}

void Graphics::SetPictureContextObserverForTesting(std::function<void(Graphics&)> f) {
  std::lock_guard lock(observerMutex);
  observer() = std::move(f);
  observed.store(static_cast<bool>(observer()), std::memory_order_release);
}

Graphics::Graphics(QPainter& painter, int width, int height, bool paged)
    : external_(&painter), paged_(paged), width_(width), height_(height) {}

Graphics::~Graphics() {
  end();
}

QPainter& Graphics::painter() {
  if (parent_)
    return parent_->painter();
  if (external_)
    return *external_;
  if (!own_) {
    own_ = std::make_unique<QPainter>();
    QImage& img = picture_->image_;
    img.setDotsPerMeterX(2835); // 72 dpi: one point is one pixel
    img.setDotsPerMeterY(2835);
    own_->begin(&img);
    painting_.store(true, std::memory_order_release);
  }
  return *own_;
}

QPainter* Graphics::Handle() {
  return &painter();
}

void Graphics::end() {
  if (own_) {
    own_->end();
    own_.reset();
    painting_.store(false, std::memory_order_release);
  }
}

QColor Graphics::drawColor() const {
  QColor c = ForeColor.ToQColor();
  double t = std::clamp(std::isfinite(Transparency) ? Transparency : 0.0, 0.0, 100.0);
  c.setAlphaF(c.alphaF() * (1.0 - t / 100.0));
  return c;
}

void Graphics::applyPen(QPainter& p) {
  QPen pen(drawColor());
  pen.setWidthF(std::max(PenWidth, PenHeight));
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.setRenderHint(QPainter::Antialiasing, AntiAlias && !UseOldRenderer);
}

void Graphics::applyBrush(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(drawColor());
  p.setRenderHint(QPainter::Antialiasing, AntiAlias && !UseOldRenderer);
}

void Graphics::FillRect(double x, double y, double w, double h) {
  record("FillRect", {x, y, w, h});
  if (w <= 0 || h <= 0)
    return;
  QPainter& p = painter();
  Scope s(p, origin_, clip_, parent_);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.fillRect(QRectF(x, y, w, h), drawColor());
}

void Graphics::DrawRect(double x, double y, double w, double h) {
  record("DrawRect", {x, y, w, h});
  if (w <= 0 || h <= 0)
    return;
  double pw = std::min(PenWidth, w), ph = std::min(PenHeight, h);
  QPainter& p = painter();
  Scope s(p, origin_, clip_, parent_);
  QColor c = drawColor();
  p.fillRect(QRectF(x, y, w, ph), c);
  if (h > ph)
    p.fillRect(QRectF(x, y + h - ph, w, ph), c);
  if (h > 2 * ph) {
    p.fillRect(QRectF(x, y + ph, pw, h - 2 * ph), c);
    if (w > pw)
      p.fillRect(QRectF(x + w - pw, y + ph, pw, h - 2 * ph), c);
  }
}

void Graphics::ClearRect(double x, double y, double w, double h) {
  record("ClearRect", {x, y, w, h});
  if (w <= 0 || h <= 0)
    return;
  QPainter& p = painter();
  Scope s(p, origin_, clip_, parent_);
  p.fillRect(QRectF(x, y, w, h), QColor(255, 255, 255));
}

void Graphics::FillOval(double x, double y, double w, double h) {
  record("FillOval", {x, y, w, h});
  if (w <= 0 || h <= 0)
    return;
  QPainter& p = painter();
  Scope s(p, origin_, clip_, parent_);
  applyBrush(p);
  p.drawEllipse(QRectF(x, y, w, h));
}

void Graphics::DrawOval(double x, double y, double w, double h) {
  record("DrawOval", {x, y, w, h});
  if (w <= 0 || h <= 0)
    return;
  QPainter& p = painter();
  Scope s(p, origin_, clip_, parent_);
  applyPen(p);
  double pw = std::max(PenWidth, PenHeight);
  p.drawEllipse(QRectF(x + pw / 2, y + pw / 2, w - pw, h - pw));
}

void Graphics::FillRoundRect(double x, double y, double w, double h, double arcW, double arcH) {
  record("FillRoundRect", {x, y, w, h, arcW, arcH});
  if (w <= 0 || h <= 0)
    return;
  QPainter& p = painter();
  Scope s(p, origin_, clip_, parent_);
  applyBrush(p);
  p.drawRoundedRect(QRectF(x, y, w, h), std::max(0.0, arcW / 2), std::max(0.0, arcH / 2));
}

void Graphics::DrawRoundRect(double x, double y, double w, double h, double arcW, double arcH) {
  record("DrawRoundRect", {x, y, w, h, arcW, arcH});
  if (w <= 0 || h <= 0)
    return;
  QPainter& p = painter();
  Scope s(p, origin_, clip_, parent_);
  applyPen(p);
  double pw = std::max(PenWidth, PenHeight);
  p.drawRoundedRect(QRectF(x + pw / 2, y + pw / 2, w - pw, h - pw), std::max(0.0, arcW / 2),
                    std::max(0.0, arcH / 2));
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2) {
  record("DrawLine", {x1, y1, x2, y2});
  QPainter& p = painter();
  Scope s(p, origin_, clip_, parent_);
  applyPen(p);
  // Pixel centres, so that a one-pixel line covers its end pixels exactly.
  double ox = PenWidth / 2, oy = PenHeight / 2;
  p.drawLine(QPointF(x1 + ox, y1 + oy), QPointF(x2 + ox, y2 + oy));
}

void Graphics::FillPolygon(const std::vector<double>& pts) {
  record("FillPolygon", pts);
  if (pts.size() < 6)
    return;
  QPolygonF poly;
  for (size_t i = 0; i + 1 < pts.size(); i += 2)
    poly << QPointF(pts[i], pts[i + 1]);
  QPainter& p = painter();
  Scope s(p, origin_, clip_, parent_);
  applyBrush(p);
  p.drawPolygon(poly, Qt::WindingFill);
}

void Graphics::DrawPolygon(const std::vector<double>& pts) {
  record("DrawPolygon", pts);
  if (pts.size() < 4)
    return;
  QPolygonF poly;
  for (size_t i = 0; i + 1 < pts.size(); i += 2)
    poly << QPointF(pts[i] + PenWidth / 2, pts[i + 1] + PenHeight / 2);
  QPainter& p = painter();
  Scope s(p, origin_, clip_, parent_);
  applyPen(p);
  p.drawPolygon(poly);
}

QFont Graphics::font() const {
  return FontFor(TextFont, TextSize, Bold, Italic, Underline);
}

QFont Graphics::FontFor(const std::string& name, double size, bool bold, bool italic,
                        bool underline) {
  QFont f;
  QString family = qs(name);
  bool small = family.compare("SmallSystem", Qt::CaseInsensitive) == 0;
  if (family.isEmpty() || small || family.compare("System", Qt::CaseInsensitive) == 0) {
    if (qGuiApp)
      f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  } else if (QString stand = qGuiApp ? installedFamily(family) : QString(); !stand.isEmpty()) {
    f.setFamily(stand);
  } else {
    f.setFamily(family);
  }
  double points = size > 0 && std::isfinite(size) ? size : (small ? 11.0 : 13.0);
  // Sizes are points at 72 dpi, one pixel each.
  f.setPixelSize(static_cast<int>(std::clamp(std::lround(std::min(points, 1e6)), 1L, 1000000L)));
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  return f;
}

void Graphics::DrawString(const std::string& text, double x, double y, double wrapWidth) {
  record("DrawString", {x, y, wrapWidth}, text);
  QPainter& p = painter();
  Scope s(p, origin_, clip_, parent_);
  QFont f = font();
  const bool smooth = AntiAlias && !UseOldRenderer;
  if (!smooth)
    f.setStyleStrategy(QFont::NoAntialias);
  p.setFont(f);
  p.setPen(drawColor());
  p.setRenderHint(QPainter::TextAntialiasing, smooth);
  QFontMetricsF fm(f);
  if (wrapWidth > 0) {
    p.drawText(wrapBox(x, y - fm.ascent(), wrapWidth), kWrapFlags, qs(text));
    return;
  }
  double baseline = y;
  for (const QString& line : lines(qs(text))) {
    if (!smooth || !drawInGlyphGroups(p, f, line, QPointF(x, baseline)))
      p.drawText(QPointF(x, baseline), line);
    baseline += fm.lineSpacing();
  }
}

double Graphics::StringWidth(const std::string& text) {
  QFontMetricsF fm(font());
  double w = 0;
  for (const QString& line : lines(qs(text)))
    w = std::max(w, fm.horizontalAdvance(line));
  return w;
}

double Graphics::StringHeight(const std::string& text, double wrapWidth) {
  QFontMetricsF fm(font());
  if (wrapWidth > 0)
    return fm.boundingRect(wrapBox(0, 0, wrapWidth), kWrapFlags, qs(text)).height();
  return fm.lineSpacing() * lines(qs(text)).size();
}

double Graphics::TextHeight() {
  return QFontMetricsF(font()).lineSpacing();
}

double Graphics::TextAscent() {
  return QFontMetricsF(font()).ascent();
}

void Graphics::DrawPicture(const Picture& pic, double x, double y, double dw, double dh, double sx,
                           double sy, double sw, double sh) {
  record("DrawPicture", {x, y, dw, dh, sx, sy, sw, sh, double(pic.Width()), double(pic.Height())});
  if (&pic == picture_)
    return; // drawing a picture into itself does nothing
  if (sw < 0)
    sw = pic.Width() - sx;
  if (sh < 0)
    sh = pic.Height() - sy;
  if (dw < 0)
    dw = sw;
  if (dh < 0)
    dh = sh;
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
    return;
  QPainter& p = painter();
  if (copyOpaque(pic, x, y, dw, dh, sx, sy, sw, sh))
    return;
  Scope s(p, origin_, clip_, parent_);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The older renderer copies pixels as they are, without smoothing.
  p.setRenderHint(QPainter::SmoothPixmapTransform, !UseOldRenderer);
  double t = std::clamp(std::isfinite(Transparency) ? Transparency : 0.0, 0.0, 100.0);
  p.setOpacity(1.0 - t / 100.0);
  QRectF target(x, y, dw, dh), source(sx, sy, sw, sh);
  if (pic.HasMask())
    p.drawImage(target, pic.ToARGB32(), source);
  else
    p.drawImage(target, pic.image(), source);
}

bool Graphics::copyOpaque(const Picture& pic, double x, double y, double dw, double dh, double sx,
                          double sy, double sw, double sh) {
  // An opaque picture laid unscaled on whole pixels, at full opacity and
  // without a clip, lands as its pixels are: copied on every core instead of
  // through the painter, which copies them row by row on one.
  if (parent_ || external_ || !own_ || !picture_ || pic.HasMask() || dw != sw || dh != sh)
    return false;
  const double t = std::isfinite(Transparency) ? Transparency : 0.0;
  if (t > 0)
    return false;
  QImage& into = picture_->image_;
  const QImage& from = pic.image();
  if (own_->device() != &into || own_->hasClipping() || !own_->worldTransform().isIdentity() ||
      into.format() != QImage::Format_RGB32 || from.format() != QImage::Format_RGB32 ||
      from.constBits() == into.constBits())
    return false;
  for (double v : {x, y, sx, sy, sw, sh})
    if (v != std::floor(v) || std::abs(v) > 1e9)
      return false;
  const auto whole = [](double v) { return static_cast<int>(v); };
  QRect source{whole(sx), whole(sy), whole(sw), whole(sh)};
  if (!from.rect().contains(source))
    return false;
  // What lands inside the target.
  const QPoint at{whole(x), whole(y)};
  const QRect placed = QRect(at, source.size()) & into.rect();
  if (placed.isEmpty())
    return true;
  source = QRect(source.topLeft() + (placed.topLeft() - at), placed.size());
  uchar* to = const_cast<uchar*>(into.constBits());
  const uchar* bits = from.constBits();
  const qsizetype toStride = into.bytesPerLine(), fromStride = from.bytesPerLine();
  const size_t rowBytes = static_cast<size_t>(placed.width()) * 4;
  ParallelRows(placed.height(), [&](int begin, int end) {
    for (int r = begin; r < end; ++r)
      std::memcpy(to + (placed.y() + r) * toStride + placed.x() * 4,
                  bits + (source.y() + r) * fromStride + source.x() * 4, rowBytes);
  });
  return true;
}

void Graphics::DrawObject(const Object2D& shape, double x, double y) {
  record("DrawObject", {x, y}, {}, &shape);
  if (!std::isfinite(x) || !std::isfinite(y))
    return;
  QPainter& p = painter();
  Scope s(p, origin_, clip_, parent_);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  double t = std::clamp(std::isfinite(Transparency) ? Transparency : 0.0, 0.0, 100.0);
  p.setOpacity(1.0 - t / 100.0);
  QTransform at = p.worldTransform();
  at.translate(x, y);
  shape.Paint(p, at, UseOldRenderer, AntiAlias);
}

void Graphics::NextPage() {
  record("NextPage", {});
  if (auto* paged = dynamic_cast<QPagedPaintDevice*>(painter().device()))
    paged->newPage();
}

bool Graphics::Paged() const {
  if (parent_)
    return parent_->Paged();
  return paged_ || (external_ && dynamic_cast<QPagedPaintDevice*>(external_->device()));
}

void Graphics::record(const char* call, std::vector<double> args, const std::string& text,
                      const Object2D* shape) {
  const auto& sink = parent_ && !recorder ? parent_->recorder : recorder;
  if (!sink)
    return;
  GraphicsCall c;
  c.call = call;
  c.args = std::move(args);
  c.text = text;
  if (shape)
    c.shape = shape->Clone();
  c.ForeColor = ForeColor;
  c.PenWidth = PenWidth;
  c.PenHeight = PenHeight;
  c.TextFont = TextFont;
  c.TextSize = TextSize;
  c.Bold = Bold;
  c.UseOldRenderer = UseOldRenderer;
  sink(c);
}

Color Graphics::Pixel(int x, int y) {
  if (!picture_)
    return Color();
  end();
  if (x < 0 || y < 0 || x >= picture_->Width() || y >= picture_->Height())
    return Color();
  return Color::FromPixel(picture_->constScanLine(y)[x]);
}

void Graphics::Pixel(int x, int y, const Color& c) {
  if (parent_) {
    x += static_cast<int>(origin_.x());
    y += static_cast<int>(origin_.y());
    if (!clip_.translated(origin_).contains(QPointF(x + 0.5, y + 0.5)))
      return;
    parent_->Pixel(x, y, c);
    return;
  }
  if (!picture_) {
    FillRect(x, y, 1, 1);
    return;
  }
  end();
  if (x < 0 || y < 0 || x >= picture_->Width() || y >= picture_->Height())
    return;
  picture_->scanLine(y)[x] = c.ToPixel();
}

std::unique_ptr<Graphics> Graphics::Clip(double x, double y, double w, double h) {
  QPointF origin = QPointF(x, y) + origin_;
  QRectF clip(0, 0, std::max(0.0, w), std::max(0.0, h));
  if (parent_)
    clip = clip.intersected(clip_.translated(origin_ - origin));
  return std::make_unique<Graphics>(ClipTag{}, *this, origin, clip);
}

Graphics::Graphics(ClipTag, Graphics& parent, QPointF origin, QRectF clip)
    : ForeColor(parent.ForeColor), PenWidth(parent.PenWidth), PenHeight(parent.PenHeight),
      TextFont(parent.TextFont), TextSize(parent.TextSize), Bold(parent.Bold),
      Italic(parent.Italic), Underline(parent.Underline), AntiAlias(parent.AntiAlias),
      UseOldRenderer(parent.UseOldRenderer), Transparency(parent.Transparency),
      parent_(parent.parent_ ? parent.parent_ : &parent), origin_(origin), clip_(clip),
      width_(static_cast<int>(clip.width())), height_(static_cast<int>(clip.height())) {}
